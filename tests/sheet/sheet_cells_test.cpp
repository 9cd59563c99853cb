// A row's cells, packed as a reader puts them or in slots as the program sets them.
#include "sheet/sheet_cells.h"

#include <bit>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {
Cell NumberCell(int col, double v, std::uint32_t style = 0)
{
    Cell cell = EmptyCell(col, style);
    cell.kind = CellKind::Number;
    cell.number = v;
    return cell;
}

Cell TextCell(int col, std::string_view text, std::uint32_t style = 0)
{
    Cell cell = EmptyCell(col, style);
    cell.kind = CellKind::Text;
    cell.text = text;
    return cell;
}

Cell CodeCell(int col, double code, std::uint32_t style = 0)
{
    Cell cell = NumberCell(col, code, style);
    cell.kind = CellKind::Code;
    return cell;
}

void ExpectSameCells(const RowCells& row, const std::vector<Cell>& expected, const std::string& what)
{
    std::vector<Cell> read(row.begin(), row.end());
    ASSERT_EQ(read.size(), expected.size()) << what;
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].col, expected[i].col) << what << " cell " << i;
        EXPECT_EQ(read[i].style, expected[i].style) << what << " cell " << i;
        EXPECT_EQ(read[i].kind, expected[i].kind) << what << " cell " << i;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read[i].number), std::bit_cast<std::uint64_t>(expected[i].number))
            << what << " cell " << i << ": " << read[i].number << " for " << expected[i].number;
        EXPECT_EQ(read[i].text, expected[i].text) << what << " cell " << i;
    }
}

// Numbers of every coding (whole, a few decimals, the upper half of a double, the double), the
// signed zero, the smallest and largest doubles, infinities and a NaN with its payload; texts of
// every length a count takes one to three bytes for; booleans and errors; far columns and many
// styles.
std::vector<Cell> AllKindsOfCells()
{
    static const std::string longText(20000, 'x');
    const double numbers[] = {0, -0.0, 1, -1, 63, -64, 1e15, 9007199254740991.0, 9007199254740992.0, 0.1, -0.5, 6.3, 0.000000000001,
                              230.25, 230.27, 1e300, -1e-300, 5e-324, std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::bit_cast<double>(std::uint64_t{0x7FF8000000012345})};
    std::vector<Cell> cells;
    int col = 1;
    std::uint32_t style = 0;
    for (double v : numbers) cells.push_back(NumberCell(col++, v, style++ % 3));
    cells.push_back(TextCell(col += 2, "a", 200));
    cells.push_back(TextCell(++col, std::string_view(longText).substr(0, 127), 200));
    cells.push_back(TextCell(++col, std::string_view(longText).substr(0, 128), 70000));
    cells.push_back(TextCell(col += 1000, longText, 70000));
    cells.push_back(EmptyCell(++col, 5));
    for (double code : {0.0, 1.0, 256.0 + 0x07, 256.0 + 0x2A}) cells.push_back(CodeCell(++col, code, 5));
    cells.push_back(NumberCell(16384, 2.5, 0xFFFFFFFFu));
    return cells;
}
}  // namespace

TEST(SheetCells, PackedCellsComeBackAsTheyWerePut)
{
    const std::vector<Cell> cells = AllKindsOfCells();
    RowCells row;
    for (const Cell& cell : cells) row.Put(cell);
    ExpectSameCells(row, cells, "packed");
    // Numbers given with the decimals of their text are kept as such.
    RowCells typed;
    const double tenths[] = {0.1, 6.3, -0.5, 2.5, -0.0};
    std::vector<Cell> typedCells;
    for (int c = 1; c <= 5; ++c) {
        typedCells.push_back(NumberCell(c, tenths[c - 1]));
        typed.Put(typedCells.back(), 1);
    }
    ExpectSameCells(typed, typedCells, "typed");
}

TEST(SheetCells, ARowSetInSlotsPacksToTheSameCells)
{
    const std::vector<Cell> cells = AllKindsOfCells();
    RowCells row;
    // Set from the right, so that every cell goes in before the others.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) row.Set(it->col, [&](const Cell&) { return *it; });
    ExpectSameCells(row, cells, "in slots");
    row.Pack();
    ExpectSameCells(row, cells, "packed");
    const RowCells copy = row;
    ExpectSameCells(copy, cells, "copied");
}

