// Where new children open and where tiling puts the open ones.
#include "app/child_placement.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {
std::vector<TAreaPoint> Cascade(TAreaSize area, TAreaSize size, int step, int count)
{
    std::vector<TAreaPoint> at;
    std::optional<TAreaPoint> last;
    for (int k = 0; k < count; ++k) {
        at.push_back(CascadePlace(area, size, last, step));
        last = at.back();
    }
    return at;
}

bool Inside(const TAreaRect& r, TAreaSize area)
{
    return r.X >= 0 && r.Y >= 0 && r.X + r.Width <= area.Width && r.Y + r.Height <= area.Height;
}

bool Overlap(const TAreaRect& a, const TAreaRect& b)
{
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

std::string Print(const TAreaRect& r)
{
    return std::to_string(r.Width) + "x" + std::to_string(r.Height) + " at " + std::to_string(r.X) + "," + std::to_string(r.Y);
}
}  // namespace

// Ten views of 628 x 428 in a 562-pixel-high area: the cascade wraps after six, and each wrap
// starts a step further right along the top edge, so no view opens exactly over another.
TEST(ChildPlacement, EachWrapOfTheCascadeStartsOneStepFurtherAlong)
{
    const std::vector<TAreaPoint> at = Cascade({1000, 562}, {628, 428}, 24, 14);
    const std::vector<TAreaPoint> expected = {{0, 0},   {24, 24},  {48, 48},  {72, 72},  {96, 96},  {120, 120}, {24, 0},
                                              {48, 24}, {72, 48},  {96, 72},  {120, 96}, {144, 120}, {48, 0},   {72, 24}};
    EXPECT_EQ(at, expected);
}

// Once no run fits further right, the runs start down the left edge, and only when none fits
// there either does the cascade start again at the top left corner.
TEST(ChildPlacement, TheCascadeRunsDownTheLeftEdgeWhenTheTopEdgeIsUsedUp)
{
    const std::vector<TAreaPoint> at = Cascade({300, 200}, {280, 100}, 20, 10);
    const std::vector<TAreaPoint> expected = {{0, 0}, {20, 20}, {20, 0},  {0, 20},  {20, 40},
                                              {0, 40}, {20, 60}, {0, 60}, {20, 80}, {0, 80}};
    EXPECT_EQ(at, expected);
    const std::vector<TAreaPoint> more = Cascade({300, 200}, {280, 100}, 20, 16);
    EXPECT_EQ(more[10], (TAreaPoint{20, 100}));
    EXPECT_EQ(more[11], (TAreaPoint{0, 100}));
    EXPECT_EQ(more[12], (TAreaPoint{0, 0}));  // every run used: again from the corner
    std::set<std::pair<int, int>> distinct;
    for (std::size_t k = 0; k < 12; ++k) distinct.insert({more[k].X, more[k].Y});
    EXPECT_EQ(distinct.size(), 12u);
}

// A new child keeps its title bar inside the area wherever the last one was moved.
TEST(ChildPlacement, ANewChildKeepsInsideTheLeftAndTopEdges)
{
    const struct {
        TAreaPoint last;
        TAreaSize size;
        TAreaPoint expected;
    } cases[] = {
        {{-300, 50}, {628, 428}, {0, 74}},      // partly past the left edge: a step down, at the edge
        {{100, -200}, {628, 428}, {124, 0}},    // partly past the top edge
        {{-500, -400}, {628, 428}, {0, 0}},     // past both
        {{900, 100}, {628, 428}, {0, 24}},      // partly past the right edge: a new run
        {{0, 100}, {980, 200}, {0, 124}},       // a run below the corner's diagonal: the next one lower
        {{40, 40}, {1100, 300}, {0, 0}},        // wider than the area: its top left corner inside
    };
    for (const auto& c : cases) {
        const TAreaPoint at = CascadePlace({1000, 562}, c.size, c.last, 24);
        EXPECT_EQ(at, c.expected) << c.last.X << "," << c.last.Y << " -> " << at.X << "," << at.Y;
        EXPECT_GE(at.X, 0);
        EXPECT_GE(at.Y, 0);
    }
}

