// The cells of a sheet's rows, in one of two forms. A row the program fills and formats keeps its
// cells in 16-byte slots, quick to find and change. A row read from a file is packed (coded as
// cell_bytes.h says), so that a cell takes about what the file spends on it: a workbook or text
// of hundreds of megabytes is held in a small multiple of its size. A packed row the program
// changes goes into slots. A file may list a row's cells in any order: a cell put left of the
// row's last is held aside, coded too, and the held cells are sorted into the row at once when
// they grow as large as it, or when the row is next looked at, so that each cell is moved a few
// times at most whatever the order, and a row takes at most about twice its bytes meanwhile. The
// rows in use lie by rising row number in one array. The book (sheet_book.h) keeps the styles
// the cells name.
#pragma once

#include "sheet/cell_bytes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A row's cells by rising column; a cell without content is not kept. A packed row of up to 15
// bytes lies in the row itself, a larger one in a block of its own that also notes the last cell,
// so that a reader filling a row left to right appends, and holds the cells put out of order
// after its own bytes. Any look at a row's cells (const as it is) takes the held cells in first;
// a row being read is not looked at from another thread.
class RowCells {
public:
    RowCells() = default;
    RowCells(const RowCells& other) { *this = other; }
    RowCells& operator=(const RowCells& other);
    RowCells(RowCells&& other) noexcept;
    RowCells& operator=(RowCells&& other) noexcept;
    ~RowCells() { Release(); }

private:
    // A cell in slots: its number, or where its text lies in the row's texts.
    struct Slot {
        union {
            double number;
            struct {
                std::uint32_t at, size;
            } text;
        };
        std::uint32_t style;
        std::uint16_t col;  // fits kBookMaxCols
        CellKind kind;
    };
    static_assert(sizeof(Slot) == 16, "a cell in slots takes 16 bytes");
    // A row in slots: one block of this head, `capacity` slots (the first `count` in use) and
    // room for `textCapacity` bytes of the cells' texts, one after another.
    struct Slots {
        std::uint32_t count, capacity;
        std::uint32_t textSize, textCapacity;
        std::uint32_t dropped;  // bytes of texts that no cell holds any more
        std::uint32_t unused;
        Slot* Cells() { return reinterpret_cast<Slot*>(this + 1); }
        const Slot* Cells() const { return reinterpret_cast<const Slot*>(this + 1); }
        const Slot* End() const { return Cells() + count; }
        char* Texts() { return reinterpret_cast<char*>(Cells() + capacity); }
        const char* Texts() const { return reinterpret_cast<const char*>(Cells() + capacity); }
        // The index of the first slot at or right of `col`.
        std::size_t From(int col) const
        {
            return static_cast<std::size_t>(std::lower_bound(Cells(), End(), col, [](const Slot& s, int c) { return s.col < c; }) - Cells());
        }
    };
    static_assert(sizeof(Slots) % alignof(Slot) == 0, "the slots follow the head");

public:
    // The cells in order, each read from its slot or decoded from its bytes; a cell is handed out
    // by value.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Cell;
        using difference_type = std::ptrdiff_t;
        using reference = Cell;
        struct Arrow {
            Cell cell;
            const Cell* operator->() const { return &cell; }
        };
        using pointer = Arrow;

        Iterator() = default;
        Iterator(const std::uint8_t* at, const std::uint8_t* end) : at_(at), end_(end)
        {
            if (at_ != end_) next_ = DecodeCell(at_, cell_);
        }
        Iterator(const Slot* slot, const char* texts) : slot_(slot), texts_(texts) {}
        Cell operator*() const { return slot_ ? CellOf(*slot_, texts_) : cell_; }
        Arrow operator->() const { return {**this}; }
        Iterator& operator++()
        {
            if (slot_) ++slot_;
            else NextPacked();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_ && slot_ == other.slot_; }

