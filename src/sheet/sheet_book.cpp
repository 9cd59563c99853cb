// The spreadsheet book: cells, sizes, selection formatting, clearing and deleting.
#include "sheet/sheet_book.h"

#include "platform/date_format.h"
#include "platform/date_time.h"
#include "platform/no_value_text.h"
#include "sheet/cell_code.h"
#include "sheet/number_format.h"
#include "sheet/sheet_units.h"
#include "sheet/text_width.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {
constexpr int kMaxSheets = 256;

// Which edges of a range a cell lies on, for borders that differ between inside and outline.
enum Edge : unsigned { EdgeLeft = 1, EdgeRight = 2, EdgeTop = 4, EdgeBottom = 8 };

// Puts the corners in order whatever way they were given, so row1 <= row2 and col1 <= col2: (5, 7,
// 2, 3) gives rows 2..5 and columns 3..7.
CellRange Normalised(int row1, int col1, int row2, int col2)
{
    return {std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
}
}  // namespace

// Sheets are mostly filled row after row: the row last filled and the last row are looked at
// before the others.
std::optional<Cell> Worksheet::Find(int row, int col) const
{
    // lastPutRow is a position in rows that LocateRowToFill sets. Row deletion can leave it past
    // the end or on another row, so it is checked against the size and against the row number
    // before it is used.
    if (lastPutRow < rows.size() && (rows.begin() + static_cast<std::ptrdiff_t>(lastPutRow))->first == row)
        return (rows.begin() + static_cast<std::ptrdiff_t>(lastPutRow))->second.cells.Find(col);
    // The second guess is the highest row; after that comes a search by row number.
    if (!rows.empty() && rows.rbegin()->first == row) return rows.rbegin()->second.cells.Find(col);
    auto it = rows.find(row);
    return it == rows.end() ? std::nullopt : it->second.cells.Find(col);
}

// Returns the row to write into, creating an empty one when it is absent. It records that row's
// position in lastPutRow for the next call and for Find.
SheetRow& Worksheet::LocateRowToFill(int row)
{
    // Cells mostly go to the row the last one went to, or to the one after it.
    auto at = rows.begin() + static_cast<std::ptrdiff_t>(std::min(lastPutRow, rows.size()));
    // The remembered row is used as it is when its number matches. The std::min above turns a
    // stale position into end() rather than a place past it.
    if (at == rows.end() || at->first != row) {
        // Next it checks the row right after the remembered one, as when filling moves down by
        // one.
        if (at != rows.end() && std::next(at) != rows.end() && std::next(at)->first == row) {
            ++at;
        } else if (!rows.empty() && std::prev(rows.end())->first < row) {
            // A row after the last is mostly filled as the one before it was: its room is taken
            // at once, not grown cell by cell.
            SheetRow added;
            // Takes the last row's room for the new row's cells.
            added.cells.ReserveLike(std::prev(rows.end())->second.cells);
            at = rows.emplace_hint(rows.end(), row, std::move(added));
        } else {
            // Otherwise the row is inserted where its number sorts, and the place is found by
            // search.
            at = rows.emplace_hint(rows.lower_bound(row), row, SheetRow{});
        }
    }
    // Taken from the iterator that the lookup or insertion gave, so the position counts any row
    // just inserted before it.
    lastPutRow = static_cast<std::size_t>(at - rows.begin());
    return at->second;
}

// A row keeps only cells with content.
int Worksheet::LastRow() const
{
    // Scans from the highest row down and skips rows that hold no cells, such as rows kept only
    // for a height or a style pass. Gives 0 when no row has cells.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (!it->second.cells.empty()) return it->first;
    return 0;
}

int Worksheet::LastCol() const
{
    int last = 0;
    // Every row is visited, since the widest row can be anywhere. Gives 0 when there are no cells.
    for (const auto& [r, row] : rows) last = std::max(last, row.cells.LastCol());
    return last;
}

TF1Book::TF1Book() { Reset(); }