// Tiled windows share the area as a grid of even cells in the fewest lines whose cells hold
// what the contents need: strips while they are tall (wide) enough, then more columns (rows).
TEST(ChildPlacement, TilingTakesMoreLinesOnlyWhereStripsWouldBeThinnerThanAWindowNeeds)
{
    const TAreaSize smallest{100, 24};
    const struct {
        const char* what;
        TAreaSize area;
        int count;
        TAreaSize least;
        TileDirection direction;
        std::vector<TAreaRect> first;  // the first rects, in order
    } cases[] = {
        {"two strips", {1000, 562}, 2, {285, 204}, TileDirection::Horizontally, {{0, 0, 1000, 281}, {0, 281, 1000, 281}}},
        {"two side by side", {1000, 562}, 2, {285, 204}, TileDirection::Vertically, {{0, 0, 500, 562}, {500, 0, 500, 562}}},
        {"three: two columns, the first holding two", {1000, 562}, 3, {285, 204}, TileDirection::Horizontally,
         {{0, 0, 500, 281}, {0, 281, 500, 281}, {500, 0, 500, 562}}},
        {"sixteen in four columns", {1600, 842}, 16, {285, 204}, TileDirection::Horizontally,
         {{0, 0, 400, 210}, {0, 210, 400, 211}, {0, 421, 400, 210}, {0, 631, 400, 211}, {400, 0, 400, 210}}},
        {"sixteen in four rows", {1600, 842}, 16, {285, 204}, TileDirection::Vertically,
         {{0, 0, 400, 210}, {400, 0, 400, 210}, {800, 0, 400, 210}, {1200, 0, 400, 210}, {0, 210, 400, 211}}},
        {"sixteen small ones in strips", {1600, 842}, 16, {200, 50}, TileDirection::Horizontally,
         {{0, 0, 1600, 52}, {0, 52, 1600, 53}}},
        {"twenty in five columns", {1600, 842}, 20, {285, 204}, TileDirection::Horizontally,
         {{0, 0, 320, 210}, {0, 210, 320, 211}, {0, 421, 320, 210}, {0, 631, 320, 211}, {320, 0, 320, 210}}},
        // No grid holds 285 x 204 ten times in 1000 x 562: four columns of 250 x 187 scale a
        // window down the least (to 88 %, against 70 % for five and 69 % for three).
        {"ten scaled down", {1000, 562}, 10, {285, 204}, TileDirection::Horizontally,
         {{0, 0, 250, 187}, {0, 187, 250, 187}, {0, 374, 250, 188}, {250, 0, 250, 187}, {250, 187, 250, 187},
          {250, 374, 250, 188}, {500, 0, 250, 281}}},
    };
    for (const auto& c : cases) {
        const std::vector<TAreaRect> rects = TileRects(c.area, c.count, c.least, smallest, c.direction);
        ASSERT_EQ(rects.size(), static_cast<std::size_t>(c.count)) << c.what;
        for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(rects[i], c.first[i]) << c.what << " " << i << ": " << Print(rects[i]);
    }
}

// Whatever the number of windows, every one lies wholly inside the area and covers no other,
// and holds what its contents need wherever a grid of such cells fits; only cells smaller than
// a window can be make them overlap, and then each still lies inside.
TEST(ChildPlacement, EveryTiledWindowLiesInsideTheAreaAndCoversNoOther)
{
    const TAreaSize least{285, 204}, smallest{100, 24};
    for (const TAreaSize area : {TAreaSize{1000, 562}, TAreaSize{1600, 842}, TAreaSize{640, 300}, TAreaSize{200, 100}})
        for (const TileDirection direction : {TileDirection::Horizontally, TileDirection::Vertically})
            for (int count = 1; count <= 60; ++count) {
                const std::vector<TAreaRect> rects = TileRects(area, count, least, smallest, direction);
                ASSERT_EQ(rects.size(), static_cast<std::size_t>(count));
                const int columns = area.Width / least.Width, rows = area.Height / least.Height;
                const bool gridHolds = columns * rows >= count;
                const bool cellsHoldAWindow = (area.Width / smallest.Width) * (area.Height / smallest.Height) >= count;
                long long covered = 0;
                for (std::size_t i = 0; i < rects.size(); ++i) {
                    const TAreaRect& r = rects[i];
                    const std::string where = std::to_string(area.Width) + "x" + std::to_string(area.Height) + ", " +
                                              std::to_string(count) + " windows, " + std::to_string(i) + ": " + Print(r);
                    EXPECT_TRUE(Inside(r, area)) << where;
                    EXPECT_TRUE(!gridHolds || (r.Width >= least.Width && r.Height >= least.Height)) << where;
                    EXPECT_TRUE(r.Width >= smallest.Width && r.Height >= smallest.Height) << where;
                    for (std::size_t j = 0; j < i && cellsHoldAWindow; ++j) EXPECT_FALSE(Overlap(r, rects[j])) << where << " over " << j;
                    covered += static_cast<long long>(r.Width) * r.Height;
                }
                if (cellsHoldAWindow) {
                    EXPECT_EQ(covered, static_cast<long long>(area.Width) * area.Height);
                }
            }
}
