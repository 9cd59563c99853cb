// Date-time encoding on the proleptic Gregorian calendar, day 0 = 30/12/1899.
#include "platform/date_time.h"

#include "platform/date_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {
// Every fourth year, except centuries not divisible by 400: 1900 is not leap, 2000 is.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 1/1/1970 of a civil date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(int y, int m, int d)
{
    // Years are counted from March, so February comes last and its leap day ends the shifted year;
    // 15/2/2024 belongs to shifted year 2023.
    y -= m <= 2;
    // C++ division truncates toward zero; subtracting 399 first floors it, so year -1 falls in era
    // -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days since 1 March of the shifted year: March to February map to 0..11, and (153*mp+2)/5 is
    // the day each starts, e.g. April gives 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The constant shifts the count so that 1/1/1970 gives 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    // The same flooring as in DaysFromCivil, for days before the first era.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Back to January-based months; January and February belong to the next civil year, hence the
    // +1 below.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// 30/12/1899 counted from 1/1/1970.
const std::int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);

// Appends `value` with leading zeros to `width` digits, without a text of its own (the
// exporters write a date for every row).
void AppendPadded(std::string& out, int value, int width)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto length = static_cast<int>(end - digits);
    // A value longer than width is written whole: year 12345 at width 4 keeps five digits.
    if (length < width) out.append(static_cast<std::size_t>(width - length), '0');
    out.append(digits, end);
}

bool IsFieldLetter(char c)
{
    switch (c) {
    case 'd': case 'M': case 'y': case 'h': case 'H': case 'm': case 's': case 'z': return true;
    default: return false;
    }
}

// How much of a run of `n` field letters `c` one field takes: a longer run is read as several.
std::size_t FieldWidth(char c, std::size_t n)
{
    if (c == 'y') return n >= 4 ? 4 : n >= 2 ? 2 : 0;  // a lone y is literal text
    if (c == 'z') return n >= 3 ? 3 : 1;
    // A run of three d reads as dd then d, so "ddd" shows day 5 as "055".
    return n >= 2 ? 2 : 1;
}
}  // namespace

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // The table holds non-leap lengths, indexed by month - 1.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

TDateTime DateSerial(int year, int month, int day)
{
    // Day 0 is 30/12/1899, so 1/1/1970 gives 0 - (-25569) = 25569; the day is not checked, so 32/1
    // runs on into 1/2.
    return static_cast<double>(DaysFromCivil(year, month, day) - kEpochOffset);
}

std::optional<TDateTime> EncodeDate(int year, int month, int day)
{
    if (!IsValidDate(year, month, day)) return std::nullopt;
    return DateSerial(year, month, day);
}

std::optional<double> EncodeTime(int hour, int minute, int second, int millisecond)
{
    if (!IsValidTime(hour, minute, second, millisecond)) return std::nullopt;
    return TimeFraction(hour, minute, second, millisecond);
}

std::optional<TDateTime> EncodeDateTime(const DateTimeParts& p)
{
    auto date = EncodeDate(p.year, p.month, p.day);
    auto time = EncodeTime(p.hour, p.minute, p.second, p.millisecond);
    // Both parts are encoded first; either one out of range gives nothing.
    if (!date || !time) return std::nullopt;
    return *date + *time;
}

bool InDateTimeRange(TDateTime t)
{
    constexpr TDateTime kFirstDay = -693593;  // 01/01/0001
    constexpr TDateTime kAfterLastDay = 2958466;  // 01/01/10000
    return std::isfinite(t) && t >= kFirstDay && t < kAfterLastDay;
}

