// Date-times under a section of day, month, year and time codes: the serial rounded to the finest
// part of a second the section shows, its day split as the program's date-time decoding does.
#include "sheet/number_format_parse.h"

#include "platform/date_time.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr long long kLastDay = 2958465;  // 31/12/9999
// Elapsed times count milliseconds in 64 bits.
constexpr double kMostElapsedDays = 1e11;
constexpr const char* kNoDate = "#######";

// Appends v in decimal, zero-padded on the left to at least `width` digits; a longer number is
// appended whole, so 2024 at width 2 stays "2024".
void AddPadded(std::string& out, long long v, int width)
{
    const std::string digits = std::to_string(v);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

const char* const kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                               "August", "September", "October", "November", "December"};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
}  // namespace

void AddDateTime(const FormatSection& section, double serial, ShownText& shown)
{
    const double magnitude = std::fabs(serial);
    // A non-finite serial, a negative one outside an elapsed section such as "[h]:mm", or one at
    // or past the bound shows hashes instead of a date.
    if (!std::isfinite(serial) || (serial < 0 && !section.elapsed) || magnitude >= (section.elapsed ? kMostElapsedDays : static_cast<double>(kLastDay + 1))) {
        shown.text += kNoDate;
        shown.allZero = false;
        return;
    }
    // Rounded to the finest part of a second shown, a half up: 10:15:59.6 shows as 10:16:00
    // under "hh:mm:ss" and 10:15:59.60 under "hh:mm:ss.00".
    long long perSecond = 1;
    for (int i = 0; i < section.subSecondDecimals; ++i) perSecond *= 10;
    // The serial counted in the finest unit shown: with two sub-second decimals perSecond is 100,
    // so 0.5 days gives 43200 x 100 = 4320000 units, then split into seconds, fraction, days and
    // second of day.
    const long long units = std::llround(magnitude * 86400.0 * static_cast<double>(perSecond));
    const long long seconds = units / perSecond;
    const long long fraction = units % perSecond;
    const long long days = seconds / 86400;
    const long long secondOfDay = seconds % 86400;
    // Rounding can carry a serial just under the bound into the day after the last one, which has
    // no date to show.
    if (!section.elapsed && days > kLastDay) {
        shown.text += kNoDate;
        shown.allZero = false;
        return;
    }
    // The sign is written here, not by the caller, so a serial that rounds to zero units shows no
    // minus.
    shown.allZero = units == 0;
    if (serial < 0 && units != 0) shown.text += '-';
    // Days past the last one reach here only in elapsed sections, which decode no calendar date.
    const DateTimeParts date = days <= kLastDay ? DecodeDateTime(static_cast<double>(days)) : DateTimeParts{};
    const long long hour = secondOfDay / 3600, minute = secondOfDay / 60 % 60, second = secondOfDay % 60;
    // Day 1 gives (1 + 6) % 7 = 0, the first name in kDays.
    const auto weekday = static_cast<std::size_t>((days + 6) % 7);  // 30/12/1899 was a Saturday
    const auto month = static_cast<std::size_t>(date.month - 1);
    std::string& out = shown.text;
    for (const FormatPiece& p : section.pieces) {
        const int n = p.width;
        switch (p.kind) {
        case FormatPiece::Year:
            // Year codes of one or two letters show the last two digits (2024 as "24"); longer
            // ones show four.
            if (n <= 2) AddPadded(out, date.year % 100, 2);
            else AddPadded(out, date.year, 4);
            break;
        case FormatPiece::Month: AddPadded(out, date.month, n); break;
        case FormatPiece::MonthName: out += n == 3 ? std::string(kMonths[month], 3) : kMonths[month]; break;
        case FormatPiece::MonthLetter: out += kMonths[month][0]; break;
        case FormatPiece::Day: AddPadded(out, date.day, n); break;
        case FormatPiece::DayName: out += n == 3 ? std::string(kDays[weekday], 3) : kDays[weekday]; break;
        // Clock parts pad to at most two digits; on a twelve-hour clock hours 0 and 12 both show
        // as 12, and 13 as 1.
        case FormatPiece::Hour: AddPadded(out, section.twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour, std::min(n, 2)); break;
        case FormatPiece::Minute: AddPadded(out, minute, std::min(n, 2)); break;
        case FormatPiece::Second: AddPadded(out, second, std::min(n, 2)); break;
        // Elapsed parts count the whole span without wrapping: 1.5 days under "[h]" shows 36.
        case FormatPiece::ElapsedHours: AddPadded(out, seconds / 3600, n); break;
        case FormatPiece::ElapsedMinutes: AddPadded(out, seconds / 60, n); break;
        case FormatPiece::ElapsedSeconds: AddPadded(out, seconds, n); break;
        case FormatPiece::SubSecond: {
            long long shownFraction = fraction;
            // The fraction holds subSecondDecimals digits; the extra ones are cut, not rounded:
            // 123 shown with n = 2 becomes 12.
            for (int i = n; i < section.subSecondDecimals; ++i) shownFraction /= 10;
            out += '.';
            AddPadded(out, shownFraction, n);
            break;
        }
        // p.text holds two markers of n characters each; the first is taken before noon, the
        // second from noon on.
        case FormatPiece::AmPm: out += p.text.substr(hour < 12 ? 0 : static_cast<std::size_t>(n), static_cast<std::size_t>(n)); break;
        // General inside a date section shows the signed serial itself.
        case FormatPiece::General: out += GeneralText(serial); break;
        default: shown.Add(p); break;
        }
    }
}
