// Coding a cell's value in few bytes.
#include "sheet/cell_bytes.h"

#include <cmath>

using namespace cell_bytes;

namespace {
constexpr double kExactWholes = 9007199254740992.0;  // 2^53: every whole number below it is a double
// Decimals are kept as such only for short numbers (a whole number of 10^-decimals in one byte),
// where the double would take many times the text; reading them back takes a division.
constexpr double kMostSmallDecimal = 64;

std::uint64_t ZigZag(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }

// The whole number nearest `v` (a half to even, as nearbyint rounds) for |v| < 2^52: adding and
// taking away 2^52 rounds without a call.
double NearestWhole(double v)
{
    const double magic = std::copysign(0x1p52, v);
    return (v + magic) - magic;
}

// Whether `v` is a whole number below 64 of 10^-decimals that the division decoding it gives back
// bit for bit; `whole` receives that number. `typed` tells that `v` is what a text with that many
// decimals reads as: then the division gives it back without being tried.
bool IsSmallDecimal(double v, std::uint64_t bits, int decimals, bool typed, std::int64_t& whole)
{
    const double nearest = NearestWhole(v * kPowersOfTen[decimals]);
    if (!(std::fabs(nearest) < kMostSmallDecimal)) return false;
    if (!typed && std::bit_cast<std::uint64_t>(nearest / kPowersOfTen[decimals]) != bits) return false;
    whole = static_cast<std::int64_t>(nearest);
    return true;
}

// The form that codes `v`; `whole` receives the whole number of the whole and decimal forms.
// `decimals`, when above 0, is the count of decimals of the text `v` was read from.
std::uint8_t NumberForm(double v, int decimals, std::int64_t& whole)
{
    const auto bits = std::bit_cast<std::uint64_t>(v);
    if (v == 0 && std::signbit(v)) return kUpperHalf;  // -0 would come back as 0
    if (std::fabs(v) < kExactWholes && v == static_cast<double>(static_cast<std::int64_t>(v))) {
        whole = static_cast<std::int64_t>(v);
        return kWhole;
    }
    if ((bits & 0xFFFFFFFFu) == 0) return kUpperHalf;
    if (decimals > 0) {
        if (decimals <= kMostDecimals && IsSmallDecimal(v, bits, decimals, true, whole)) return static_cast<std::uint8_t>(decimals);
        return kDouble;
    }
    for (int d = 1; d <= kMostDecimals && std::fabs(v) * kPowersOfTen[d] < kMostSmallDecimal; ++d)
        if (IsSmallDecimal(v, bits, d, false, whole)) return static_cast<std::uint8_t>(d);
    return kDouble;
}
}  // namespace

std::size_t RowCoder::Code(std::uint8_t* out, int col, std::uint32_t style, const Cell& cell, int decimals)
{
    std::int64_t whole = 0;
    const std::uint8_t form = HoldsNumber(cell.kind) ? NumberForm(cell.number, decimals, whole) : 0;
    std::uint8_t* at = Head(out, col, style, cell.kind, form, cell.col, cell.style);
    if (cell.kind == CellKind::Text) {
        at = PutVarint(at, cell.text.size());
        if (!cell.text.empty()) std::memcpy(at, cell.text.data(), cell.text.size());
        at += cell.text.size();
    } else if (HoldsNumber(cell.kind)) {
        const auto bits = std::bit_cast<std::uint64_t>(cell.number);
        if (form == kUpperHalf) {
            const auto upper = static_cast<std::uint32_t>(bits >> 32);
            std::memcpy(at, &upper, 4);
            at += 4;
        } else if (form == kDouble) {
            std::memcpy(at, &bits, 8);
            at += 8;
        } else {
            at = PutVarint(at, ZigZag(whole));
        }
    }
    return static_cast<std::size_t>(at - out);
}

void RowCoder::Add(const Cell& cell, int decimals)
{
    length_ += Code(Room(Bound(cell)), col_, style_, cell, decimals);
    col_ = cell.col;
    style_ = cell.style;
}