// A file may list a row's cells in any order, and again: the row keeps them by column, the last
// given for each, and packs to the same cells.
TEST(SheetCells, CellsPutOutOfOrderKeepTheirColumnsAndTheLastValue)
{
    RowCells row;
    for (int col : {9, 2, 5, 1, 7, 5}) row.Put(NumberCell(col, col * 10.5));
    row.Put(TextCell(2, "two"));
    row.Put(EmptyCell(7));  // no content: the cell goes
    const std::vector<Cell> expected = {NumberCell(1, 10.5), TextCell(2, "two"), NumberCell(5, 52.5), NumberCell(9, 94.5)};
    ExpectSameCells(row, expected, "out of order");
    EXPECT_EQ(row.LastCol(), 9);
    EXPECT_EQ(row.Find(5)->number, 52.5);
    EXPECT_FALSE(row.Find(7));
    row.Pack();
    ExpectSameCells(row, expected, "packed");
}

// A cell got with Find views the row's bytes; given back restyled (as a blank formats a cell
// read before it), through Put or Set, it keeps its text, in a row short enough to hold its bytes
// in itself as in a longer one.
TEST(SheetCells, ACellFoundAndGivenBackRestyledKeepsItsText)
{
    for (const std::string text : {"hello world", "a text longer than a row holds in itself"})
        for (const bool viaPut : {true, false}) {
            RowCells row;
            row.Put(TextCell(1, text, 1));
            Cell found = *row.Find(1);
            found.style = 2;
            if (viaPut) row.Put(found);
            else row.Set(1, [&found](const Cell&) { return found; });
            ExpectSameCells(row, {TextCell(1, text, 2)}, text + (viaPut ? " put" : " set"));
        }
}

// A file may list a row's cells in any order, give a cell again, clear it, or give it only a
// style (a blank formatting it), neighbouring cells one after another: a row a reader fills so
// holds what a row the program sets cell by cell holds, when looked at halfway as when packed.
// Cells of every kind, put from the last column to the first, at random, and far apart at random.
TEST(SheetCells, CellsPutInAnyOrderKeepWhatTheLastPutGave)
{
    const std::vector<Cell> kinds = AllKindsOfCells();
    // A step puts cell `kind` of AllKindsOfCells at `col`, or (kind -1) gives `col` a style alone.
    struct Step {
        int col;
        int kind;
        std::uint32_t style;
    };
    std::mt19937 random(7);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::uint32_t styles[] = {0, 1, 2, 70000};
    std::vector<std::pair<std::string, std::vector<Step>>> orders;
    {
        std::vector<Step> steps;
        for (int col = 300; col >= 1; --col) steps.push_back({col, col % static_cast<int>(kinds.size()), 0});
        for (int col = 300; col >= 100; --col) steps.push_back({col, -1, 1});  // formatted from the right
        for (int col = 50; col <= 250; ++col) steps.push_back({col, -1, col < 150 ? 2u : 0u});  // and from the left
        steps.push_back({151, -1, 0});                                                          // and again
        for (int col = 10; col <= 300; col += 7) steps.push_back({col, -1, 70000});
        orders.emplace_back("from the last column", steps);
    }
    for (const int span : {400, 16384}) {
        std::vector<Step> steps;
        for (int k = 0; k < 3000; ++k) {
            const int col = 1 + pick(span), what = pick(10);
            if (what < 6) {
                steps.push_back({col, pick(static_cast<int>(kinds.size())), 0});
            } else if (what < 9) {
                for (int run = pick(20), c = col, step = pick(2) ? 1 : -1; run >= 0 && c >= 1 && c <= span; --run, c += step)
                    steps.push_back({c, -1, styles[pick(4)]});
            } else {
                steps.push_back({col, -2, styles[pick(4)]});  // an empty cell put: cleared, or formatted only
            }
        }
        orders.emplace_back("at random in " + std::to_string(span) + " columns", steps);
    }
    for (const auto& [order, steps] : orders) {
        RowCells put, set;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            if (step.kind == -1) {
                put.PutStyle(step.col, step.style);
                set.Set(step.col, [&step](Cell cell) {
                    cell.style = step.style;
                    return cell;
                });
            } else {
                Cell cell = step.kind == -2 ? EmptyCell(step.col, step.style) : kinds[static_cast<std::size_t>(step.kind)];
                cell.col = step.col;
                put.Put(cell);
                set.Set(step.col, [&cell](const Cell&) { return cell; });
            }
            if (i % 997 == 500) {
                ExpectSameCells(put, std::vector<Cell>(set.begin(), set.end()), order + ", halfway");
                EXPECT_FALSE(put.InSlots()) << order;
            }
        }
        const RowCells copy = put;
        const std::vector<Cell> expected(set.begin(), set.end());
        ExpectSameCells(copy, expected, order + ", copied");
        ExpectSameCells(put, expected, order);
        EXPECT_EQ(put.LastCol(), set.LastCol()) << order;
        put.Pack();
        ExpectSameCells(put, expected, order + ", packed");
    }
}