DateTimeParts DecodeDateTime(TDateTime t)
{
    // Whole milliseconds from the epoch, so 10:15:59.9995 shows as 10:16:00.000, never 10:15:60.
    const auto total = static_cast<std::int64_t>(std::llround(t * kMillisecondsPerDay));
    const std::int64_t msPerDay = static_cast<std::int64_t>(kMillisecondsPerDay);
    std::int64_t days = total / msPerDay;
    std::int64_t ms = total % msPerDay;
    // / and % truncate toward zero, so a negative total leaves a negative remainder; stepping back
    // a day makes ms 0..msPerDay-1. -0.25 gives days 0 and ms -21600000, then days -1 and ms
    // 64800000: 18:00 on 29/12/1899.
    if (ms < 0) {
        ms += msPerDay;
        --days;
    }
    DateTimeParts p;
    // Adding kEpochOffset turns the 1899-based day number into the 1970-based count CivilFromDays
    // takes.
    CivilFromDays(days + kEpochOffset, p.year, p.month, p.day);
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.millisecond = static_cast<int>(ms % 1000);
    return p;
}

bool DatePatternReader::Next(DatePatternPiece& piece)
{
    constexpr char kQuote = '\'';
    const char* const begin = pattern_.data();
    const std::size_t size = pattern_.size();
    while (at_ < size) {
        const char c = begin[at_];
        // Set before the quote test, so a piece of quoted text reports where its first character
        // stands, after the opening quote.
        piece.at = at_;
        if (c == kQuote) {
            // '' is a quote, inside quotes or out; a lone quote opens or closes literal text.
            if (at_ + 1 < size && begin[at_ + 1] == kQuote) {
                piece.field = 0;
                piece.text = std::string_view(begin + at_, 1);
                piece.quoted = true;
                at_ += 2;
                return true;
            }
            // A lone quote yields no piece; it flips quoted_ and the loop goes on, so 'abc' comes
            // back as one piece "abc" marked quoted.
            quoted_ = !quoted_;
            ++at_;
            continue;
        }
        std::size_t end = at_ + 1;
        if (quoted_) {
            while (end < size && begin[end] != kQuote) ++end;
        } else if (IsFieldLetter(c)) {
            std::size_t run = 1;
            while (at_ + run < size && begin[at_ + run] == c) ++run;
            // With width 0 (a lone y) nothing is returned here; the code below makes it a
            // one-character text piece, since end is at_ + 1.
            if (const std::size_t width = FieldWidth(c, run); width > 0) {
                piece.field = c;
                piece.width = width;
                // Only width letters are taken; the rest of a longer run is the next piece, so
                // "yyyyyy" gives yyyy, then yy.
                at_ += width;
                return true;
            }
        } else {
            while (end < size && begin[end] != kQuote && !IsFieldLetter(begin[end])) ++end;
        }
        piece.field = 0;
        piece.text = std::string_view(begin + at_, end - at_);
        piece.quoted = quoted_;
        at_ = end;
        return true;
    }
    return false;
}

// The exporters write a date for every row: the pattern reader is inlined.
[[gnu::flatten]] std::string FormatDateTimePattern(TDateTime t, const std::string& pattern)
{
    const DateTimeParts p = DecodeDateTime(t);
    std::string out;
    DatePatternReader reader(pattern);
    DatePatternPiece piece;
    while (reader.Next(piece)) {
        const int width = static_cast<int>(piece.width);
        switch (piece.field) {
        case 'd': AppendPadded(out, p.day, width); break;
        case 'M': AppendPadded(out, p.month, width); break;
        // yy writes the last two digits: 2024 gives 24, 1905 gives 05.
        case 'y': AppendPadded(out, width == 4 ? p.year : p.year % 100, width); break;
        case 'h':
        case 'H': AppendPadded(out, p.hour, width); break;
        case 'm': AppendPadded(out, p.minute, width); break;
        case 's': AppendPadded(out, p.second, width); break;
        case 'z': AppendPadded(out, p.millisecond, width); break;
        default: out.append(piece.text); break;
        }
    }
    return out;
}

