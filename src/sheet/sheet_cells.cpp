// A row's cells, packed or in slots, and a sheet's rows.
#include "sheet/sheet_cells.h"

#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

RowCells::Block* RowCells::Block::Make(std::size_t capacity)
{
    auto* b = static_cast<Block*>(::operator new(sizeof(Block) + capacity));
    *b = {static_cast<std::uint32_t>(capacity), 0, 0, 0, 0, 0};
    return b;
}

void RowCells::Release()
{
    if (InBlock()) ::operator delete(block());
    if (InSlots()) ::operator delete(slotted());
    raw_[kInline] = 0;
}

RowCells& RowCells::operator=(const RowCells& other)
{
    if (this == &other) return *this;
    other.TakeInHeld();
    if (other.InSlots()) {
        const Slots& from = *other.slotted();
        const std::size_t bytes = sizeof(Slots) + from.capacity * sizeof(Slot) + from.textCapacity;
        void* copy = ::operator new(bytes);
        std::memcpy(copy, &from, bytes);
        Release();
        Point(copy, kInSlots);
    } else {
        const auto [col, style] = other.PackedLast();
        Assign(other.PackedData(), other.PackedSize(), col, style);
    }
    return *this;
}

RowCells::RowCells(RowCells&& other) noexcept
{
    std::memcpy(raw_, other.raw_, sizeof raw_);
    other.raw_[kInline] = 0;
}

RowCells& RowCells::operator=(RowCells&& other) noexcept
{
    if (this != &other) {
        Release();
        std::memcpy(raw_, other.raw_, sizeof raw_);
        other.raw_[kInline] = 0;
    }
    return *this;
}

RowCells::Iterator RowCells::From(int col) const
{
    if (InSlots()) {
        const Slots& row = *slotted();
        return {row.Cells() + row.From(col), row.Texts()};
    }
    auto it = begin();
    for (const auto e = end(); it != e && it->col < col;) ++it;
    return it;
}

void RowCells::Iterator::NextPacked()
{
    at_ = next_;
    if (at_ != end_) next_ = DecodeCell(at_, cell_);
}

std::optional<Cell> RowCells::Find(int col) const
{
    if (col > LastCol()) return std::nullopt;
    auto it = From(col);
    if (it == end() || it->col != col) return std::nullopt;
    return *it;
}

// Packed rows.

void RowCells::Assign(const std::uint8_t* bytes, std::size_t size, int lastCol, std::uint32_t lastStyle)
{
    if (size > kInline) {
        Block* b = Block::Make(size);
        std::memcpy(b->Bytes(), bytes, size);
        *b = {static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(size), lastStyle, lastCol, 0, 0};
        Release();
        Point(b, kInBlock);
        return;
    }
    std::uint8_t copy[kInline];
    if (size > 0) std::memcpy(copy, bytes, size);
    Release();
    if (size > 0) std::memcpy(raw_, copy, size);
    raw_[kInline] = static_cast<std::uint8_t>(size);
}

RowCells::Block* RowCells::Grow(std::size_t capacity)
{
    const auto [col, style] = PackedLast();
    const std::size_t size = PackedSize(), held = InBlock() ? block()->held : 0;
    Block* b = Block::Make(capacity);
    std::memcpy(b->Bytes(), PackedData(), size + held);
    b->size = static_cast<std::uint32_t>(size);
    b->held = static_cast<std::uint32_t>(held);
    b->heldLast = InBlock() ? block()->heldLast : 0;
    b->lastCol = col;
    b->lastStyle = style;
    Release();
    Point(b, kInBlock);
    return b;
}

std::pair<int, std::uint32_t> RowCells::PackedLast() const
{
    if (InBlock()) return {block()->lastCol, block()->lastStyle};
    Cell cell;
    for (const std::uint8_t *at = raw_, *end = raw_ + raw_[kInline]; at != end;) at = DecodeCell(at, cell);
    return {cell.col, cell.style};
}

