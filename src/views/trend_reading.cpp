// Reading a trend view's data file.
#include "views/trend_reading.h"

#include "platform/messages.h"
#include "survey/data_layout.h"
#include "survey/measure_file_info.h"
#include "survey/record_search.h"
#include "survey/record_window_reader.h"
#include "survey/text_tables.h"

#include <algorithm>

namespace {
// The window of an interval's records; nothing when its times cannot be read.
std::optional<TRecordWindow> WindowOf(const TDataFile& F, const TRecordRange& range)
{
    // An interval whose first or last stamp did not decode gives no window: OpenTrendHead reports
    // that as RecordUnreadable, and ZoomedWindow as no zoom.
    if (!range.Earliest || !range.Latest) return std::nullopt;
    TRecordWindow window;
    // The ends are stored as file positions of the interval's first and last record indices,
    // narrowed to 32 bits; WindowRecords turns them back into indices.
    window.FirstPos = static_cast<std::uint32_t>(F.RecordPosition(range.Records.First()));
    window.LastPos = static_cast<std::uint32_t>(F.RecordPosition(range.Records.Last()));
    window.FirstTime = *range.Earliest;
    window.LastTime = *range.Latest;
    // Runs are kept only for a set that is not contiguous, so an empty Runs tells WindowRecords
    // that the window is just FirstPos..LastPos.
    if (!range.Records.Contiguous()) window.Runs.assign(range.Records.Runs().begin(), range.Records.Runs().end());
    return window;
}

// The records of a window.
TRecordSet WindowRecords(const TDataFile& F, const TRecordWindow& window)
{
    // A window of runs rebuilds its set from them; otherwise its ends are put in file order before
    // being turned into indices, and a position that maps to no record (negative index) gives an
    // empty set, which ReadTraceWindow reports as incomplete.
    if (!window.Runs.empty()) return TRecordSet(window.Runs);
    const TRecordWindow w = OrderedWindow(window);
    const std::int64_t first = F.RecordIndex(w.FirstPos), last = F.RecordIndex(w.LastPos);
    return first < 0 || last < 0 ? TRecordSet() : TRecordSet(first, last);
}
}  // namespace

bool OpenTrendDataFile(TDataFile& F, const TMeasureFileInfo& info, int measure)
{
    // Any fault at all, a short file included, refuses the file here, unlike ReopenTrendDataFile.
    if (F.Open(info.FileName, measure) == DataFileFault::None) return true;
    ShowError(SurveyCorruptedMessage(measure));
    return false;
}

bool ReopenTrendDataFile(TDataFile& F, const TMeasureFileInfo& info, int measure)
{
    const DataFileFault fault = F.Reopen(info.FileName, measure);
    // BeyondFile is let through so that a file cut short since creation still plots the records it
    // holds; ReadTraceWindow then reports the shortness.
    if (fault == DataFileFault::None || fault == DataFileFault::BeyondFile) return true;
    ShowError(SurveyCorruptedMessage(measure));
    return false;
}

TTrendOpening OpenTrendHead(const TMeasureFileInfo& info, const TTrendMember& member, TDateTime start, TDateTime stop)
{
    TTrendOpening result;
    TDataFile F;
    if (!OpenTrendDataFile(F, info, member.Measure)) {
        result.Fault = TrendOpenFault::FileRefused;
        return result;
    }
    TTrendHead& head = result.Head;
    Bytes first;
    std::optional<TTrendLayout> layout;
    // The first record starts right after the header and is RecordSize bytes long; a failed read
    // leaves the layout empty, so it takes the same corrupted-file path as a record the member
    // cannot read a layout from.
    if (F.ReadAt(kDataFileHeaderSize, F.RecordSize(), first)) layout = member.ReadLayout(member, FieldView(first));
    if (!layout) {
        ShowError(SurveyCorruptedMessage(member.Measure));
        result.Fault = TrendOpenFault::FileRefused;
        return result;
    }
    head.Layout = std::move(*layout);

    // Called without ClockBackNote::Quiet, unlike ZoomedWindow, so the note about a clock set back
    // comes from this opening only.
    auto range = FindRecordsInInterval(F, info, start, stop);
    if (!range) {
        ShowMessage("No record found.", MsgType::Warning, MbOk);
        result.Fault = TrendOpenFault::EmptyInterval;
        return result;
    }
    const std::optional<TRecordWindow> window = WindowOf(F, *range);
    if (!window) {
        result.Fault = TrendOpenFault::RecordUnreadable;
        return result;
    }
    head.FullWindow = *window;
    // Counts every record in the range, runs included, rather than the distance between the two
    // end positions.
    head.PeriodRecords = static_cast<std::uint32_t>(range->Records.Count());
    return result;
}

