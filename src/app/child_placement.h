// Where the main window puts its children in its MDI area: the cascade a new child opens on, and
// the tiling of the open ones. Plain rules over pixels, the area's top left corner at 0, 0; the
// main window only applies them.
#pragma once

#include <optional>
#include <vector>

struct TAreaPoint {
    int X = 0, Y = 0;
    bool operator==(const TAreaPoint&) const = default;
};

struct TAreaSize {
    int Width = 0, Height = 0;
    bool operator==(const TAreaSize&) const = default;
};

struct TAreaRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const TAreaRect&) const = default;
};

// The top left corner of a new child of `size`: `step` (a title bar) below and right of the
// child opened last, at `last`, so that each shows the title bars of those before it; the first
// at the top left corner. Where the next place would leave the area, the cascade wraps to a new
// run one step further along than the last one's (right along the top edge, then down along the
// left edge), so that no child opens exactly over another. Where the last child was moved partly
// past the left or top edge, the next keeps inside them. A child that fits nowhere (larger than
// the area) opens at the top left corner, its title bar inside.
TAreaPoint CascadePlace(TAreaSize area, TAreaSize size, std::optional<TAreaPoint> last, int step);

enum class TileDirection {
    Horizontally,  // strips one below the other, as wide as the area, then more columns
    Vertically     // strips side by side, as tall as the area, then more rows
};

// The places of `count` tiled windows, in order. `least` is the size a window's contents need
// (the largest of the windows'), `smallest` the least a window can take (its title bar and
// frame). The windows share the area as even strips, in the fewest lines (columns when tiling
// horizontally, rows when tiling vertically) whose cells hold `least`: a grid filled line by
// line, each line split evenly among its windows, so that every window lies wholly inside the
// area and covers no other. Where no grid holds `least`, the grid whose cells are nearest to it
// (the one that scales a window down the least) is taken, and the windows are smaller than
// their contents need rather than covering one another. Only cells smaller than `smallest`
// make the windows overlap: each then takes `smallest`, still inside the area.
std::vector<TAreaRect> TileRects(TAreaSize area, int count, TAreaSize least, TAreaSize smallest, TileDirection direction);
