// A cell as the book hands it out, and how a row's cells are coded as bytes (sheet_cells.h keeps
// them): each cell a header byte, its column and style only where they differ from the cell
// before, and its value in the fewest bytes that give it back exactly. The bytes never leave
// memory, so they are in the machine's own order.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Code: a boolean or an error value, its code in the number (cell_code.h).
enum class CellKind : std::uint8_t { Empty, Text, Number, Code };

// Whether a cell of `kind` keeps its value in its number.
constexpr bool HoldsNumber(CellKind kind) { return kind == CellKind::Number || kind == CellKind::Code; }

// A cell as a row hands it out and takes it in: its value, style and column. A text handed out
// views the bytes of the row that holds it and stays valid until that row next changes; a text
// handed in is copied into the row.
struct Cell {
    double number = 0;      // kinds Number and Code
    std::string_view text;  // kind Text
    std::uint32_t style = 0;
    int col = 0;
    CellKind kind = CellKind::Empty;
};

inline Cell EmptyCell(int col, std::uint32_t style = 0)
{
    Cell cell;
    cell.col = col;
    cell.style = style;
    return cell;
}

// A value, or a format other than the default: what a writer writes and LastRow counts. A row
// keeps no cell without it.
inline bool HasContent(const Cell& cell) { return cell.kind != CellKind::Empty || cell.style != 0; }

// Whether a change left a cell's value as it was (a text in the same bytes), so that its coded
// bytes still hold.
inline bool SameValue(const Cell& a, const Cell& b)
{
    return a.kind == b.kind &&
           (!HoldsNumber(a.kind) || std::bit_cast<std::uint64_t>(a.number) == std::bit_cast<std::uint64_t>(b.number)) &&
           (a.kind != CellKind::Text || (a.text.data() == b.text.data() && a.text.size() == b.text.size()));
}

namespace cell_bytes {
// The header byte: the kind; whether the column is the one right of the cell before's (column 1
// for a row's first cell), else the step to it follows; whether the style is the cell before's
// (style 0 for the first), else its number follows; in the high half how a number is coded.
constexpr std::uint8_t kKindMask = 0x03;
constexpr std::uint8_t kNextColumn = 0x04;
constexpr std::uint8_t kSameStyle = 0x08;
constexpr int kFormShift = 4;

// How a number is coded: a whole number; a whole number of tenths, hundredths ... down to 10^-12
// (the form is the count of decimals), for short numbers as ".1"; the upper half of a double
// whose lower half is zero (the values a workbook codes in four bytes); the double as it is.
// Whole numbers are signed varints.
constexpr std::uint8_t kWhole = 0;
constexpr int kMostDecimals = 12;
constexpr std::uint8_t kUpperHalf = 13;
constexpr std::uint8_t kDouble = 14;
inline constexpr double kPowersOfTen[kMostDecimals + 1] = {1e0, 1e1, 1e2, 1e3, 1e4,  1e5, 1e6,
                                                           1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

constexpr std::size_t kMostVarint = 10;
constexpr std::size_t kMostHead = 1 + 2 * kMostVarint;  // header, column step, style

inline std::uint64_t GetVarint(const std::uint8_t*& p)
{
    std::uint64_t v = *p++;
    if (v < 0x80) return v;
    v &= 0x7F;
    for (int shift = 7;; shift += 7) {
        const std::uint8_t b = *p++;
        v |= std::uint64_t{b & 0x7Fu} << shift;
        if (!(b & 0x80)) return v;
    }
}

inline std::uint8_t* PutVarint(std::uint8_t* out, std::uint64_t v)
{
    for (; v >= 0x80; v >>= 7) *out++ = static_cast<std::uint8_t>(v | 0x80);
    *out++ = static_cast<std::uint8_t>(v);
    return out;
}
}  // namespace cell_bytes

// Decodes the cell at `at` into `cell`, which holds the cell before (a default Cell before a
// row's first); returns where the next cell starts.
[[gnu::always_inline]] inline const std::uint8_t* DecodeCell(const std::uint8_t* at, Cell& cell)
{
    using namespace cell_bytes;
    const std::uint8_t header = *at++;
    cell.kind = static_cast<CellKind>(header & kKindMask);
    cell.col += header & kNextColumn ? 1 : static_cast<int>(GetVarint(at));
    if (!(header & kSameStyle)) cell.style = static_cast<std::uint32_t>(GetVarint(at));
    cell.number = 0;
    cell.text = {};
    if (cell.kind == CellKind::Text) {
        const auto size = static_cast<std::size_t>(GetVarint(at));
        cell.text = {reinterpret_cast<const char*>(at), size};
        return at + size;
    }
    if (!HoldsNumber(cell.kind)) return at;
    const int form = header >> kFormShift;
    if (form == kDouble) {
        std::memcpy(&cell.number, at, 8);
        return at + 8;
    }
    if (form == kUpperHalf) {
        std::uint32_t upper;
        std::memcpy(&upper, at, 4);
        cell.number = std::bit_cast<double>(std::uint64_t{upper} << 32);
        return at + 4;
    }
    const std::uint64_t zigzag = GetVarint(at);
    const auto whole = static_cast<double>(static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1));
    cell.number = form == kWhole ? whole : whole / kPowersOfTen[form];
    return at;
}