// Leaves one sheet, "Sheet1", and makes it current. The style tables are emptied, and both
// last-key caches are set to all ones so that a real key is looked up afresh.
void TF1Book::Reset()
{
    sheets_.assign(1, Worksheet{});
    sheets_[0].name = "Sheet1";
    sheet_ = 1;
    styles_.Clear();
    decimalStyles_.clear();
    lastDecimalKey_ = ~std::uint64_t(0);
    dateStyles_.clear();
    lastDateKey_ = ~std::uint64_t(0);
}

// Sheets are numbered from 1. A number out of range is pulled to the nearest sheet: 9 with 3
// sheets gives 3, and 0 gives 1.
void TF1Book::SetSheet(int sheet) { sheet_ = std::clamp(sheet, 1, NumSheets()); }

void TF1Book::SetNumSheets(int count)
{
    // Keeps between 1 and kMaxSheets sheets. Extra sheets are removed from the end.
    count = std::clamp(count, 1, kMaxSheets);
    while (NumSheets() > count) sheets_.pop_back();
    while (NumSheets() < count) {
        Worksheet added;
        // Each added sheet gets the first name "SheetN" that no sheet holds, trying N from its own
        // number upward. With "Sheet1" and "Sheet3", a third sheet tries "Sheet3", finds it taken,
        // and becomes "Sheet4".
        for (int n = NumSheets() + 1;; ++n) {
            added.name = "Sheet" + std::to_string(n);
            bool taken = std::any_of(sheets_.begin(), sheets_.end(), [&](const Worksheet& s) { return s.name == added.name; });
            if (!taken) break;
        }
        sheets_.push_back(std::move(added));
    }
    // Clamps the current sheet again, in case it was among those removed.
    SetSheet(sheet_);
}

std::string TF1Book::SheetName(int sheet) const
{
    // A sheet number out of range gives an empty name. SetSheetName ignores such a number.
    return sheet >= 1 && sheet <= NumSheets() ? SheetAt(sheet).name : std::string();
}

void TF1Book::SetSheetName(int sheet, const std::string& name)
{
    if (sheet >= 1 && sheet <= NumSheets()) SheetAt(sheet).name = name;
}

std::string TF1Book::DisplayText(const Cell& cell) const
{
    // Text and numbers go through the cell style's number format. A Code cell is shown by CodeText
    // from its number, whatever the format.
    switch (cell.kind) {
    case CellKind::Text: return FormatCellText(TextOf(cell), StyleOf(cell).numberFormat);
    case CellKind::Number: return FormatCellNumber(cell.number, StyleOf(cell).numberFormat);
    case CellKind::Code: return CodeText(cell.number);
    case CellKind::Empty: break;
    }
    return {};
}

std::string TF1Book::DisplayText(int sheet, int row, int col) const
{
    // Reads any sheet, not just the current one. A bad sheet number or an absent cell gives an
    // empty text.
    if (sheet < 1 || sheet > NumSheets()) return {};
    const std::optional<Cell> cell = SheetAt(sheet).Find(row, col);
    return cell ? DisplayText(*cell) : std::string();
}

std::string TF1Book::CellText(int row, int col) const
{
    const std::optional<Cell> cell = Current().Find(row, col);
    if (!cell) return {};
    // Unlike DisplayText, a text cell here gives back the text it holds, with no format applied.
    return cell->kind == CellKind::Text ? std::string(TextOf(*cell)) : DisplayText(*cell);  // a text as it was set
}

void TF1Book::SetValue(int row, int col, CellKind kind, double number, std::string_view text, int decimals)
{
    Worksheet& sheet = Current();
    // Clearing a cell that does not exist is skipped, so no row is created just to hold nothing.
    if (kind == CellKind::Empty && !sheet.Find(row, col)) return;
    sheet.Set(row, col, [&](const Cell& old) {
        // The cell is rebuilt, not edited: only its style survives. For a number, DecimalsStyle
        // may swap that style for one that shows `decimals` places.
        Cell cell = EmptyCell(col, kind == CellKind::Number ? DecimalsStyle(old.style, decimals) : old.style);
        cell.kind = kind;
        if (kind == CellKind::Number) cell.number = number;
        else cell.text = text;
        return cell;
    });
}

