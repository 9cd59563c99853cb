// The records a reader takes, as runs of consecutive records in file order: the records of an
// interval are one run in a file whose times rise, and in a file whose clock was set back one
// run for each stretch of rising times that meets the interval. The interval search gives them
// (record_search.h) and every record reader takes them whole or a slice at a time.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Records First..Last (indexes, inclusive); empty when Last < First.
struct TRecordRun {
    std::int64_t First = 0;
    std::int64_t Last = -1;
    std::int64_t Count() const { return Last >= First ? Last - First + 1 : 0; }
    bool operator==(const TRecordRun&) const = default;
};

class TRecordSet {
public:
    TRecordSet() = default;
    // One run; no record when last < first.
    TRecordSet(std::int64_t first, std::int64_t last);
    // Runs in file order that do not overlap: empty runs are dropped and runs that meet joined.
    explicit TRecordSet(const std::vector<TRecordRun>& runs);

    std::span<const TRecordRun> Runs() const { return runs_; }
    std::int64_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // The first and last records in file order (0 and -1 when empty).
    std::int64_t First() const { return runs_.empty() ? 0 : runs_.front().First; }
    std::int64_t Last() const { return runs_.empty() ? -1 : runs_.back().Last; }
    // Every record from First() to Last(), with none between left out.
    bool Contiguous() const { return runs_.size() <= 1; }
    // The record at `position` (0 to Count() - 1) of the set, counted in file order.
    std::int64_t IndexAt(std::int64_t position) const;
    // The records at positions [from, from + count) of the set (what of them the set holds).
    TRecordSet Slice(std::int64_t from, std::int64_t count) const;
    bool operator==(const TRecordSet& other) const { return runs_ == other.runs_; }

private:
    void Add(const TRecordRun& run);
    // The run that holds `position` (below Count()).
    std::size_t RunAt(std::int64_t position) const;

    std::vector<TRecordRun> runs_;
    std::vector<std::int64_t> starts_;  // the position of each run's first record
    std::int64_t count_ = 0;
};
