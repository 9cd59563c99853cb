// A row's cells, packed or in slots, and a sheet's rows.
#include "sheet/sheet_cells.h"

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

RowCells::Block* RowCells::Block::Make(std::size_t capacity)
{
    auto* b = static_cast<Block*>(::operator new(sizeof(Block) + capacity));
    *b = {static_cast<std::uint32_t>(capacity), 0, 0, 0};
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
        *b = {static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(size), lastStyle, lastCol};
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
    const std::size_t size = PackedSize();
    Block* b = Block::Make(capacity);
    std::memcpy(b->Bytes(), PackedData(), size);
    b->size = static_cast<std::uint32_t>(size);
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

void RowCells::Put(const Cell& cell, int decimals)
{
    if (!InSlots()) {
        const auto [lastCol, lastStyle] = PackedLast();
        if (cell.col > lastCol) {
            if (HasContent(cell)) Append(cell, decimals, lastCol, lastStyle);
            return;
        }
    }
    // A cell left of the last (a file listing a row's cells out of order): the row goes into
    // slots, where more such cells cost little, until the reader is done with it.
    Set(cell.col, [&cell](const Cell&) { return cell; });
}

void RowCells::Pack()
{
    if (!InSlots()) {
        if (InBlock() && block()->capacity > block()->size) Assign(PackedData(), PackedSize(), block()->lastCol, block()->lastStyle);
        return;
    }
    std::vector<std::uint8_t> bytes;
    RowCoder coder(bytes);
    for (const Cell& cell : *this) coder.Add(cell);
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
