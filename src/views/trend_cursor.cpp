// Cursor readouts of the trend members.
#include "views/trend_cursor.h"

#include "survey/number_text.h"
#include "views/trend_member.h"

#include <array>
#include <charconv>

namespace {
// "%3.2f V" style patterns: width 3, N decimals, then the unit text ("%%" is a percent sign).
std::string FillValuePattern(const std::string& pattern, double value)
{
    // Walks the pattern and copies text verbatim; each "%W.Nf" is replaced by the value. For
    // "%3.2f V", width 3 comes from the digits before the dot and 2 decimals from the digits
    // before the f. Then i jumps to the f, so " V" is copied as it stands.
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        // "%%" produces a single percent sign, and both characters are consumed.
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        const std::size_t dot = pattern.find('.', i);
        const std::size_t f = pattern.find('f', i);
        // A '%' with no '.' and 'f' after it, or with the f before the dot, is dropped and nothing
        // is printed in its place.
        if (dot == std::string::npos || f == std::string::npos || f < dot) continue;
        int decimals = 0;
        // from_chars leaves its output untouched when there are no digits. So "%.3f" keeps width
        // 0, which means no padding.
        std::from_chars(pattern.data() + dot + 1, pattern.data() + f, decimals);
        int width = 0;
        std::from_chars(pattern.data() + i + 1, pattern.data() + dot, width);
        std::string number = FormatFixed(value, decimals);
        // Left-pads with spaces up to the width. A longer number is never cut.
        if (static_cast<int>(number.size()) < width) number.insert(0, static_cast<std::size_t>(width) - number.size(), ' ');
        out += number;
        i = f;
    }
    return out;
}

template <std::size_t N>
std::string NameOf(const std::array<const char*, N>& names, int index)
{
    // An index outside the table gives an empty name. For example, PowerUnitName(4) gives "A" and
    // PowerUnitName(5) gives "".
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<std::size_t>(index)] : "";
}

const char* PrefixLetter(TScalePrefix prefix)
{
    // Thousands gives "k", Millions gives "M", and no prefix gives the empty string.
    switch (prefix) {
    case TScalePrefix::Thousands: return "k";
    case TScalePrefix::Millions: return "M";
    case TScalePrefix::None: break;
    }
    return "";
}
}  // namespace

std::string PatternCursorText(const TTrendMember& member, const TTrendScale& scale, const TTraceEntry&, double value)
{
    // Under a Thousands prefix, this member's own pattern is set aside for three decimals in kV.
    return FillValuePattern(scale.Prefix == TScalePrefix::Thousands ? "%3.3f kV" : member.CursorFormat, value);
}

std::string PowerUnitName(int unitKind) { return NameOf(std::array{"", "W", "VAr", "VA", "A"}, unitKind); }
std::string EnergyUnitName(int unitKind) { return NameOf(std::array{"", "Wh", "VArh", "VAh"}, unitKind); }

std::string PowerCursorText(const TTrendMember&, const TTrendScale& scale, const TTraceEntry& entry, double value)
{
    // The engineering formatter names its scale after volts; the prefix is what it reads.
    static const std::array<std::string, 3> scaleNames = {"Volt", "kVolt", "MVolt"};
    const std::string unit = PowerUnitName(entry.Extra);
    return FormatEngineeringUnit(scaleNames[static_cast<std::size_t>(scale.Prefix)], unit, static_cast<float>(value)) + unit;
}

std::string PercentOrAmpereCursorText(const TTrendMember&, const TTrendScale&, const TTraceEntry& entry, double value)
{
    // Axis index 2 is the ampere axis; every other axis reads as percent.
    return FillValuePattern(entry.AxisIndex == 2 ? "%3.3f A" : "%3.3f %%", value);
}

std::string EnergyCursorText(const TTrendMember&, const TTrendScale& scale, const TTraceEntry& entry, double value)
{
    // The unit is built from pieces. For a Thousands pass and Extra 1, the result is the formatted
    // number, a space, "k" and then "Wh".
    return FillValuePattern("%3.3f ", value) + PrefixLetter(scale.Prefix) + EnergyUnitName(entry.Extra);
}
