// Display texts of cells under Excel-style formats: General and plain fixed decimals at once,
// any other format read once (number_format_parse.cpp) and kept, its section chosen by the value
// and shown by the digits or date-time renderer; and the reading of typed numbers.
#include "sheet/number_format.h"

#include "sheet/number_format_parse.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {
// The powers of ten that are exact doubles.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

std::string ToChars(double v, std::chars_format form, int precision)
{
    std::array<char, 64> buf;
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, form, precision);
    return std::string(buf.data(), res.ptr);
}

// At most `digits` significant digits, in the exponent form "1.2E+05" where that is shorter.
std::string GeneralDigits(double v, int digits)
{
    std::string s = ToChars(v, std::chars_format::general, digits);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}
}  // namespace

std::string GeneralText(double v)
{
    if (!std::isfinite(v)) return "#NUM!";
    if (v == 0) return "0";  // negative zero too
    if (v == std::floor(v) && std::fabs(v) < 1e11) return ToChars(v, std::chars_format::fixed, 0);
    // Eleven integer digits fill the cell: shown whole, not as "1.222222222E+10", which would
    // read back as another number.
    if (const double whole = std::fabs(std::round(v)); whole >= 1e10 && whole < 1e11) return ToChars(std::round(v), std::chars_format::fixed, 0);
    return GeneralDigits(v, 10);
}

int FifteenDigits(double v, char* digits)
{
    std::array<char, 32> sci;
    const char* end = std::to_chars(sci.data(), sci.data() + sci.size(), v, std::chars_format::scientific, 14).ptr;
    const char* e = std::find(static_cast<const char*>(sci.data()), end, 'e');
    int exponent = 0;
    if (e + 1 < end) std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), end, exponent);
    digits[0] = sci[0];
    std::fill(std::copy(static_cast<const char*>(sci.data()) + 2, e, digits + 1), digits + 15, '0');
    return exponent;
}

bool RoundedUpCarries(char* digits, int count)
{
    if (digits[count] < '5') return false;
    int i = count - 1;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i < 0) return true;
    ++digits[i];
    return false;
}

// As a spreadsheet shows 3.25 as 3.3 and 1.005 as 1.01. Built in a local buffer: column fitting
// formats every number of a sheet.
std::string FixedText(double v, int decimals)
{
    decimals = std::clamp(decimals, 0, kMostDecimals);
    std::array<char, 15> fifteen;
    const int exponent = FifteenDigits(v, fifteen.data());
    // The 15 significant digits, the decimal point standing `point` digits in.
    std::array<char, 512> digits;
    int n = 0;
    int point = exponent + 1;
    for (; point < 0; ++point) digits[static_cast<std::size_t>(n++)] = '0';
    for (char c : fifteen) digits[static_cast<std::size_t>(n++)] = c;
    while (n < point + decimals + 1) digits[static_cast<std::size_t>(n++)] = '0';
    n = point + decimals;
    if (RoundedUpCarries(digits.data(), n)) {
        std::copy_backward(digits.data(), digits.data() + n, digits.data() + n + 1);
        digits[0] = '1';
        ++n;
        ++point;
    }
    int first = 0;  // leading zeros go, one digit stays
    while (first < point - 1 && digits[static_cast<std::size_t>(first)] == '0') ++first;
    std::string out = point > 0 ? std::string(digits.data() + first, digits.data() + point) : std::string("0");
    if (decimals == 0) return out;
    out += '.';
    out.append(digits.data() + point, digits.data() + n);
    return out;
}