    private:
        void NextPacked();
        const std::uint8_t* at_ = nullptr;
        const std::uint8_t* next_ = nullptr;
        const std::uint8_t* end_ = nullptr;
        const Slot* slot_ = nullptr;
        const char* texts_ = nullptr;
        Cell cell_;  // the packed cell at at_
    };

    Iterator begin() const
    {
        TakeInHeld();
        if (!InSlots()) return {PackedData(), PackedData() + PackedSize()};
        const Slots& row = *slotted();
        return {row.Cells(), row.Texts()};
    }
    Iterator end() const
    {
        TakeInHeld();
        if (!InSlots()) return {PackedData() + PackedSize(), PackedData() + PackedSize()};
        const Slots& row = *slotted();
        return {row.End(), row.Texts()};
    }
    // The first cell at or right of `col`.
    Iterator From(int col) const;
    bool empty() const
    {
        TakeInHeld();
        return InSlots() ? slotted()->count == 0 : PackedSize() == 0;
    }
    std::size_t Count() const { return static_cast<std::size_t>(std::distance(begin(), end())); }
    int LastCol() const  // 0 when empty
    {
        TakeInHeld();
        if (InSlots()) return slotted()->count == 0 ? 0 : slotted()->End()[-1].col;
        return PackedLast().first;
    }
    std::optional<Cell> Find(int col) const;

    // Sets the cell at `col` to `make(cell)` of the cell there (an empty one where none is), as the
    // program writes a row: in slots. A cell without content is removed.
    template <class Make>
    void Set(int col, Make make);
    // Puts a cell as a reader fills a row: appended packed after the last, held aside when it lies
    // left of the last (or other cells are held), set in slots when the row is in slots. The last
    // cell put at a column is the one the row keeps, as with Set. `decimals`, when above 0, says
    // that the number is the one a text with that many decimals reads as.
    void Put(const Cell& cell, int decimals = 0);
    // Gives the cell at `col` the style `style` as a reader does, its value untouched (an empty
    // cell where none is), by the same roads as Put.
    void PutStyle(int col, std::uint32_t style);
    // Calls `change(cell)` for each cell of columns col1..col2 and keeps what it leaves; a cell
    // left without content goes.
    template <class Change>
    void ChangeRun(int col1, int col2, Change change);
    // Gives each column of col1..col2 the style `restyle(col, style)` makes of its cell's (0
    // where no cell is), values untouched.
    template <class Restyle>
    void RestyleRun(int col1, int col2, Restyle restyle);
    // Removes the cells of columns first..last; the cells right of them move left.
    void RemoveColumns(int first, int last);
    // Room for as many cells as `other` holds, for a row filled as the one before it was.
    void ReserveLike(const RowCells& other);
    // Packs a row that a reader has filled whole (with the book's typed input, in slots), takes
    // in the cells held aside, and gives back the room a packed row took beyond its bytes.
    void Pack();
    bool InSlots() const { return raw_[kInline] == kInSlots; }  // else packed

