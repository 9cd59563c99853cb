// Chunked reading of an interval's records.
#include "analysis/interval_records.h"

#include <algorithm>

namespace {
// 512 << 10 is 524288 bytes. For example, a 64-byte record gives chunks of 8192 records.
constexpr std::int64_t kChunkBytes = 512 << 10;
}

// chunkRecords_ is at least 1 record, even when a record is larger than a chunk or the file
// reports a size of 0.
TIntervalRecords::TIntervalRecords(TDataFile& file, TRecordSet records, std::vector<TRecordColumn> columns,
                                   StampUse stamps, ColumnPrecision precision)
    : file_(file), records_(std::move(records)), columns_(std::move(columns)), stamps_(stamps), precision_(precision),
      chunkRecords_(std::max<std::int64_t>(1, kChunkBytes / std::max<std::int64_t>(file.RecordSize(), 1)))
{
}

bool TIntervalRecords::NextChunk()
{
    // A failure is sticky: once set, every later call returns false without reading.
    if (failed_ || next_ >= records_.Count()) return false;
    const TRecordSet chunkRecords = records_.Slice(next_, chunkRecords_);
    // Faults are reported once by the engine, naming the measure.
    const TRecordWindowData& chunk = reader_.Read(file_, chunkRecords, columns_, false, stamps_, precision_);
    // An incomplete or empty chunk sets failed_, so NextRun returns 0 from then on and Failed()
    // tells failure apart from end.
    if (!chunk.Complete || chunk.Count() == 0) {
        failed_ = true;
        return false;
    }
    next_ += chunkRecords.Count();
    at_ = 0;
    return true;
}

std::size_t TIntervalRecords::NextRunAfterChunk(std::size_t most)
{
    if (failed_ || !NextChunk()) return 0;
    return NextRun(most);
}
