// Binary searches over record times.
#include "survey/record_search.h"

#include "platform/messages.h"
#include "survey/measure_file_info.h"
#include "survey/record_order.h"

#include <algorithm>
#include <cmath>

namespace {
// Remembers the last decodable time so an undecodable probe takes it.
class ProbeTimes {
public:
    ProbeTimes(const TimeProbe& probe, TDateTime firstTime) : probe_(probe), previous_(ToMilliseconds(firstTime)) {}

    std::int64_t At(std::int64_t i)
    {
        if (auto t = probe_(i)) previous_ = ToMilliseconds(*t);
        return previous_;
    }
    std::optional<std::int64_t> Exact(std::int64_t i)
    {
        auto t = probe_(i);
        return t ? std::optional(ToMilliseconds(*t)) : std::nullopt;
    }

private:
    const TimeProbe& probe_;
    std::int64_t previous_;
};

// Decodes a record's stamp for the searches; the first fault of a search is shown.
TimeProbe RecordProbe(TDataFile& F, const StampLayout& layout, std::int64_t n, bool& faultShown)
{
    return [&F, layout, n, &faultShown](std::int64_t i) -> std::optional<TDateTime> {
        if (i < 0 || i >= n) return std::nullopt;
        Bytes stamp;
        if (!F.ReadAt(F.RecordPosition(i), layout.bytesNeeded, stamp)) return std::nullopt;
        StampFault fault = StampFault::None;
        auto t = RecordTime(layout, stamp, &fault);
        if (!t && !faultShown) {
            ShowStampFault(fault);
            faultShown = true;
        }
        return t;
    };
}

// Records the search may probe: those of the file that Info also counts.
std::int64_t SearchableRecords(const TDataFile& F, const TMeasureFileInfo& Info)
{
    return std::min<std::int64_t>(F.RecordCount(), std::max<std::int32_t>(Info.RecordCount, 0));
}

// A stretch of rising times, as far as the search may probe it.
struct StretchPart {
    const TTimeStretch& stretch;
    std::int64_t count;  // its records the search may probe
    bool whole;          // all of its records
    // The probe of its entries, counted from its first record.
    TimeProbe Probe(const TimeProbe& probe) const
    {
        return [&probe, first = stretch.First](std::int64_t i) { return probe(first + i); };
    }
};

// Calls `visit` with each stretch of `order` as far as it lies within the first n records.
template <typename Visit>
void ForEachStretch(const TTimeOrder& order, std::int64_t fileRecords, std::int64_t n, Visit visit)
{
    for (std::size_t s = 0; s < order.Stretches.size() && order.Stretches[s].First < n; ++s) {
        const std::int64_t last = order.StretchLast(s, fileRecords);
        visit(s, StretchPart{order.Stretches[s], std::min(last, n - 1) - order.Stretches[s].First + 1, last < n});
    }
}

// The nearest record over every stretch: on a tie the later, recorded last.
std::int64_t NearestInStretches(const TTimeOrder& order, const TDataFile& F, std::int64_t n, TDateTime T,
                                const TimeProbe& probe)
{
    std::int64_t best = 0, bestDistance = -1;
    ForEachStretch(order, F.RecordCount(), n, [&](std::size_t, const StretchPart& part) {
        const std::int64_t i =
            part.stretch.First + NearestEntry(part.count, part.stretch.FirstTime, part.stretch.LastTime, T, part.Probe(probe));
        const std::optional<TDateTime> t = probe(i);
        if (!t) return;
        const std::int64_t distance = std::llabs(ToMilliseconds(*t) - ToMilliseconds(T));
        if (bestDistance < 0 || distance <= bestDistance) {
            best = i;
            bestDistance = distance;
        }
    });
    return best;
}

std::int64_t FindWithLayout(TDataFile& F, const TMeasureFileInfo& Info, TDateTime T, const StampLayout* layout)
{
    const std::int64_t n = SearchableRecords(F, Info);
    if (n <= 0 || !layout) return static_cast<std::int64_t>(kDataFileHeaderSize);
    bool faultShown = false;
    const TimeProbe probe = RecordProbe(F, *layout, n, faultShown);
    // The stretches are those of the file's own stamp layout.
    const auto order = layout == StampLayoutOf(F.Measure()) ? RecordTimeOrder(F) : nullptr;
    const std::int64_t i = order && !order->Rises() ? NearestInStretches(*order, F, n, T, probe)
                                                    : NearestEntry(n, Info.FirstTime, Info.LastTime, T, probe);
    return static_cast<std::int64_t>(F.RecordPosition(i));
}

// Where the records of an interval go back in time: the file's step back before the first of
// them that is earlier than one before it.
struct ClockBack {
    TDateTime Before = 0, After = 0;
};

// The interval's records in each stretch, in file order, and where their times go back.
std::optional<TRecordRange> FindInStretches(const TTimeOrder& order, const TDataFile& F, std::int64_t n,
                                            TDateTime Start, TDateTime Stop, const TimeProbe& probe,
                                            std::optional<ClockBack>& back)
{
    const std::int64_t start = ToMilliseconds(Start), stop = ToMilliseconds(Stop);
    std::vector<TRecordRun> runs;
    TRecordRange range;
    ForEachStretch(order, F.RecordCount(), n, [&](std::size_t s, const StretchPart& part) {
        const TTimeStretch& stretch = part.stretch;
        const std::int64_t first = ToMilliseconds(stretch.FirstTime), last = ToMilliseconds(stretch.LastTime);
        if (last < start || first > stop) return;
        // A stretch wholly inside needs no search at that end.
        const TimeProbe at = part.Probe(probe);
        const bool fromFirst = first >= start, toLast = part.whole && last <= stop;
        const std::int64_t lo = fromFirst ? 0 : LowerBoundEntry(part.count, stretch.FirstTime, Start, at);
        const std::int64_t hi = toLast ? part.count - 1 : UpperBoundEntry(part.count, stretch.FirstTime, Stop, at) - 1;
        if (lo >= part.count || hi < lo) return;
        const TDateTime earliest = fromFirst ? stretch.FirstTime : at(lo).value_or(Start);
        const TDateTime latest = toLast ? stretch.LastTime : at(hi).value_or(Stop);
        if (range.Latest && earliest < *range.Latest && !back)
            back = ClockBack{order.Stretches[s - 1].LastTime, stretch.FirstTime};
        range.Earliest = std::min(range.Earliest.value_or(earliest), earliest);
        range.Latest = std::max(range.Latest.value_or(latest), latest);
        runs.push_back({stretch.First + lo, stretch.First + hi});
    });
    if (runs.empty()) return std::nullopt;
    range.Records = TRecordSet(runs);
    return range;
}
}  // namespace