// Cells coded one after another into a buffer that only grows, as a row is packed.
class RowCoder {
public:
    explicit RowCoder(std::vector<std::uint8_t>& buffer) : buffer_(buffer) {}
    // Codes `cell` anew; `decimals`, when known, is the count of decimals a number was given
    // with, tried first for coding it.
    void Add(const Cell& cell, int decimals = 0);
    // Adds the `length` bytes at `coded`, which code cells after a cell of the column and style
    // of the last added, the last of them of column `lastCol` and style `lastStyle`.
    void AddCoded(const std::uint8_t* coded, std::size_t length, int lastCol, std::uint32_t lastStyle)
    {
        std::memcpy(Room(length), coded, length);
        length_ += length;
        col_ = lastCol;
        style_ = lastStyle;
    }
    const std::uint8_t* Data() const { return buffer_.data(); }
    std::size_t Length() const { return length_; }
    int LastCol() const { return col_; }
    std::uint32_t LastStyle() const { return style_; }

    // Adds the cell coded from `coded` to `end` (after any cell) as the cell of column `col` and
    // style `style`: its value's bytes as they are, after a header made anew.
    void AddMoved(const std::uint8_t* coded, const std::uint8_t* end, int col, std::uint32_t style)
    {
        using namespace cell_bytes;
        const std::uint8_t header = *coded;
        const std::uint8_t* value = coded + 1;
        if (!(header & kNextColumn)) GetVarint(value);
        if (!(header & kSameStyle)) GetVarint(value);
        const auto size = static_cast<std::size_t>(end - value);
        std::uint8_t* out = Room(kMostHead + size);
        std::uint8_t* at = Head(out, col_, style_, static_cast<CellKind>(header & kKindMask),
                                static_cast<std::uint8_t>(header >> kFormShift), col, style);
        if (size > 0) std::memcpy(at, value, size);
        length_ += static_cast<std::size_t>(at - out) + size;
        col_ = col;
        style_ = style;
    }

    // The most bytes `cell` takes coded anew.
    static std::size_t Bound(const Cell& cell)
    {
        return cell_bytes::kMostHead + cell_bytes::kMostVarint + (cell.kind == CellKind::Text ? cell.text.size() : 0);
    }
    // Codes `cell` anew at `out`, which has room for Bound bytes, after a cell of column `col` and
    // style `style`; the bytes written.
    static std::size_t Code(std::uint8_t* out, int col, std::uint32_t style, const Cell& cell, int decimals);

private:
    // Codes a cell's header, column and style at `out` after a cell of column `col` and style
    // `style` (0 and 0 for a row's first); where its value goes.
    static std::uint8_t* Head(std::uint8_t* out, int col, std::uint32_t style, CellKind kind, std::uint8_t form,
                              int cellCol, std::uint32_t cellStyle)
    {
        using namespace cell_bytes;
        auto header = static_cast<std::uint8_t>(static_cast<std::uint8_t>(kind) | form << kFormShift);
        if (cellCol == col + 1) header |= kNextColumn;
        if (cellStyle == style) header |= kSameStyle;
        *out++ = header;
        if (!(header & kNextColumn)) out = PutVarint(out, static_cast<std::uint64_t>(cellCol - col));
        if (!(header & kSameStyle)) out = PutVarint(out, cellStyle);
        return out;
    }
    std::uint8_t* Room(std::size_t count)
    {
        if (buffer_.size() < length_ + count) buffer_.resize(std::max(length_ + count, 2 * buffer_.size()));
        return buffer_.data() + length_;
    }

    std::vector<std::uint8_t>& buffer_;
    std::size_t length_ = 0;
    int col_ = 0;
    std::uint32_t style_ = 0;
};