void TF1Book::SetCellText(int row, int col, std::string_view text)
{
    // An empty text clears the value but keeps the cell's style.
    SetValue(row, col, text.empty() ? CellKind::Empty : CellKind::Text, 0, text);
}

std::uint32_t TF1Book::NewDecimalsStyle(std::uint64_t key, std::uint32_t style, int decimals)
{
    // The answer for each key is cached. A General style is copied with a fixed-decimals format
    // and interned; any other format is kept as it is. The last key and answer are kept in
    // lastDecimalKey_ and lastDecimalStyle_.
    auto known = decimalStyles_.find(key);
    if (known != decimalStyles_.end()) {
        lastDecimalStyle_ = known->second;
    } else if (IsGeneralFormat(styles_.Get(style).numberFormat)) {
        CellStyle shown = styles_.Get(style);
        shown.numberFormat = FixedDecimalsFormat(decimals);
        lastDecimalStyle_ = decimalStyles_[key] = styles_.Intern(shown);
    } else {
        lastDecimalStyle_ = decimalStyles_[key] = style;
    }
    lastDecimalKey_ = key;
    return lastDecimalStyle_;
}

const TypedDateForms& TF1Book::TypedDates()
{
    const std::string& format = RunDateFormats().shortDate;
    // The forms are rebuilt when the run's short-date format has changed. The date-style cache was
    // worked out under the old forms, so it and its last key are dropped.
    if (format != typedDates_.DateFormat()) {
        typedDates_ = TypedDateForms(format);
        dateStyles_.clear();
        lastDateKey_ = ~std::uint64_t(0);
    }
    return typedDates_;
}

std::optional<std::uint32_t> TF1Book::NewDateStyle(std::uint64_t key, std::uint32_t style, int form)
{
    auto known = dateStyles_.find(key);
    // The cached result per key can be: the style itself when it already has this date format, a
    // copy given the format when it was General, or no style. The empty result is cached too, so
    // the refusal is not worked out again.
    if (known == dateStyles_.end()) {
        const std::string& format = typedDates_.NumberFormat(form);
        CellStyle shown = styles_.Get(style);
        std::optional<std::uint32_t> id;
        if (shown.numberFormat == format) {
            id = style;
        } else if (IsGeneralFormat(shown.numberFormat)) {
            shown.numberFormat = format;
            // A copy whose horizontal alignment is 1 gets 2 along with the date format.
            if (shown.horizontal == 1) shown.horizontal = 2;
            id = styles_.Intern(shown);
        }
        known = dateStyles_.emplace(key, id).first;
    }
    lastDateKey_ = key;
    return lastDateStyle_ = known->second;
}

void TF1Book::SetCellEntry(int row, int col, std::string_view text)
{
    double value = 0;
    int decimals = 0;
    // Typed input is tried first as a number, then as a date in one of the short-date forms, and
    // otherwise kept as text.
    if (ParseTypedNumber(text, value, decimals)) {
        // The number is shown with the decimals it was typed with ("207.30" stays "207.30").
        SetValue(row, col, CellKind::Number, value, {}, decimals);
        return;
    }
    const std::optional<TypedDate> date = TypedDates().Read(text);
    if (!date) {
        SetCellText(row, col, text);
        return;
    }
    Current().Set(row, col, [&](const Cell& old) {
        const std::optional<std::uint32_t> style = DateStyle(old.style, date->form);
        Cell cell = EmptyCell(col, style.value_or(old.style));
        // A typed date becomes a number only when DateStyle gives a style for it. Otherwise the
        // text is kept as typed, under the old style.
        cell.kind = style ? CellKind::Number : CellKind::Text;
        if (style) cell.number = date->serial;
        else cell.text = text;
        return cell;
    });
}

