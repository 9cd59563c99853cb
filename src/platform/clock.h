// The system clock, read in one place: the local date and time now. Whatever shows the moment
// it was made (a printed page's line, a sheet print's header, the date picker's first day, the
// range of an empty time axis) reads it here, so a test can pin it (tests/fixtures/pinned_clock.h).
#pragma once

#include "platform/date_time.h"

#include <optional>

// The local date and time now, to the millisecond; the pinned time while one is pinned.
TDateTime ClockNow();
// Today's date, at 00:00.
TDateTime ClockToday();

// Every later ClockNow answers `at`, or the system clock again when `at` is empty; returns what
// was pinned before, for the caller to put back.
std::optional<TDateTime> PinClock(std::optional<TDateTime> at);
