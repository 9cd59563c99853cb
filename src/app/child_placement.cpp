// The cascade of new children and the tiling of open ones.
#include "app/child_placement.h"

#include <algorithm>
#include <limits>

TAreaPoint CascadePlace(TAreaSize area, TAreaSize size, std::optional<TAreaPoint> last, int step)
{
    const auto fits = [&](TAreaPoint p) {
        return p.X >= 0 && p.Y >= 0 && p.X + size.Width <= area.Width && p.Y + size.Height <= area.Height;
    };
    if (!last) return {};
    const TAreaPoint next{std::max(0, last->X + step), std::max(0, last->Y + step)};
    if (fits(next)) return next;
    // A run goes down the diagonal that starts `along` right of the top left corner (below it
    // when negative); the next run starts one step further from that corner.
    const int along = last->X - last->Y;
    if (along >= 0) {
        if (const TAreaPoint start{along + step, 0}; fits(start)) return start;
        if (const TAreaPoint start{0, step}; fits(start)) return start;
    } else if (const TAreaPoint start{0, step - along}; fits(start)) {
        return start;
    }
    return {};
}

namespace {
// The `i`th of `parts` even shares of `extent`: the remainder spread a pixel each.
int ShareStart(int extent, int i, int parts)
{
    return static_cast<int>(static_cast<long long>(extent) * i / parts);
}

// How far a cell of `cell` pixels holds a window that needs `least`: 1 or more when it holds it.
double Holding(int cell, int least)
{
    return least > 0 ? static_cast<double>(cell) / least : std::numeric_limits<double>::infinity();
}
}  // namespace

std::vector<TAreaRect> TileRects(TAreaSize area, int count, TAreaSize least, TAreaSize smallest, TileDirection direction)
{
    std::vector<TAreaRect> rects;
    if (count <= 0) return rects;
    // Worked out for horizontal tiling: strips run down a line (a column), lines side by side.
    const bool vertical = direction == TileDirection::Vertically;
    const auto turned = [vertical](TAreaSize s) { return vertical ? TAreaSize{s.Height, s.Width} : s; };
    area = turned(area);
    least = turned(least);
    smallest = turned(smallest);

    const auto perLine = [count](int lines) { return (count + lines - 1) / lines; };
    const auto holding = [&](int lines, TAreaSize need) {
        return std::min(Holding(area.Width / lines, need.Width), Holding(area.Height / perLine(lines), need.Height));
    };
    const auto best = [count](const auto& score) {
        int chosen = 1;
        for (int m = 2; m <= count; ++m)
            if (score(m) > score(chosen)) chosen = m;
        return chosen;
    };
    int lines = 0;
    for (int m = 1; m <= count && lines == 0; ++m)
        if (holding(m, least) >= 1) lines = m;
    // No grid holds what the contents need: of those whose cells hold a window at all, the one
    // that scales the contents down the least; without such a grid, the one nearest to it.
    if (lines == 0) lines = best([&](int m) { return holding(m, smallest) >= 1 ? holding(m, least) : 0.0; });
    if (holding(lines, smallest) < 1) lines = best([&](int m) { return holding(m, smallest); });

    for (int line = 0, placed = 0; line < lines; ++line) {
        const int left = ShareStart(area.Width, line, lines);
        const int width = ShareStart(area.Width, line + 1, lines) - left;
        const int held = count / lines + (line < count % lines ? 1 : 0);
        for (int k = 0; k < held; ++k, ++placed) {
            const int top = ShareStart(area.Height, k, held);
            TAreaRect r{left, top, width, ShareStart(area.Height, k + 1, held) - top};
            // Cells smaller than a window can be: it keeps that size, moved back inside the area.
            r.Width = std::max(r.Width, smallest.Width);
            r.Height = std::max(r.Height, smallest.Height);
            r.X = std::max(0, std::min(r.X, area.Width - r.Width));
            r.Y = std::max(0, std::min(r.Y, area.Height - r.Height));
            rects.push_back(vertical ? TAreaRect{r.Y, r.X, r.Height, r.Width} : r);
        }
    }
    return rects;
}
