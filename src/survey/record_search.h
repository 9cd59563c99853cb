// Searching records by time. The nearest-record searches serve point look-ups (cursor, zoom ends,
// curve record, waveform navigation); the interval search finds the records of an interval
// (from the first at or after Start to the last at or before Stop). Every probe stays inside the
// records, whatever the file's order or stamps. Times are compared to the millisecond.
//
// A file whose times go back somewhere (a recorder whose clock was set back, record_order.h) is
// searched one stretch of rising times at a time: its interval is every record whose time lies
// in it, in file order, and its nearest record the nearest of every stretch's (on a tie the
// later one in the file, the one recorded last). A file whose times rise takes two binary
// searches over the whole file.
//
// A stamp that does not decode takes the time of the probe before it (the first probe takes
// Info.FirstTime), so the search still narrows and ends; its message is shown once per search.
// A neighbour whose stamp does not decode never wins over the record where the search stopped.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "survey/data_file.h"
#include "survey/record_set.h"
#include "survey/records.h"

// Byte offsets of the nearest record (8 for an empty file).
std::int64_t FindRecordAtTime(TDataFile& F, const TMeasureFileInfo& Info, TDateTime T);
std::int64_t FindFlickerRecordAtTime(TDataFile& F, const TMeasureFileInfo& Info, TDateTime T);
std::int64_t FindEventRecordAtTime(TDataFile& F, const TMeasureFileInfo& Info, TDateTime T);

// The records of [Start, Stop].
struct TRecordRange {
    TRecordSet Records;  // in file order
    // The earliest and latest of their times; nothing when the stamp it is read from does not
    // decode (its message shown once a search).
    std::optional<TDateTime> Earliest, Latest;
};
// Whether the search says that the interval's records go back in time.
enum class ClockBackNote { Tell, Quiet };
// Nothing when no record lies inside the interval. When the records' times go back, the search
// says where the file's clock went back (SurveyClockBackMessage) unless told to be quiet (a
// window that has said it already).
std::optional<TRecordRange> FindRecordsInInterval(TDataFile& F, const TMeasureFileInfo& Info, TDateTime Start,
                                                  TDateTime Stop, ClockBackNote note = ClockBackNote::Tell);

// The searches over entries 0..n-1 whose times `probe` gives (nothing: undecodable), shared by
// the record searches and the samples index. Results are entry indices.
using TimeProbe = std::function<std::optional<TDateTime>(std::int64_t index)>;
std::int64_t NearestEntry(std::int64_t n, TDateTime firstTime, TDateTime lastTime, TDateTime T, const TimeProbe& probe);
// First entry with time >= T (n when none) and first entry with time > T (n when none).
std::int64_t LowerBoundEntry(std::int64_t n, TDateTime firstTime, TDateTime T, const TimeProbe& probe);
std::int64_t UpperBoundEntry(std::int64_t n, TDateTime firstTime, TDateTime T, const TimeProbe& probe);