// The format is read on each call, so a change to RunDateFormats counts at once.
std::string FormatShortDate(TDateTime t) { return FormatDateTimePattern(t, RunDateFormats().shortDate); }
std::string FormatLongTime(TDateTime t) { return FormatDateTimePattern(t, "hh:mm:ss"); }
std::string FormatDateTime(TDateTime t) { return FormatShortDate(t) + " " + FormatLongTime(t); }

namespace {
// The fields of a text written with a pattern; `exact` takes only what FormatDateTimePattern
// writes: each field in the digits it writes (padded or without leading zeros), a field met
// again with the same value. Nothing when the text does not match or the fields are no date.
[[gnu::flatten]] std::optional<DateTimeParts> ReadPatternFields(std::string_view text, std::string_view pattern, bool exact)
{
    enum { Day, Month, Year, Hour, Minute, Second, Millisecond, FieldCount };
    // -1 marks a field the pattern never set.
    int values[FieldCount] = {-1, -1, -1, -1, -1, -1, -1};
    std::size_t t = 0;
    DatePatternReader reader(pattern);
    DatePatternPiece piece;
    while (reader.Next(piece)) {
        if (piece.field == 0) {
            // substr stops at the text's end, so text shorter than the literal fails the
            // comparison.
            if (text.substr(t, piece.text.size()) != piece.text) return std::nullopt;
            t += piece.text.size();
            continue;
        }
        const char c = piece.field;
        // Digits are read greedily up to this cap: y takes its width, z up to 3, the others up to
        // 2; "1/12" with "d/M" reads 1, then 12.
        const std::size_t most = c == 'y' ? piece.width : c == 'z' ? 3 : 2;
        const bool padded = piece.width > 1;
        const std::size_t start = t;
        int value = 0;
        while (t < text.size() && t - start < most && text[t] >= '0' && text[t] <= '9') value = value * 10 + (text[t++] - '0');
        const std::size_t digits = t - start;
        if (digits == 0) return std::nullopt;
        // Exact reading wants a padded field in exactly its width and an unpadded one without a
        // leading zero: "05" under "d" fails.
        if (exact && (padded ? digits != piece.width : digits > 1 && text[start] == '0')) return std::nullopt;
        // Two-digit years pivot at 50: 49 reads as 2049, 50 as 1950.
        if (c == 'y' && piece.width == 2) value += value < 50 ? 2000 : 1900;
        const int slot = c == 'd' ? Day : c == 'M' ? Month : c == 'y' ? Year : c == 'h' || c == 'H' ? Hour
                       : c == 'm' ? Minute : c == 's' ? Second : Millisecond;
        // When exact, a repeated field must agree; otherwise the last value read wins.
        if (exact && values[slot] >= 0 && values[slot] != value) return std::nullopt;
        values[slot] = value;
    }
    // Text left over after the last piece fails the match.
    if (t != text.size()) return std::nullopt;
    // Missing time fields become 0, while a missing date field stays -1 and fails IsValidDate.
    const auto time = [&](int slot) { return std::max(values[slot], 0); };
    const DateTimeParts parts{values[Year], values[Month], values[Day], time(Hour), time(Minute), time(Second), time(Millisecond)};
    if (!IsValidDate(parts.year, parts.month, parts.day) || !IsValidTime(parts.hour, parts.minute, parts.second, parts.millisecond))
        return std::nullopt;
    return parts;
}
}  // namespace

std::optional<TDateTime> ParseDatePattern(std::string_view text, std::string_view pattern)
{
    const std::optional<DateTimeParts> parts = ReadPatternFields(text, pattern, false);
    return parts ? EncodeDateTime(*parts) : std::nullopt;
}

std::optional<DateTimeParts> ReadWrittenDateTime(std::string_view text, std::string_view pattern)
{
    return ReadPatternFields(text, pattern, true);
}

std::optional<TDateTime> ParseShortDate(const std::string& text) { return ParseDatePattern(text, RunDateFormats().shortDate); }