void RowCells::Append(const Cell& cell, int decimals, int lastCol, std::uint32_t lastStyle)
{
    // Coded apart first: a row in itself may stay so.
    const std::size_t size = PackedSize(), bound = RowCoder::Bound(cell);
    std::uint8_t small[64];
    std::vector<std::uint8_t> large(bound > sizeof small ? bound : 0);
    std::uint8_t* coded = large.empty() ? small : large.data();
    const std::size_t length = RowCoder::Code(coded, lastCol, lastStyle, cell, decimals);
    if (!InBlock() && size + length <= kInline) {
        std::memcpy(raw_ + size, coded, length);
        raw_[kInline] = static_cast<std::uint8_t>(size + length);
        return;
    }
    Block* b = InBlock() ? block() : nullptr;
    // Room grows by half again, so that a row filled cell by cell is copied a few times only.
    if (!b || b->capacity < size + length)
        b = Grow(std::max({size + length, std::size_t{32}, b ? std::size_t{b->capacity} + b->capacity / 2 : std::size_t{0}}));
    std::memcpy(b->Bytes() + size, coded, length);
    b->size = static_cast<std::uint32_t>(size + length);
    b->lastCol = cell.col;
    b->lastStyle = cell.style;
}

void RowCells::Put(const Cell& cell, int decimals) { PutCell(cell, decimals, false); }

void RowCells::PutStyle(int col, std::uint32_t style) { PutCell(EmptyCell(col, style), 0, true); }

void RowCells::PutCell(const Cell& cell, int decimals, bool styleOnly)
{
    if (InSlots()) {
        Set(cell.col, [&](Cell had) -> Cell {
            if (!styleOnly) return cell;
            had.style = cell.style;
            return had;
        });
        return;
    }
    if (!Holds()) {
        const auto [lastCol, lastStyle] = PackedLast();
        if (cell.col > lastCol) {  // a style alone makes a cell there an empty one
            if (HasContent(cell)) Append(cell, decimals, lastCol, lastStyle);
            return;
        }
    }
    Hold(cell, decimals, styleOnly);
}

void RowCells::Pack()
{
    if (!InSlots()) {
        TakeInHeld();
        if (InBlock() && block()->capacity > block()->size) Assign(PackedData(), PackedSize(), block()->lastCol, block()->lastStyle);
        return;
    }
    std::vector<std::uint8_t> bytes;
    RowCoder coder(bytes);
    for (const Cell& cell : *this) coder.Add(cell);
    Assign(coder.Data(), coder.Length(), coder.LastCol(), coder.LastStyle());
}

// Cells held aside.

namespace {
// A held cell as its bytes say: its column, the count of columns from it that it is held for (a
// style alone given to neighbouring columns one after another is held once), whether it gives
// only its style, and its cell's bytes, coded after a cell of the column before in the row's last
// style, which end where the next held cell starts.
struct HeldEntry {
    int col = 0;
    int count = 1;
    bool styleOnly = false;
    const std::uint8_t* coded = nullptr;
    const std::uint8_t* end = nullptr;
};

// Codes a held cell at `out`: its column doubled, plus 1 for a style alone, which the count of
// its columns follows; then the cell. The bytes written.
std::size_t CodeHeld(std::uint8_t* out, const Cell& cell, int decimals, bool styleOnly, int count, std::uint32_t lastStyle)
{
    std::uint8_t* at = cell_bytes::PutVarint(out, static_cast<std::uint64_t>(cell.col) << 1 | (styleOnly ? 1u : 0u));
    if (styleOnly) at = cell_bytes::PutVarint(at, static_cast<std::uint64_t>(count));
    return static_cast<std::size_t>(at - out) + RowCoder::Code(at, cell.col - 1, lastStyle, cell, decimals);
}

// Decodes the held cell at `at` into `entry`, and its cell (of its first column) into `cell`.
const std::uint8_t* DecodeHeld(const std::uint8_t* at, std::uint32_t lastStyle, HeldEntry& entry, Cell& cell)
{
    const std::uint64_t head = cell_bytes::GetVarint(at);
    entry.col = static_cast<int>(head >> 1);
    entry.styleOnly = (head & 1) != 0;
    entry.count = entry.styleOnly ? static_cast<int>(cell_bytes::GetVarint(at)) : 1;
    cell = EmptyCell(entry.col - 1, lastStyle);
    entry.coded = at;
    entry.end = DecodeCell(at, cell);
    return entry.end;
}
}  // namespace