void TF1Book::SetCellFixed(int row, int col, double value, int decimals)
{
    // NaN and infinities store kNoValueText as text instead of a number.
    if (!std::isfinite(value)) {
        SetCellText(row, col, std::string(kNoValueText));
        return;
    }
    SetValue(row, col, CellKind::Number, FixedDecimalsValue(value, decimals), {}, decimals);
}

double TF1Book::CellNumber(int row, int col) const
{
    const std::optional<Cell> cell = Current().Find(row, col);
    // Gives 0 for text, code, empty and absent cells alike.
    return cell && cell->kind == CellKind::Number ? cell->number : 0.0;
}

void TF1Book::SetCellNumber(int row, int col, double value) { SetValue(row, col, CellKind::Number, value); }

void TF1Book::SetRow(int row)
{
    Worksheet& s = Current();
    // Moves the active cell within the book's limits and collapses the selection onto it. SetCol
    // does the same for columns.
    s.activeRow = std::clamp(row, 1, kBookMaxRows);
    s.selection = {s.activeRow, s.activeCol, s.activeRow, s.activeCol};
}

void TF1Book::SetCol(int col)
{
    Worksheet& s = Current();
    s.activeCol = std::clamp(col, 1, kBookMaxCols);
    s.selection = {s.activeRow, s.activeCol, s.activeRow, s.activeCol};
}

// The top row stays within 1..maxRow_, and 1 still holds when maxRow_ is below 1.
void TF1Book::SetTopRow(int row) { Current().topRow = std::clamp(row, 1, std::max(1, maxRow_)); }
void TF1Book::SetLeftCol(int col) { Current().leftCol = std::clamp(col, 1, std::max(1, maxCol_)); }
void TF1Book::SetMaxRow(int row)
{
    maxRow_ = std::clamp(row, 1, kBookMaxRows);
    // Pulls every sheet's top row back, so that no sheet starts past the new limit. SetMaxCol does
    // the same for left columns.
    for (Worksheet& s : sheets_) s.topRow = std::min(s.topRow, maxRow_);
}

void TF1Book::SetMaxCol(int col)
{
    maxCol_ = std::clamp(col, 1, kBookMaxCols);
    for (Worksheet& s : sheets_) s.leftCol = std::min(s.leftCol, maxCol_);
}

int Worksheet::ColumnWidth(int col) const
{
    // Widths are stored by column from 1, with -1 meaning the default. Columns past the stored
    // ones also take the default.
    if (col < 1 || col > static_cast<int>(columnWidths.size()) || columnWidths[static_cast<std::size_t>(col - 1)] < 0)
        return sheet_units::kDefaultColumnWidth;
    return columnWidths[static_cast<std::size_t>(col - 1)];
}

int Worksheet::RowHeight(int row) const
{
    auto it = rows.find(row);
    // A row that is absent, or whose height is -1, has the default height.
    return it == rows.end() || it->second.height < 0 ? sheet_units::kDefaultRowHeight : it->second.height;
}

int TF1Book::ColumnWidth(int col) const { return Current().ColumnWidth(col); }

void TF1Book::SetColumnWidth(int col, int width)
{
    if (col < 1 || col > kBookMaxCols) return;
    auto& widths = Current().columnWidths;
    // New entries between the old end and `col` are -1, so they keep the default width.
    if (col > static_cast<int>(widths.size())) widths.resize(static_cast<std::size_t>(col), -1);
    // A negative width means the default; larger widths are capped at kMaxColumnWidth.
    widths[static_cast<std::size_t>(col - 1)] = width < 0 ? -1 : std::min(width, sheet_units::kMaxColumnWidth);
}

