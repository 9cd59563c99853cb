// A trend view's reading of its data file: the one check and the head at creation (file
// header, the layout of the first record, the interval's first and last records), and the
// chosen traces of a record window, read as columns through the one record-window reader.
// Messages go through the message seam.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "graph/data_series.h"
#include "platform/unset_array.h"
#include "survey/data_file.h"
#include "survey/records.h"
#include "views/trend_layout.h"
#include "views/trend_member.h"
#include "views/trend_scale.h"
#include "views/trend_window.h"

// Opens the data file of a measure; a file whose header does not check is refused with
// "<measure> survey is corrupted. Unable to open the file." (false, file closed).
bool OpenTrendDataFile(TDataFile& F, const TMeasureFileInfo& info, int measure);
// The same for a view's later openings of the file it opened at its creation: a file cut short
// since is opened still (its reading keeps the records it holds and says so, ReadTraceWindow);
// any other fault refuses it as at creation.
bool ReopenTrendDataFile(TDataFile& F, const TMeasureFileInfo& info, int measure);

struct TTrendHead {
    TTrendLayout Layout;
    TRecordWindow FullWindow;
    std::uint32_t PeriodRecords = 0;
};

enum class TrendOpenFault {
    None,
    FileRefused,    // header, or a first record that cannot hold what its head announces
    EmptyInterval,  // "No record found."
    RecordUnreadable // a stamp at the interval's ends did not decode (its message shown)
};

struct TTrendOpening {
    TrendOpenFault Fault = TrendOpenFault::None;
    TTrendHead Head;
};

// The member's file over [start, stop]: its layout from the file's first record, and the
// interval's records (a file whose clock was set back says so here, once for the view).
TTrendOpening OpenTrendHead(const TMeasureFileInfo& info, const TTrendMember& member, TDateTime start, TDateTime stop);

// The window of the records of [start, stop] of an open file, for a zoom inside a view's
// interval: nothing when it holds fewer than two records or its times cannot be read. Says
// nothing of a clock set back, which the view's opening has told.
std::optional<TRecordWindow> ZoomedWindow(TDataFile& F, const TMeasureFileInfo& info, TDateTime start, TDateTime stop);

// The times of a view's interval of consecutive records, read by its first pass at creation:
// every later window of consecutive records lies inside it, so its plots take their times (and
// joins) from here and read their values only. A window of runs (a file whose clock was set
// back) decodes its own times.
struct TIntervalTimes {
    TSharedXs Times;              // the records read, from the interval's first on, with their joins
    std::int64_t FirstIndex = 0;  // record index of the interval's first record
};

// What a view keeps from one plot to the next: the interval's times, and one array of values
// per trace, refilled in place by the next plot once the graph has let go of it, so a plot
// after the first takes no new memory.
struct TKeptPlot {
    TIntervalTimes Interval;  // from the first reading, at creation
    std::array<std::shared_ptr<TUnsetArray<float>>, kTraceCount> Values;
    bool ShortFileTold = false;  // the file's shortness is told once
};

struct TWindowValues {
    TRecordSet Records;  // the records read, in file order, one for each time
    TSharedXs Times;     // with their joins, shared by the window's traces in the graph
    // For each trace with an item: its plotted column, one value per record, as read.
    std::array<TSharedYs, kTraceCount> Values;
    bool Complete = true;          // every record of the window was read
    bool ShortFile = false;        // the file ended inside the window (SurveyShortMessage shown)
    // For each trace: the highest value of its plotted column (-infinity without one).
    std::array<double, kTraceCount> Highest = NoHighest();
    std::uint32_t RecordsRead() const { return static_cast<std::uint32_t>(Times.Size()); }
};

// Which record each plotted point shows: the records of a window as read, their times and each
// trace's values as plotted, one per record. A series leaves out the values it cannot draw, so
// its points are no guide to the records: a record's values are read here, by its place.
struct TPlottedRecords {
    TRecordSet Records;
    TSharedXs Times;
    std::array<TSharedYs, kTraceCount> Values;  // empty for a trace without an item
    // The place in the window of the record the graph shows at time x: of the records read at
    // that time, the last in file order (the graph keeps the later of two points at one time);
    // nothing when none was read at x.
    std::optional<std::size_t> PlaceAt(TDateTime x) const;
    // That record's index in the file; -1 when none was read at x.
    std::int64_t RecordAt(TDateTime x) const;
};

// The records of the window (FirstPos..LastPos in file order, whichever way its ends are given,
// or its runs), each chosen trace as the member reads it, and the joins of their points in the
// member's gap unit; reading stops at the first record that cannot be read and the values
// before it stay. A file cut short since it was opened gives its whole records, and
// SurveyShortMessage is shown the first time `kept` meets it. The first reading into `kept`
// becomes its interval; a window inside what that holds takes its times and joins from there
// and decodes no stamp. The settings take the time and values of the last record read.
TWindowValues ReadTraceWindow(TDataFile& F, const TRecordWindow& window, const TTrendMember& member,
                              const TTrendLayout& layout, TTraceSettings& traces, TKeptPlot& kept);