void RowCells::Hold(const Cell& cell, int decimals, bool styleOnly)
{
    const std::uint32_t lastStyle = PackedLast().second;
    Block* b = InBlock() ? block() : nullptr;
    // A style given next to the columns the last held cell gives it to joins them.
    std::size_t at = b ? b->held : 0;  // where in the held bytes the cell goes
    Cell put = cell;
    int count = 1;
    if (styleOnly && b && b->held > 0) {
        HeldEntry last;
        Cell lastCell;
        DecodeHeld(b->Bytes() + b->size + b->heldLast, lastStyle, last, lastCell);
        if (last.styleOnly && lastCell.style == cell.style && (cell.col == last.col + last.count || cell.col == last.col - 1)) {
            at = b->heldLast;
            put.col = std::min(cell.col, last.col);
            count = last.count + 1;
        }
    }
    // Coded apart first: the cell may view the row's own bytes, which move as they grow.
    const std::size_t bound = 2 * cell_bytes::kMostVarint + RowCoder::Bound(put);
    std::uint8_t small[64];
    std::vector<std::uint8_t> large(bound > sizeof small ? bound : 0);
    std::uint8_t* coded = large.empty() ? small : large.data();
    const std::size_t length = CodeHeld(coded, put, decimals, styleOnly, count, lastStyle);
    const std::size_t used = PackedSize() + at + length;
    if (!b || b->capacity < used)
        b = Grow(std::max({used, std::size_t{32}, b ? std::size_t{b->capacity} + b->capacity / 2 : std::size_t{0}}));
    std::memcpy(b->Bytes() + b->size + at, coded, length);
    b->heldLast = static_cast<std::uint32_t>(at);
    b->held = static_cast<std::uint32_t>(at + length);
    // Taken in once as large as the row's own, the held cells cost each cell a few passes at
    // most, and hold a row's room to about twice its bytes.
    if (b->held > std::max<std::size_t>(b->size, kLeastHeldTakenIn)) Merge();
}

void RowCells::Merge()
{
    // A cell's bytes, which code it after a cell of column afterCol and style afterStyle, and
    // what they code.
    struct Coded {
        const std::uint8_t* bytes = nullptr;
        std::uint32_t length = 0;
        int col = 0;
        std::uint32_t style = 0;
        int afterCol = 0;
        std::uint32_t afterStyle = 0;
        CellKind kind = CellKind::Empty;
        bool styleOnly = false;  // a held style alone
    };
    // Kept from one merge to the next, as rows are merged again and again while a file is read.
    static thread_local std::vector<Coded> came, held;  // the held cells as they came, then by column
    static thread_local std::vector<std::uint32_t> counts;
    static thread_local std::vector<std::uint8_t> bytes;
    Block* b = block();
    came.clear();
    int firstCol = std::numeric_limits<int>::max(), lastCol = 0;
    for (const std::uint8_t *at = b->Bytes() + b->size, *end = at + b->held; at != end;) {
        HeldEntry entry;
        Cell cell;
        at = DecodeHeld(at, b->lastStyle, entry, cell);
        const auto length = static_cast<std::uint32_t>(entry.end - entry.coded);
        for (int col = entry.col; col < entry.col + entry.count; ++col)
            came.push_back({entry.coded, length, col, cell.style, col - 1, b->lastStyle, cell.kind, entry.styleOnly});
        firstCol = std::min(firstCol, entry.col);
        lastCol = std::max(lastCol, entry.col + entry.count - 1);
    }
    // By column, those of a column in the order they came: counted into place when the columns
    // span few more than there are cells, as a row's mostly do, else sorted.
    const auto span = static_cast<std::size_t>(lastCol - firstCol + 1);
    if (span <= 4 * came.size() + 256) {
        held.resize(came.size());
        counts.assign(span, 0);
        for (const Coded& c : came) ++counts[static_cast<std::size_t>(c.col - firstCol)];
        std::uint32_t place = 0;
        for (std::uint32_t& count : counts) place += std::exchange(count, place);
        for (const Coded& c : came) held[counts[static_cast<std::size_t>(c.col - firstCol)]++] = c;
    } else {
        held = came;
        std::stable_sort(held.begin(), held.end(), [](const Coded& x, const Coded& y) { return x.col < y.col; });
    }

    RowCoder coder(bytes);
    const std::uint8_t* at = b->Bytes();
    const std::uint8_t* const end = at + b->size;
    Coded packed;  // the packed cell at `at`, when there is one
    auto decodePacked = [&] {
        if (at == end) return;
        Cell cell = EmptyCell(packed.col, packed.style);
        packed.afterCol = packed.col;
        packed.afterStyle = packed.style;
        packed.bytes = at;
        packed.length = static_cast<std::uint32_t>(DecodeCell(at, cell) - at);
        packed.col = cell.col;
        packed.style = cell.style;
        packed.kind = cell.kind;
    };
    decodePacked();
    const Coded* h = held.data();
    const Coded* const heldEnd = h + held.size();
    while (at != end || h != heldEnd) {
        if (h == heldEnd && coder.LastCol() == packed.afterCol && coder.LastStyle() == packed.afterStyle) {
            // The packed cells left follow the cell before them as they did: their bytes hold.
            coder.AddCoded(at, static_cast<std::size_t>(end - at), b->lastCol, b->lastStyle);
            break;
        }
        const bool isPacked = at != end && (h == heldEnd || packed.col <= h->col);
        const int col = isPacked ? packed.col : h->col;
        // The cell the column ends with: its value's last put, and the style last given.
        const Coded* last = isPacked ? &packed : nullptr;
        std::uint32_t style = isPacked ? packed.style : 0;
        for (; h != heldEnd && h->col == col; ++h) {
            if (!h->styleOnly || !last) last = h;  // a style alone where no cell is: an empty cell, coded as such
            style = h->style;
        }
        if (last->kind != CellKind::Empty || style != 0) {
            // A cell whose bytes still hold after the cell before it keeps them, any other its
            // value's bytes.
            if (style == last->style && coder.LastCol() == last->afterCol && coder.LastStyle() == last->afterStyle)
                coder.AddCoded(last->bytes, last->length, col, style);
            else
                coder.AddMoved(last->bytes, last->bytes + last->length, col, style);
        }
        if (isPacked) {
            at += packed.length;
            decodePacked();
        }
    }
    Assign(coder.Data(), coder.Length(), coder.LastCol(), coder.LastStyle());
}