void TF1Book::SetColumnWidths(int col1, int col2, int width, bool useDefault)
{
    // col1 == -1 means columns 1 to the last used one, and at least column 1. Otherwise the two
    // ends may come in either order.
    if (col1 == -1) col1 = 1, col2 = std::max(1, LastCol());
    for (int c = std::min(col1, col2); c <= std::max(col1, col2); ++c) SetColumnWidth(c, useDefault ? -1 : width);
}

int TF1Book::RowHeight(int row) const { return Current().RowHeight(row); }

void TF1Book::SetRowHeight(int row, int height)
{
    if (row < 1 || row > kBookMaxRows) return;
    auto& rows = Current().rows;
    // Restoring the default on a row that does not exist is skipped, so no empty row is made.
    if (height < 0 && !rows.count(row)) return;
    rows[row].height = height < 0 ? -1 : std::min(height, sheet_units::kMaxRowHeight);
}

std::optional<CellRange> TF1Book::Bounded(int row1, int col1, int row2, int col2) const
{
    // -1 for either row end means rows 1..LastRow(), and likewise for columns. The range is then
    // put in order and clamped to the book's limits.
    if (row1 == -1 || row2 == -1) row1 = 1, row2 = std::max(1, LastRow());
    if (col1 == -1 || col2 == -1) col1 = 1, col2 = std::max(1, LastCol());
    CellRange r = Normalised(row1, col1, row2, col2);
    r.row1 = std::max(r.row1, 1);
    r.col1 = std::max(r.col1, 1);
    r.row2 = std::min(r.row2, kBookMaxRows);
    r.col2 = std::min(r.col2, kBookMaxCols);
    // A range that clamping empties gives no range: rows 0..0 become 1..0 here.
    if (r.row1 > r.row2 || r.col1 > r.col2) return std::nullopt;
    return r;
}

namespace {
// One column being fitted: its widest text so far, and how large the whole part of a number of
// the style last met may be while its text cannot beat that (so the number is not formatted).
// A typed date's text is never wider than the text of a date with two-digit fields under its
// format (digits are equally wide): once the column is that wide, its dates are not formatted.
class FittedColumn {
public:
    // Keeps a pointer to the date forms, so they must outlive the column.
    explicit FittedColumn(const TypedDateForms& dates) : dates_(&dates) {}
    double Widest() const { return widest_; }
    void Widen(double pixels)
    {
        if (pixels <= widest_) return;
        widest_ = pixels;
        // A new widest text makes the bounds prepared for style_ stale. The style is forgotten, so
        // the next number prepares them again.
        style_ = kNoStyle;
    }
    // A number of `styleId` is narrower than the widest so far, whatever its digits.
    bool NumberCannotWiden(double value, std::uint32_t styleId, const CellStyle& style)
    {
        // Until some text has been measured, nothing can be ruled out.
        if (widest_ < 0) return false;
        if (styleId != style_) Prepare(styleId, style);
        // For a typed date's style, the widest date text alone decides.
        if (widestDate_ >= 0) return widestDate_ <= widest_;
        const std::optional<double> whole = WholePartBound(value, shape_);
        // When WholePartBound gives no bound, the number is formatted. below_ is picked by sign,
        // at index 1 for negatives.
        return whole && *whole < below_[value < 0];
    }

private:
    static constexpr std::uint32_t kNoStyle = ~std::uint32_t(0);
    void Prepare(std::uint32_t styleId, const CellStyle& style)
    {
        style_ = styleId;
        shape_ = NumberShapeOf(style.numberFormat);
        widestDate_ = -1;
        if (dates_->Offers(style.numberFormat)) {
            // Built once: a date-time whose fields after the year all have two digits, formatted
            // under the style being prepared.
            static const double kTwoDigitFields = *EncodeDateTime({2000, 12, 28, 23, 59, 59, 990});
            const std::string text = FormatCellNumber(kTwoDigitFields, style.numberFormat);
            widestDate_ = sheet_units::PointsToPixels(TextWidthPoints(text, style.font));
        }
        // Whole parts below 10^k have at most k digits.
        for (int negative = 0; negative < 2; ++negative) {
            below_[negative] = 0;
            // k counts whole-part digits from 1 to 14. below_ rises to 10^k while the widest text
            // of k digits still fits. If 3 digits fit and 4 do not, below_ is 1000, and any whole
            // part under 1000 needs no formatting.
            for (double k = 1, power = 10; k <= 14; ++k, power *= 10) {
                const double most = NumberTextWidthBoundPoints(negative, static_cast<int>(k), shape_.decimals, style.font);
                if (sheet_units::PointsToPixels(most) > widest_) break;
                below_[negative] = power;
            }
        }
    }

