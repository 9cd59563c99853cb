// Runs of records in file order.
#include "survey/record_set.h"

#include <algorithm>

TRecordSet::TRecordSet(std::int64_t first, std::int64_t last) { Add({first, last}); }

TRecordSet::TRecordSet(const std::vector<TRecordRun>& runs)
{
    for (const TRecordRun& run : runs) Add(run);
}

// Joins a run that begins right after the last one, so starts_ gains an entry only for a new run:
// {0,4} then {5,9} become one run {0,9} with count_ 10.
void TRecordSet::Add(const TRecordRun& run)
{
    if (run.Count() == 0) return;
    if (!runs_.empty() && runs_.back().Last + 1 == run.First) {
        runs_.back().Last = run.Last;
    } else {
        runs_.push_back(run);
        starts_.push_back(count_);
    }
    count_ += run.Count();
}

std::size_t TRecordSet::RunAt(std::int64_t position) const
{
    // The first start above position, less one, is the run holding it: with starts_ {0,5},
    // position 5 gives upper_bound index 2, so run 1.
    return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), position) - starts_.begin()) - 1;
}

std::int64_t TRecordSet::IndexAt(std::int64_t position) const
{
    const std::size_t r = RunAt(position);
    return runs_[r].First + (position - starts_[r]);
}

TRecordSet TRecordSet::Slice(std::int64_t from, std::int64_t count) const
{
    TRecordSet slice;
    from = std::max<std::int64_t>(from, 0);
    std::int64_t left = std::min(count, count_ - from);
    if (left <= 0) return slice;
    for (std::size_t r = RunAt(from); left > 0; ++r) {
        // Only the first run of the slice starts partway into its run; for later runs from -
        // starts_[r] is negative, so they start at their First.
        const std::int64_t first = runs_[r].First + std::max<std::int64_t>(from - starts_[r], 0);
        const std::int64_t last = std::min(runs_[r].Last, first + left - 1);
        slice.Add({first, last});
        left -= last - first + 1;
    }
    return slice;
}