// Rows in slots.

RowCells::Slots& RowCells::SlotRoom(std::size_t more, std::size_t moreText)
{
    Slots* row = InSlots() ? slotted() : nullptr;
    const std::size_t count = row ? row->count : 0, textSize = row ? row->textSize : 0;
    if (row && row->capacity >= count + more && row->textCapacity >= textSize + moreText) return *row;
    // Room grows by half again, so that a row filled cell by cell moves a few times only.
    auto grown = [](std::size_t had, std::size_t need) { return std::max({need, had + had / 2, std::size_t{4}}); };
    const std::size_t capacity = grown(row ? row->capacity : 0, count + more);
    const std::size_t textCapacity = row && row->textCapacity >= textSize + moreText ? row->textCapacity : grown(row ? row->textCapacity : 0, textSize + moreText);
    auto* added = static_cast<Slots*>(::operator new(sizeof(Slots) + capacity * sizeof(Slot) + textCapacity));
    *added = {static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(capacity), static_cast<std::uint32_t>(textSize),
              static_cast<std::uint32_t>(textCapacity), row ? row->dropped : 0, 0};
    if (row) {
        std::memcpy(added->Cells(), row->Cells(), count * sizeof(Slot));
        std::memcpy(added->Texts(), row->Texts(), textSize);
    }
    Release();
    Point(added, kInSlots);
    return *added;
}

RowCells::Slots& RowCells::ToSlots(RowCells& packed)
{
    if (InSlots()) return *slotted();
    packed = std::move(*this);
    std::size_t count = 0, textSize = 0;
    for (const Cell& cell : packed) {
        ++count;
        textSize += cell.text.size();
    }
    SlotRoom(count, textSize);
    for (const Cell& cell : packed) Store(SlotAt(cell.col), cell);
    return *slotted();
}

void RowCells::Keep(Cell& cell, const RowCells& packed) const
{
    const auto* at = reinterpret_cast<const std::uint8_t*>(cell.text.data());
    if (cell.kind == CellKind::Text && !std::less<>()(at, raw_) && std::less<>()(at, raw_ + kInline))
        cell.text = {reinterpret_cast<const char*>(packed.raw_ + (at - raw_)), cell.text.size()};
}