    const TypedDateForms* dates_;
    double widest_ = -1;  // pixels; -1 while no cell had text
    std::uint32_t style_ = kNoStyle;
    NumberShape shape_;
    double below_[2] = {0, 0};  // by sign: whole parts below this cannot beat widest_
    double widestDate_ = -1;    // pixels; -1 for a style that is no typed date's
};
}  // namespace

void TF1Book::AutoFitColumns(int row1, int col1, int row2, int col2, bool setDefaults)
{
    // The range is clamped and ordered. A range left empty does nothing.
    auto range = Bounded(row1, col1, row2, col2);
    if (!range) return;
    constexpr double kPaddingPixels = 6;  // cell margins and the grid line
    const Worksheet& s = Current();
    // Each column of the range has its own tracker, indexed by column minus col1.
    std::vector<FittedColumn> columns(static_cast<std::size_t>(range->col2 - range->col1 + 1), FittedColumn(typedDates_));
    for (auto r = s.rows.lower_bound(range->row1); r != s.rows.end() && r->first <= range->row2; ++r) {
        const auto& cells = r->second.cells;
        for (auto c = cells.From(range->col1), end = cells.end(); c != end && c->col <= range->col2; ++c) {
            if (c->kind == CellKind::Empty) continue;
            FittedColumn& column = columns[static_cast<std::size_t>(c->col - range->col1)];
            const CellStyle& style = StyleOf(*c);
            if (c->kind == CellKind::Text) {
                const std::string_view text = TextOf(*c);
                // Text under General is measured as it is; any other format is applied to the text
                // first.
                const double points = IsGeneralFormat(style.numberFormat) ? TextWidthPoints(text, style.font)
                                                                          : TextWidthPoints(FormatCellText(text, style.numberFormat), style.font);
                column.Widen(sheet_units::PointsToPixels(points));
            } else if (c->kind == CellKind::Code || !column.NumberCannotWiden(c->number, c->style, style)) {
                column.Widen(sheet_units::PointsToPixels(TextWidthPoints(DisplayText(*c), style.font)));
            }
        }
    }
    for (int c = range->col1; c <= range->col2; ++c) {
        const double w = columns[static_cast<std::size_t>(c - range->col1)].Widest();
        // Each column gets its widest text plus padding. Columns with no text are reset to the
        // default only when setDefaults is true.
        if (w >= 0) SetColumnWidth(c, sheet_units::ColumnWidthFromPixels(w + kPaddingPixels));
        else if (setDefaults) SetColumnWidth(c, -1);
    }
}

void TF1Book::SetSelection(int row1, int col1, int row2, int col2)
{
    auto range = Bounded(row1, col1, row2, col2);
    if (!range) return;
    Worksheet& s = Current();
    // The active cell moves to the range's top-left corner.
    s.selection = *range;
    s.activeRow = range->row1;
    s.activeCol = range->col1;
}