namespace {
// Decimals of a plain fixed format ("0", "0.00", at most kMostDecimals), or -1 for any other.
int PlainFixedDecimals(const std::string& format)
{
    if (format == "0") return 0;
    if (format.size() < 3 || format.size() > 2 + kMostDecimals || format.compare(0, 2, "0.") != 0) return -1;
    if (format.find_first_not_of('0', 2) != std::string::npos) return -1;
    return static_cast<int>(format.size()) - 2;
}

// General and plain fixed formats, which every typed number gets, are shown without being parsed.
bool ShowsWithoutParsing(const std::string& format) { return IsGeneralFormat(format) || PlainFixedDecimals(format) >= 0; }

// Formats read once and kept: a sheet shows thousands of cells under a handful of formats. A
// file may bring many, so the store is emptied when it grows past a bound.
const ParsedNumberFormat& Parsed(const std::string& format)
{
    constexpr std::size_t kMostKept = 4096;
    thread_local std::unordered_map<std::string, ParsedNumberFormat> kept;
    thread_local const std::pair<const std::string, ParsedNumberFormat>* last = nullptr;
    if (last && last->first == format) return last->second;
    auto found = kept.find(format);
    if (found == kept.end()) {
        if (kept.size() >= kMostKept) kept.clear();
        found = kept.emplace(format, ParseNumberFormat(format)).first;
    }
    last = &*found;
    return found->second;
}

// The section a number shows by (its index), or nothing when no section's condition holds.
std::optional<std::size_t> SectionFor(const ParsedNumberFormat& parsed, double value)
{
    for (std::size_t i = 0; i < parsed.numberSections.size(); ++i)
        if (parsed.chosenWhen[i].Holds(value)) return i;
    return std::nullopt;
}

ShownText ShownNumber(double value, const std::string& format)
{
    ShownText shown;
    const ParsedNumberFormat& parsed = Parsed(format);
    const std::optional<std::size_t> index = SectionFor(parsed, value);
    if (!index) {
        shown.text = GeneralText(value);
        return shown;
    }
    const FormatSection& section = parsed.numberSections[*index];
    const bool showsSign = value < 0 && !parsed.dropsSign[*index];
    const double magnitude = std::fabs(value);
    switch (section.kind) {
    case FormatSection::Digits: AddDigits(section, magnitude, shown); break;
    case FormatSection::Fraction: AddFraction(section, magnitude, shown); break;
    case FormatSection::DateTime: AddDateTime(section, showsSign ? value : magnitude, shown); return shown;
    case FormatSection::Literals:
    case FormatSection::TextSection:
        shown.allZero = false;
        for (const FormatPiece& p : section.pieces) {
            if (p.kind == FormatPiece::General || p.kind == FormatPiece::Text) shown.text += GeneralText(magnitude);
            else shown.Add(p);
        }
        break;
    }
    // The sign stands first; a number rounded to zero shows none.
    if (showsSign && !shown.allZero && !shown.overflow) {
        shown.text.insert(0, 1, '-');
        if (shown.fillAt != std::string::npos) ++shown.fillAt;
    }
    return shown;
}
}  // namespace

bool IsGeneralFormat(const std::string& format)
{
    if (format.empty()) return true;
    if (format.size() != 7) return false;
    static const char kGeneral[] = "general";
    for (std::size_t i = 0; i < 7; ++i)
        if (Lower(format[i]) != kGeneral[i]) return false;
    return true;
}

bool ShowsCalendarDate(const std::string& format)
{
    if (ShowsWithoutParsing(format)) return false;
    const ParsedNumberFormat& parsed = Parsed(format);
    if (parsed.numberSections.empty() || parsed.numberSections[0].kind != FormatSection::DateTime) return false;
    for (const FormatPiece& p : parsed.numberSections[0].pieces)
        switch (p.kind) {
        case FormatPiece::Year:
        case FormatPiece::Month:
        case FormatPiece::MonthLetter:
        case FormatPiece::MonthName:
        case FormatPiece::Day:
        case FormatPiece::DayName: return true;
        default: break;
        }
    return false;
}

bool ParseTypedNumber(std::string_view text, double& value, int& decimals)
{
    std::size_t i = 0, n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    int digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    int fraction = 0;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++fraction;
    }
    if (digits + fraction == 0) return false;
    bool exponent = false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        exponent = true;
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == expDigits) return false;
    }
    if (i != n) return false;
    // Up to 15 digits without an exponent: the digits as a whole number over 10^fraction, both
    // exact doubles, is the one rounding from_chars makes of the text, without its call.
    if (!exponent && digits + fraction <= 15) {
        std::int64_t whole = 0;
        for (char c : text)
            if (c >= '0' && c <= '9') whole = whole * 10 + (c - '0');
        const double v = static_cast<double>(whole) / kPowersOfTen[fraction];
        value = text[0] == '-' ? -v : v;
        decimals = fraction;
        return true;
    }
    std::size_t start = text[0] == '+' ? 1 : 0;
    double v = 0;
    auto res = std::from_chars(text.data() + start, text.data() + n, v);
    if (res.ec != std::errc() || res.ptr != text.data() + n || !std::isfinite(v)) return false;
    value = v;
    decimals = exponent ? -1 : fraction;
    return true;
}

std::string FixedDecimalsText(double value, int decimals)
{
    std::array<char, 400> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                      std::clamp(decimals, 0, kMostDecimals));
    return std::string(buffer.data(), result.ptr);
}