private:
    // The row's form by the last byte of raw_: up to kInline packed bytes in raw_ itself; a block
    // of packed bytes; slots. Block and slots are pointed to from the front of raw_.
    static constexpr std::size_t kInline = 15;
    static constexpr std::uint8_t kInBlock = 0xFF;
    static constexpr std::uint8_t kInSlots = 0xFE;
    // The row's `size` packed bytes, then `held` bytes of cells held aside one after another (as
    // sheet_cells.cpp codes them), the last of them from `heldLast` on.
    struct Block {
        std::uint32_t capacity;
        std::uint32_t size;
        std::uint32_t lastStyle;
        std::int32_t lastCol;
        std::uint32_t held;
        std::uint32_t heldLast;
        std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(this + 1); }
        static Block* Make(std::size_t capacity);
    };
    // Held cells are taken in once their bytes pass the row's own and this.
    static constexpr std::size_t kLeastHeldTakenIn = 64;

    static Cell CellOf(const Slot& slot, const char* texts)
    {
        Cell cell;
        cell.col = slot.col;
        cell.style = slot.style;
        cell.kind = slot.kind;
        if (HoldsNumber(slot.kind)) cell.number = slot.number;
        else if (slot.kind == CellKind::Text) cell.text = {texts + slot.text.at, slot.text.size};
        return cell;
    }
    bool InBlock() const { return raw_[kInline] == kInBlock; }
    template <class T>
    T* Pointed() const
    {
        T* p;
        std::memcpy(&p, raw_, sizeof p);
        return p;
    }
    Block* block() const { return Pointed<Block>(); }
    Slots* slotted() const { return Pointed<Slots>(); }
    void Point(void* p, std::uint8_t form)
    {
        std::memcpy(raw_, &p, sizeof p);
        raw_[kInline] = form;
    }
    const std::uint8_t* PackedData() const { return InBlock() ? block()->Bytes() : raw_; }
    std::size_t PackedSize() const { return InBlock() ? block()->size : raw_[kInline]; }
    bool Holds() const { return InBlock() && block()->held != 0; }
    void Release();

    // Packed rows.
    // The row's bytes replaced by `size` bytes whose last cell has column `lastCol` and style
    // `lastStyle`.
    void Assign(const std::uint8_t* bytes, std::size_t size, int lastCol, std::uint32_t lastStyle);
    // Appends `cell` after the last cell, of column `lastCol` and style `lastStyle`.
    void Append(const Cell& cell, int decimals, int lastCol, std::uint32_t lastStyle);
    // A block of at least `capacity` bytes holding the row's bytes.
    Block* Grow(std::size_t capacity);
    // The last cell's column and style (0 and 0 for a row without cells).
    std::pair<int, std::uint32_t> PackedLast() const;

    // Puts `cell`, or only its style when `styleOnly`, as Put and PutStyle say.
    void PutCell(const Cell& cell, int decimals, bool styleOnly);

    // Cells held aside.
    // Holds `cell` aside, or only its style when `styleOnly`; takes the held cells in once they
    // are many.
    void Hold(const Cell& cell, int decimals, bool styleOnly);
    // Takes the held cells into the row's packed bytes: a look at the row may come through a
    // const road (the row's bytes are mutable for it).
    void TakeInHeld() const
    {
        if (Holds()) const_cast<RowCells*>(this)->Merge();
    }
    // The row's packed cells and the held ones sorted in by column, the last held for a column
    // over the one before, packed anew: a cell keeps its bytes where they still follow the cell
    // before it, else its value's bytes under a header made anew, so no number is coded again.
    void Merge();

    // Rows in slots.
    // The row's slots, its packed cells moved into them first; `packed` keeps the packed bytes,
    // which a cell being set may still view, until the caller is done.
    Slots& ToSlots(RowCells& packed);
    // Has `cell`'s text view `packed` where it viewed the bytes this row held in itself before
    // ToSlots moved them there (a cell got with Find and given back): the row's own bytes then
    // hold where its slots lie.
    void Keep(Cell& cell, const RowCells& packed) const;
    // The row's slots with room for `more` slots and `moreText` bytes of texts besides those in
    // use (a larger block when needed: slots and texts move).
    Slots& SlotRoom(std::size_t more, std::size_t moreText);
    // The index of the slot of column `col` in a row in slots, added empty in its place when
    // missing.
    std::size_t SlotAt(int col);
    // Stores a cell's value and style into slot `index`; a text goes to the row's texts.
    void Store(std::size_t index, const Cell& cell);
    // Removes the slots without content, and the texts no cell holds once they are many.
    void Tidy();
    // Removes the texts no cell holds once they are as many as those held.
    static void GatherTexts(Slots& row);

    alignas(4) mutable std::uint8_t raw_[kInline + 1] = {};
};

template <class Make>
void RowCells::Set(int col, Make make)
{
    RowCells packed;
    const bool wasPacked = !InSlots();
    Slots* row = wasPacked ? &ToSlots(packed) : slotted();
    if (row->count == 0 || row->End()[-1].col < col) {
        // Filling a row left to right: the cell goes after the last, its text after the last.
        Cell cell = make(EmptyCell(col));
        if (wasPacked) Keep(cell, packed);
        if (!HasContent(cell)) return;
        const std::size_t text = cell.kind == CellKind::Text ? cell.text.size() : 0;
        if (row->count == row->capacity || row->textCapacity - row->textSize < text) {
            Store(SlotAt(col), cell);  // through the general road, which also takes a text of the row's own
            return;
        }
        Slot& slot = row->Cells()[row->count++];
        slot.col = static_cast<std::uint16_t>(col);
        slot.style = cell.style;
        slot.kind = cell.kind;
        if (cell.kind == CellKind::Text) {
            slot.text = {row->textSize, static_cast<std::uint32_t>(text)};
            if (text > 0) std::memcpy(row->Texts() + row->textSize, cell.text.data(), text);
            row->textSize += static_cast<std::uint32_t>(text);
        } else {
            slot.number = cell.number;
        }
        return;
    }
    const std::size_t index = SlotAt(col);
    Cell cell = make(CellOf(slotted()->Cells()[index], slotted()->Texts()));
    if (wasPacked) Keep(cell, packed);
    Store(index, cell);
    if (!HasContent(cell)) Tidy();
}

template <class Change>
void RowCells::ChangeRun(int col1, int col2, Change change)
{
    RowCells packed;
    ToSlots(packed);
    bool emptied = false;
    for (std::size_t i = slotted()->From(col1); i < slotted()->count && slotted()->Cells()[i].col <= col2; ++i) {
        const Cell before = CellOf(slotted()->Cells()[i], slotted()->Texts());
        Cell cell = before;
        change(cell);
        cell.col = before.col;
        if (!SameValue(before, cell) || cell.style != before.style) Store(i, cell);
        emptied = emptied || !HasContent(cell);
    }
    if (emptied) Tidy();
}