std::int64_t NearestEntry(std::int64_t n, TDateTime firstTime, TDateTime lastTime, TDateTime time, const TimeProbe& probe)
{
    if (n <= 0) return 0;
    const std::int64_t T = ToMilliseconds(time), first = ToMilliseconds(firstTime), last = ToMilliseconds(lastTime);
    if (T < first) return 0;
    if (T > last) return n - 1;
    ProbeTimes times(probe, firstTime);
    std::int64_t base = 0, count = n, i = 0;
    std::int64_t t = first;
    while (count > 0) {
        const std::int64_t half = count / 2;
        i = base + half;
        t = times.At(i);
        if (t == T) return i;
        if (T > t) {
            base = i + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    // Guards for files whose stamps disagree with Info.
    if (t < first) return std::min(i + 1, n - 1);
    if (t > last) return std::max<std::int64_t>(i - 1, 0);
    // The nearer neighbour wins; a tie goes to the record where the search stopped.
    if (t >= T) {
        if (i == 0) return i;
        auto t0 = times.Exact(i - 1);
        return !t0 || T - *t0 >= t - T ? i : i - 1;
    }
    if (i == n - 1) return i;
    auto t1 = times.Exact(i + 1);
    return !t1 || T - t <= *t1 - T ? i : i + 1;
}

namespace {
template <typename Before>
std::int64_t PartitionPoint(std::int64_t n, TDateTime firstTime, const TimeProbe& probe, Before before)
{
    ProbeTimes times(probe, firstTime);
    std::int64_t lo = 0, hi = n;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (before(times.At(mid))) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}
}  // namespace

std::int64_t LowerBoundEntry(std::int64_t n, TDateTime firstTime, TDateTime T, const TimeProbe& probe)
{
    return PartitionPoint(n, firstTime, probe, [T = ToMilliseconds(T)](std::int64_t t) { return t < T; });
}

std::int64_t UpperBoundEntry(std::int64_t n, TDateTime firstTime, TDateTime T, const TimeProbe& probe)
{
    return PartitionPoint(n, firstTime, probe, [T = ToMilliseconds(T)](std::int64_t t) { return t <= T; });
}

std::int64_t FindRecordAtTime(TDataFile& F, const TMeasureFileInfo& Info, TDateTime T)
{
    return FindWithLayout(F, Info, T, StampLayoutOf(F.Measure()));
}

std::int64_t FindFlickerRecordAtTime(TDataFile& F, const TMeasureFileInfo& Info, TDateTime T)
{
    return FindWithLayout(F, Info, T, StampLayoutOf(MeasureFlicker));
}

std::int64_t FindEventRecordAtTime(TDataFile& F, const TMeasureFileInfo& Info, TDateTime T)
{
    return FindWithLayout(F, Info, T, StampLayoutOf(MeasureEvents));
}

std::optional<TRecordRange> FindRecordsInInterval(TDataFile& F, const TMeasureFileInfo& Info, TDateTime Start,
                                                  TDateTime Stop, ClockBackNote note)
{
    const std::int64_t n = SearchableRecords(F, Info);
    auto layout = StampLayoutOf(F.Measure());
    if (n <= 0 || !layout || Stop < Start) return std::nullopt;
    bool faultShown = false;
    const TimeProbe probe = RecordProbe(F, *layout, n, faultShown);
    const auto order = RecordTimeOrder(F);
    if (!order->Rises()) {
        std::optional<ClockBack> back;
        auto range = FindInStretches(*order, F, n, Start, Stop, probe, back);
        if (back && note == ClockBackNote::Tell)
            ShowMessage(SurveyClockBackMessage(F.Measure(), F.Path(), back->Before, back->After), MsgType::Warning, MbOk);
        return range;
    }
    const std::int64_t first = LowerBoundEntry(n, Info.FirstTime, Start, probe);
    const std::int64_t last = UpperBoundEntry(n, Info.FirstTime, Stop, probe) - 1;
    if (first >= n || last < first) return std::nullopt;
    return TRecordRange{TRecordSet(first, last), probe(first), probe(last)};
}