std::optional<TRecordWindow> ZoomedWindow(TDataFile& F, const TMeasureFileInfo& info, TDateTime start, TDateTime stop)
{
    const auto range = FindRecordsInInterval(F, info, start, stop, ClockBackNote::Quiet);
    // A band that covers a single record gives nothing, so the caller keeps its current window and
    // sees no change.
    if (!range || range->Records.Count() < 2) return std::nullopt;
    return WindowOf(F, *range);
}

namespace {
// The array of a trace's values for a window of `count` records: the one kept from the last
// plot when the graph holds it no longer (its memory reused, nothing zeroed), else a new one.
float* ValuesRoom(std::shared_ptr<TUnsetArray<float>>& kept, std::size_t count)
{
    // A use count above one means a TSharedYs handed to the graph still shares this array, so a
    // fresh one is made and the old one stays with its holder; at a count of one the same memory
    // is resized and reused.
    if (!kept || kept.use_count() > 1) kept = std::make_shared<TUnsetArray<float>>();
    kept->resize(count);
    return kept->data();
}
}  // namespace

TWindowValues ReadTraceWindow(TDataFile& F, const TRecordWindow& window, const TTrendMember& member,
                              const TTrendLayout& layout, TTraceSettings& traces, TKeptPlot& kept)
{
    TWindowValues result;
    const TRecordSet records = WindowRecords(F, window);
    if (records.Empty()) {
        result.Complete = false;
        return result;
    }
    const std::int64_t first = records.First(), last = records.Last();
    const auto count = static_cast<std::size_t>(records.Count());
    // Every chosen trace's columns in one list, each trace's plotted column kept in its array
    // and the other columns of a pair only checked against the record.
    std::vector<TRecordColumn> columns;
    std::vector<float*> values;
    std::array<std::size_t, kTraceCount> plotted{};
    // plotted[k] indexes the trace's plotted column in the combined list: a first trace of two
    // columns with Plotted 1 gives plotted[0] = 1, and a second trace of three columns with
    // Plotted 0 gives plotted[1] = 2. Other columns keep a null values entry.
    for (std::size_t k = 0; k < kTraceCount; ++k) {
        if (traces.Entries[k].Item <= 0) {
            kept.Values[k].reset();  // a trace no longer shown keeps no memory
            continue;
        }
        const TTraceRead read = member.ReadTrace(layout, traces.Entries[k]);
        plotted[k] = columns.size() + read.Plotted;
        columns.insert(columns.end(), read.Columns.begin(), read.Columns.end());
        values.resize(columns.size(), nullptr);
        values[plotted[k]] = ValuesRoom(kept.Values[k], count);
    }
    // One highest value per column, filled by the reader; only each trace's plotted column is used
    // from it.
    std::vector<double> highest(columns.size());
    const TIntervalTimes& interval = kept.Interval;
    // The interval's times serve a window of consecutive records inside it (every window of a
    // file whose times rise).
    const bool timesKnown = interval.Times.Size() > 0 && records.Contiguous() && first >= interval.FirstIndex &&
                            last < interval.FirstIndex + static_cast<std::int64_t>(interval.Times.Size());
    TWindowRead read;
    // For example, an interval with FirstIndex 100 holding 500 times serves records 150..199,
    // whose times are the slice from 50.
    if (timesKnown) {
        // With no column to read, nothing touches the file and the whole window counts as read, so
        // the slice covers every record.
        if (!columns.empty()) read = ReadRecordWindowInto(F, records, columns, nullptr, nullptr, values, highest);
        else read.Read = count;  // nothing to read
        // The slice length follows read.Count(), so a read that stopped early also shortens the
        // times.
        result.Times = interval.Times.Slice(static_cast<std::size_t>(first - interval.FirstIndex), read.Count());
    } else {
        // Outside the interval, or for a window of runs, stamps are decoded; the period's gap
        // seconds let the reader mark joins where records are further apart.
        TUnsetArray<TDateTime> times(count);
        TTimeSteps steps;
        steps.PeriodSeconds = DescribePeriod(member.PeriodUnit, layout.Period).GapSeconds;
        read = ReadRecordWindowInto(F, records, columns, times.data(), &steps, values, highest);
        // The array was sized for the whole window and is trimmed to the records actually read.
        times.resize(read.Count());
        result.Times = TSharedXs(std::move(times), std::move(steps.Gaps), steps.Ascending);
        // Only the first contiguous reading, the full window at creation, becomes the interval;
        // windows of runs are never kept.
        if (interval.Times.Size() == 0 && records.Contiguous()) kept.Interval = {result.Times, first};
    }
    // Records are cut to the number of times, keeping one record per time.
    result.Records = records.Slice(0, static_cast<std::int64_t>(result.Times.Size()));
    result.Complete = read.Complete;
    result.ShortFile = read.ShortFile;
    if (read.ShortFile && !kept.ShortFileTold) {
        ShowError(SurveyShortMessage(member.Measure));
        kept.ShortFileTold = true;
    }
    // When nothing was read, the settings are left untouched and every trace's values stay empty.
    if (result.Times.Size() == 0) return result;
    traces.RecordTime = result.Times.Values().back();
    for (std::size_t k = 0; k < kTraceCount; ++k) {
        if (traces.Entries[k].Item <= 0) continue;
        // Every trace with an item got its array from ValuesRoom in the first loop, so this
        // pointer is set.
        TUnsetArray<float>& array = *kept.Values[k];
        array.resize(read.Count());
        // This aliasing pointer shares ownership with kept.Values[k], which raises its use count
        // while the graph holds the values; that is why LoadAndPlot clears Plotted_ before
        // reading.
        result.Values[k] = TSharedYs(std::shared_ptr<const float>(kept.Values[k], array.data()), array.size());
        traces.Entries[k].Value = array.back();
        result.Highest[k] = highest[plotted[k]];
    }
    return result;
}

std::optional<std::size_t> TPlottedRecords::PlaceAt(TDateTime x) const
{
    const std::span<const double> times = Times.Values();
    if (Times.Ascending()) {
        // With rising times a binary search is used, and only an exact match counts: a time
        // between two records gives nothing.
        const auto it = std::lower_bound(times.begin(), times.end(), x);
        if (it != times.end() && *it == x) return static_cast<std::size_t>(it - times.begin());
        return std::nullopt;
    }
    // Times that go back somewhere: looked for from the last record read.
    for (std::size_t i = times.size(); i-- > 0;)
        if (times[i] == x) return i;
    // The backward scan returns the last record in file order among those at x.
    return std::nullopt;
}

std::int64_t TPlottedRecords::RecordAt(TDateTime x) const
{
    const std::optional<std::size_t> place = PlaceAt(x);
    // The place within the window is mapped to the file's record index through the window's record
    // set, which may be made of several runs.
    return place ? Records.IndexAt(static_cast<std::int64_t>(*place)) : -1;
}