// Applies `change(style, edges)` to every cell of the range, row by row over each row's run of
// cells: a change is worked out once for each style and edge position it meets, and a cell then
// costs one comparison with the last cell at the same edges (a row's first, inner and last).
template <class Change>
void TF1Book::ChangeStyles(const CellRange& range, Change change)
{
    // done maps a style id with its edges, packed in the four low bits, to the resulting style.
    // lastFrom and lastTo hold the last style met and its result for each of the 16 edge
    // combinations.
    std::unordered_map<std::uint64_t, std::uint32_t> done;
    std::uint32_t lastFrom[16], lastTo[16];  // by edges
    // lastTo is read only after lastFrom matches, so only lastFrom needs a start value.
    std::fill(std::begin(lastFrom), std::end(lastFrom), ~std::uint32_t(0));
    auto workedOut = [&](std::uint32_t style, unsigned edges) {
        const std::uint64_t key = (std::uint64_t{style} << 4) | edges;
        auto it = done.find(key);
        if (it == done.end()) {
            CellStyle st = styles_.Get(style);
            change(st, edges);
            it = done.emplace(key, styles_.Intern(st)).first;
        }
        lastFrom[edges] = style;
        return lastTo[edges] = it->second;
    };
    auto changed = [&](std::uint32_t style, unsigned edges) {
        return style == lastFrom[edges] ? lastTo[edges] : workedOut(style, edges);
    };
    auto& rows = Current().rows;
    auto at = rows.lower_bound(range.row1);
    for (int r = range.row1; r <= range.row2; ++r, ++at) {
        // Missing rows are created, so that every row of the range is restyled even where it has
        // no cells.
        if (at == rows.end() || at->first != r) at = rows.emplace_hint(at, r, SheetRow{});
        const unsigned rowEdges = (r == range.row1 ? EdgeTop : 0u) | (r == range.row2 ? EdgeBottom : 0u);
        at->second.cells.RestyleRun(range.col1, range.col2, [&](int col, std::uint32_t style) {
            // A cell's edges are its row's top and bottom bits plus left or right for the range's
            // first and last column. A one-cell range gives all four, 15.
            return changed(style, rowEdges | (col == range.col1 ? EdgeLeft : 0u) | (col == range.col2 ? EdgeRight : 0u));
        });
    }
}

void TF1Book::SetFont(const std::string& name, double size, bool bold, bool italic, bool underline, bool strikeout,
                      std::uint32_t colour, bool outline, bool shadow)
{
    // The size is clamped to 1..409 and kept in twentieths, rounded: 10.5 gives 210. The colour
    // keeps its low 24 bits.
    CellFont font{name, static_cast<int>(std::clamp(size, 1.0, 409.0) * 20 + 0.5), bold, italic, underline,
                  strikeout, outline, shadow, colour & 0xFFFFFFu};
    ChangeStyles(Current().selection, [&](CellStyle& s, unsigned) { s.font = font; });
}

void TF1Book::SetAlignment(int horizontal, bool wrap, int vertical, int orientation)
{
    ChangeStyles(Current().selection, [&](CellStyle& s, unsigned) {
        // Values out of range leave that field as it was; wrap is always set.
        if (horizontal >= 1 && horizontal <= 7) s.horizontal = horizontal;
        if (vertical >= 1 && vertical <= 3) s.vertical = vertical;
        if (orientation >= 0 && orientation <= 3) s.orientation = orientation;
        s.wrap = wrap;
    });
}

void TF1Book::SetBorder(int outline, int left, int right, int top, int bottom, bool shade, std::uint32_t outlineColour,
                        std::uint32_t leftColour, std::uint32_t rightColour, std::uint32_t topColour,
                        std::uint32_t bottomColour)
{
    auto set = [](BorderLine& line, int style, std::uint32_t colour) {
        // Line styles outside 0..13 leave a side unchanged, so a value such as -1 skips that side.
        if (style >= 0 && style <= 13) line = {style, colour & 0xFFFFFFu};
    };
    ChangeStyles(Current().selection, [&](CellStyle& s, unsigned edges) {
        set(s.left, left, leftColour);
        set(s.right, right, rightColour);
        set(s.top, top, topColour);
        set(s.bottom, bottom, bottomColour);
        // Each side first takes its own style. The outline then overrides the sides that lie on
        // the range's edges.
        if (edges & EdgeLeft) set(s.left, outline, outlineColour);
        if (edges & EdgeRight) set(s.right, outline, outlineColour);
        if (edges & EdgeTop) set(s.top, outline, outlineColour);
        if (edges & EdgeBottom) set(s.bottom, outline, outlineColour);
        // Shading sets a fixed pattern and colours over any earlier pattern.
        if (shade) {
            s.pattern = 1;
            s.patternFore = 0xC0C0C0;
            s.patternBack = kAutoColour;
        }
    });
}