double FixedDecimalsValue(double value, int decimals)
{
    // The text is value x 10^d rounded to a whole number n, over 10^d; read back it is the double
    // nearest n / 10^d, which the division gives exactly while n and 10^d are exact doubles. Only
    // a product within its own rounding error of a half could round either way: that one is
    // left to the text.
    if (decimals >= 0 && decimals < static_cast<int>(std::size(kPowersOfTen))) {
        const double scale = kPowersOfTen[decimals];
        const double scaled = value * scale;
        if (std::fabs(scaled) < 0x1p52) {
            // Adding and taking away 2^52 rounds to the nearest whole number, a half to even,
            // as nearbyint does, without a call; the sign of a zero is the value's.
            const double magic = std::copysign(0x1p52, scaled);
            const double whole = std::copysign((scaled + magic) - magic, scaled);
            const double fromHalf = std::fabs(std::fabs(scaled - whole) - 0.5);
            if (fromHalf > std::fabs(scaled) * 0x1p-50 + 0x1p-60) return whole / scale;
        }
    }
    const std::string text = FixedDecimalsText(value, decimals);
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
}

NumberShape NumberShapeOf(const std::string& format)
{
    if (IsGeneralFormat(format)) return {NumberShape::General, 0};
    if (const int decimals = PlainFixedDecimals(format); decimals >= 0) return {NumberShape::Fixed, decimals};
    return {};
}

std::string FixedDecimalsFormat(int decimals)
{
    return decimals <= 0 ? "0" : "0." + std::string(static_cast<std::size_t>(std::min(decimals, kMostDecimals)), '0');
}

std::string FormatCellNumber(double value, const std::string& format)
{
    if (!std::isfinite(value)) return "#NUM!";
    if (IsGeneralFormat(format)) return GeneralText(value);
    if (const int decimals = PlainFixedDecimals(format); decimals >= 0) {
        // What every typed number gets ("0.00"): the digits alone, as the full road gives them.
        std::string text = FixedText(std::fabs(value), decimals);
        if (value < 0 && text.find_first_of("123456789") != std::string::npos) text.insert(0, 1, '-');
        return text;
    }
    return ShownNumber(value, format).text;
}

std::string FormatCellText(std::string_view text, const std::string& format)
{
    if (ShowsWithoutParsing(format)) return std::string(text);
    const ParsedNumberFormat& parsed = Parsed(format);
    if (!parsed.textSection) return std::string(text);
    std::string shown;
    for (const FormatPiece& p : parsed.textSection->pieces) {
        if (p.kind == FormatPiece::Text) shown += text;
        else if (p.kind == FormatPiece::Literal) shown += p.text;
    }
    return shown;
}

std::optional<std::uint32_t> CellNumberColour(double value, const std::string& format)
{
    if (ShowsWithoutParsing(format) || !std::isfinite(value)) return std::nullopt;
    const ParsedNumberFormat& parsed = Parsed(format);
    const std::optional<std::size_t> index = SectionFor(parsed, value);
    return index ? parsed.numberSections[*index].colour : std::nullopt;
}

std::optional<std::uint32_t> CellTextColour(const std::string& format)
{
    if (ShowsWithoutParsing(format)) return std::nullopt;
    const ParsedNumberFormat& parsed = Parsed(format);
    return parsed.textSection ? parsed.textSection->colour : std::nullopt;
}

std::string FitCellNumber(double value, const std::string& format, double width,
                          const std::function<double(const std::string&)>& measure)
{
    const bool general = IsGeneralFormat(format);
    ShownText shown;
    if (ShowsWithoutParsing(format) || !std::isfinite(value)) shown.text = FormatCellNumber(value, format);
    else shown = ShownNumber(value, format);
    const double used = measure(shown.text);
    if (used <= width) {
        // A fill character repeats where the format puts it, as often as the cell has room for.
        if (shown.fillAt != std::string::npos) {
            const double each = measure(shown.fill);
            if (each > 0) {
                const double times = std::min(std::floor((width - used) / each), 1000.0);
                std::string repeated;
                for (int i = 0; i < static_cast<int>(times); ++i) repeated += shown.fill;
                shown.text.insert(shown.fillAt, repeated);
            }
        }
        return shown.text;
    }
    if (general && std::isfinite(value))
        for (int digits = 10; digits >= 1; --digits)
            if (std::string shorter = GeneralDigits(value, digits); measure(shorter) <= width) return shorter;
    const double hash = measure("#");
    const auto count = hash > 0 && width > 0 ? static_cast<std::size_t>(width / hash) : 0;
    return std::string(count, '#');
}