void RowCells::ReserveLike(const RowCells& other)
{
    if (other.InSlots() && empty()) SlotRoom(other.slotted()->count, other.slotted()->textSize);
}

std::size_t RowCells::SlotAt(int col)
{
    Slots* row = slotted();
    const std::size_t at = row->count == 0 || row->End()[-1].col < col ? row->count : row->From(col);
    if (at < row->count && row->Cells()[at].col == col) return at;
    row = &SlotRoom(1, 0);
    Slot* cells = row->Cells();
    std::memmove(cells + at + 1, cells + at, (row->count - at) * sizeof(Slot));
    cells[at] = Slot{};
    cells[at].col = static_cast<std::uint16_t>(col);
    ++row->count;
    return at;
}

void RowCells::Store(std::size_t index, const Cell& cell)
{
    Slots* row = slotted();
    Slot* slot = row->Cells() + index;
    slot->style = cell.style;
    const bool sameText = slot->kind == CellKind::Text && cell.kind == CellKind::Text &&
                          cell.text.data() == row->Texts() + slot->text.at && cell.text.size() == slot->text.size;
    if (sameText) return;
    if (slot->kind == CellKind::Text) row->dropped += slot->text.size;
    slot->kind = cell.kind;
    if (cell.kind != CellKind::Text) {
        slot->number = HoldsNumber(cell.kind) ? cell.number : 0;
        return;
    }
    // A text of this row's own is copied out first: the texts may move as they grow.
    const bool own = !std::less<>()(cell.text.data(), row->Texts()) && std::less<>()(cell.text.data(), row->Texts() + row->textSize);
    const std::string copy = own ? std::string(cell.text) : std::string();
    const std::string_view text = own ? std::string_view(copy) : cell.text;
    row = &SlotRoom(0, text.size());
    slot = row->Cells() + index;
    slot->text = {row->textSize, static_cast<std::uint32_t>(text.size())};
    if (!text.empty()) std::memcpy(row->Texts() + row->textSize, text.data(), text.size());
    row->textSize += static_cast<std::uint32_t>(text.size());
    GatherTexts(*row);
}

void RowCells::GatherTexts(Slots& row)
{
    // Texts replaced again and again keep what the row shows, not all it ever showed.
    if (row.dropped < 4096 || 2 * row.dropped < row.textSize) return;
    std::string texts;
    for (Slot* s = row.Cells(); s != row.Cells() + row.count; ++s)
        if (s->kind == CellKind::Text) {
            const std::string_view text(row.Texts() + s->text.at, s->text.size);
            s->text.at = static_cast<std::uint32_t>(texts.size());
            texts.append(text);
        }
    std::memcpy(row.Texts(), texts.data(), texts.size());
    row.textSize = static_cast<std::uint32_t>(texts.size());
    row.dropped = 0;
}

void RowCells::Tidy()
{
    Slots& row = *slotted();
    Slot* kept = std::remove_if(row.Cells(), row.Cells() + row.count, [](const Slot& s) { return s.kind == CellKind::Empty && s.style == 0; });
    row.count = static_cast<std::uint32_t>(kept - row.Cells());
    GatherTexts(row);
}

void RowCells::RemoveColumns(int first, int last)
{
    if (first > LastCol()) return;
    RowCells packed;
    Slots& row = ToSlots(packed);
    const int count = last - first + 1;
    for (Slot* s = row.Cells(); s != row.End(); ++s) {
        if (s->col >= first && s->col <= last) {
            if (s->kind == CellKind::Text) row.dropped += s->text.size;
            *s = Slot{};  // no content: Tidy takes it away
        } else if (s->col > last) {
            s->col = static_cast<std::uint16_t>(s->col - count);
        }
    }
    Tidy();
}

const SheetRow& SheetRows::at(int row) const
{
    const auto it = find(row);
    if (it == end()) throw std::out_of_range("no row " + std::to_string(row));
    return it->second;
}

SheetRows::iterator SheetRows::emplace_hint(iterator hint, int row, SheetRow added)
{
    const bool placed = (hint == begin() || std::prev(hint)->first < row) && (hint == end() || hint->first >= row);
    if (!placed) hint = lower_bound(row);
    if (hint != end() && hint->first == row) return hint;
    return rows_.emplace(hint, row, std::move(added));
}