void TF1Book::SetPattern(int pattern, std::uint32_t fore, std::uint32_t back)
{
    if (pattern < 0 || pattern > 18) return;
    ChangeStyles(Current().selection, [&](CellStyle& s, unsigned) {
        s.pattern = pattern;
        // Pattern 0 resets both colours to automatic, whatever colours are given.
        s.patternFore = pattern == 0 ? kAutoColour : fore & 0xFFFFFFu;
        s.patternBack = pattern == 0 ? kAutoColour : back & 0xFFFFFFu;
    });
}

std::string TF1Book::NumberFormat() const
{
    const std::optional<Cell> cell = Current().Find(Row(), Col());
    // Reads the active cell. An absent cell falls back to style 0's format.
    return cell ? StyleOf(*cell).numberFormat : styles_.Get(0).numberFormat;
}

void TF1Book::SetNumberFormat(const std::string& format)
{
    // An empty format is stored as "General".
    std::string f = format.empty() ? "General" : format;
    ChangeStyles(Current().selection, [&](CellStyle& s, unsigned) { s.numberFormat = f; });
}

void TF1Book::SetPrintAreaFromSelection() { Current().printArea = Current().selection; }
void TF1Book::ClearPrintArea() { Current().printArea.reset(); }
// The pair is stored as given, neither ordered nor checked.
void TF1Book::KeepRowsTogether(int row1, int row2) { Current().rowsKeptTogether.emplace_back(row1, row2); }

void TF1Book::ClearRange(int row1, int col1, int row2, int col2, int type)
{
    Worksheet& s = Current();
    // Type 1 with row1 and col1 both -1 wipes the whole sheet: rows, widths, print area and
    // kept-together rows.
    if (type == 1 && row1 == -1 && col1 == -1) {
        s.rows.clear();
        s.columnWidths.clear();
        s.printArea.reset();
        s.rowsKeptTogether.clear();
        return;
    }
    auto range = Bounded(row1, col1, row2, col2);
    if (!range || type < 1 || type > 3) return;
    for (auto r = s.rows.lower_bound(range->row1); r != s.rows.end() && r->first <= range->row2; ++r)
        r->second.cells.ChangeRun(range->col1, range->col2, [type](Cell& c) {
            if (type != 2) c.kind = CellKind::Empty;
            if (type != 3) c.style = 0;
        });
}

void TF1Book::DeleteRange(int row1, int col1, int row2, int col2, int type)
{
    Worksheet& s = Current();
    if (type == 3) {
        // Type 3 deletes rows and type 4 deletes columns; other types do nothing. Deleting rows
        // 3..4 removes them, and row 7 becomes row 5.
        int first = std::max(1, std::min(row1, row2)), last = std::max(row1, row2);
        if (last < first) return;
        // Later rows move up.
        for (auto it = s.rows.erase(s.rows.lower_bound(first), s.rows.upper_bound(last)); it != s.rows.end(); ++it)
            it->first -= last - first + 1;
    } else if (type == 4) {
        int first = std::max(1, std::min(col1, col2)), last = std::max(col1, col2);
        if (last < first) return;
        for (auto& [r, row] : s.rows) row.cells.RemoveColumns(first, last);
        auto& widths = s.columnWidths;
        // Only stored widths are erased. The later widths shift left with their columns.
        if (first <= static_cast<int>(widths.size()))
            widths.erase(widths.begin() + (first - 1), widths.begin() + std::min(last, static_cast<int>(widths.size())));
    }
}