template <class Restyle>
void RowCells::RestyleRun(int col1, int col2, Restyle restyle)
{
    RowCells packed;
    ToSlots(packed);
    const auto wanted = static_cast<std::size_t>(col2 - col1 + 1);
    std::size_t first = slotted()->From(col1);
    if (slotted()->From(col2 + 1) - first != wanted) {
        // The run's missing slots are made by moving the slots right of the run once.
        const std::size_t after = slotted()->From(col2 + 1), present = after - first;
        Slots& row = SlotRoom(wanted - present, 0);
        Slot* cells = row.Cells();
        std::memmove(cells + first + wanted, cells + after, (row.count - after) * sizeof(Slot));
        // The run's own slots, filled from its right end so that none is overwritten unread.
        std::size_t from = after;
        for (int c = col2; c >= col1; --c) {
            Slot& s = cells[first + static_cast<std::size_t>(c - col1)];
            if (from > first && cells[from - 1].col == c) {
                s = cells[--from];
            } else {
                s = Slot{};
                s.col = static_cast<std::uint16_t>(c);
            }
        }
        row.count += static_cast<std::uint32_t>(wanted - present);
    }
    bool emptied = false;
    Slot* cells = slotted()->Cells();
    for (std::size_t i = first; i < first + wanted; ++i) {
        cells[i].style = restyle(static_cast<int>(cells[i].col), cells[i].style);
        emptied = emptied || (cells[i].style == 0 && cells[i].kind == CellKind::Empty);
    }
    if (emptied) Tidy();
}

struct SheetRow {
    RowCells cells;
    int height = -1;  // twips; -1: the default height
};

// The rows in use of a sheet by rising row number, in one array: filling row after row appends,
// and a walk over the rows reads memory in order. Inserting a row before others moves those
// after it.
class SheetRows {
public:
    using Entry = std::pair<int, SheetRow>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    iterator begin() { return rows_.begin(); }
    iterator end() { return rows_.end(); }
    const_iterator begin() const { return rows_.begin(); }
    const_iterator end() const { return rows_.end(); }
    auto rbegin() const { return rows_.rbegin(); }
    auto rend() const { return rows_.rend(); }
    bool empty() const { return rows_.empty(); }
    std::size_t size() const { return rows_.size(); }
    void clear() { rows_.clear(); }
    void reserve(std::size_t count) { rows_.reserve(count); }
    void shrink_to_fit() { rows_.shrink_to_fit(); }

    iterator lower_bound(int row) { return begin() + Place(row); }
    const_iterator lower_bound(int row) const { return begin() + Place(row); }
    iterator upper_bound(int row) { return std::upper_bound(begin(), end(), row, After); }
    const_iterator upper_bound(int row) const { return std::upper_bound(begin(), end(), row, After); }
    iterator find(int row)
    {
        auto it = lower_bound(row);
        return it != end() && it->first == row ? it : end();
    }
    const_iterator find(int row) const
    {
        auto it = lower_bound(row);
        return it != end() && it->first == row ? it : end();
    }
    std::size_t count(int row) const { return find(row) != end() ? 1 : 0; }
    const SheetRow& at(int row) const;  // throws std::out_of_range for a row not in use
    // The row, added empty when not in use.
    SheetRow& operator[](int row) { return emplace_hint(lower_bound(row), row, SheetRow{})->second; }
    // Adds the row before `hint` when that is its place and it is not in use yet; the row's entry.
    iterator emplace_hint(iterator hint, int row, SheetRow added);
    iterator erase(iterator from, iterator to) { return rows_.erase(from, to); }

private:
    // Where `row` is or would go. The rows in use mostly follow one another from the first, as a
    // read sheet's do: the row's place if they all do is looked at before searching.
    std::ptrdiff_t Place(int row) const
    {
        if (!rows_.empty() && row >= rows_.front().first) {
            const auto guess = static_cast<std::size_t>(row - rows_.front().first);
            if (guess < rows_.size() && rows_[guess].first == row) return static_cast<std::ptrdiff_t>(guess);
        }
        return std::lower_bound(rows_.begin(), rows_.end(), row, Before) - rows_.begin();
    }
    static bool Before(const Entry& e, int row) { return e.first < row; }
    static bool After(int row, const Entry& e) { return row < e.first; }
    std::vector<Entry> rows_;
};
static_assert(sizeof(SheetRows::Entry) == 24, "a row in use takes 24 bytes besides its cells' block");
