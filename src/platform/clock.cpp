// The system clock and its pin.
#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {
// Empty unless PinClock set a time; one value for the whole process, read by every ClockNow.
std::optional<TDateTime> pinned;

TDateTime SystemNow()
{
    using namespace std::chrono;
    // Floored to whole milliseconds, then to seconds; their difference is the 0 to 999
    // milliseconds handed to TimeFraction below.
    const milliseconds sinceEpoch = floor<milliseconds>(system_clock::now().time_since_epoch());
    const seconds whole = floor<seconds>(sinceEpoch);
    const std::time_t t = static_cast<std::time_t>(whole.count());  // POSIX: seconds since the epoch
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    return DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           TimeFraction(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),  // a leap second
                        static_cast<int>((sinceEpoch - whole).count()));
}
}  // namespace

TDateTime ClockNow() { return pinned ? *pinned : SystemNow(); }

TDateTime ClockToday() { return std::floor(ClockNow()); }

std::optional<TDateTime> PinClock(std::optional<TDateTime> at)
{
    std::optional<TDateTime> before = pinned;
    pinned = at;
    return before;
}
