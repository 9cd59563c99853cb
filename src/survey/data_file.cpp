// Checked opening and block reading of fixed-record data files.
#include "survey/data_file.h"

#include <algorithm>

std::optional<TDataFileHeader> ReadDataFileHeader(BinaryFile& F, std::uint64_t at)
{
    Bytes head;
    // A file holding fewer than the header's bytes at `at` fails the exact read, and that gives
    // nothing.
    if (!F.ReadAt(at, kDataFileHeaderSize, head)) return std::nullopt;
    return LoadDataFileHeader(head);
}

// Open refuses any fault, while Reopen below also keeps a file cut short.
DataFileFault TDataFile::Open(const std::string& path, int measure) { return OpenChecked(path, measure, false); }

DataFileFault TDataFile::Reopen(const std::string& path, int measure) { return OpenChecked(path, measure, true); }

DataFileFault TDataFile::OpenChecked(const std::string& path, int measure, bool acceptCutShort)
{
    // Closing first means any failure below leaves the object closed. measure_ and header_ still
    // take the new values.
    Close();
    measure_ = measure;
    // The file opens into a local and is moved into file_ only once accepted. A refused file
    // closes when the local goes out of scope.
    BinaryFile file;
    const auto header = file.Open(path) ? ReadDataFileHeader(file) : std::nullopt;
    if (!header) return DataFileFault::Unreadable;
    header_ = *header;
    DataFileFault fault = CheckDataFileHeader(header_, file.Size(), MinimumRecordSize(measure));
    // The end of its records is the last thing the check looks at but one.
    if (fault == DataFileFault::BeyondFile && header_.RecordSize() < MinimumRecordSize(measure))
        fault = DataFileFault::RecordTooSmall;
    // The file is kept on None, or on BeyondFile when reopening. In that case BeyondFile is still
    // returned with the file open.
    if (fault != DataFileFault::None && !(acceptCutShort && fault == DataFileFault::BeyondFile)) return fault;
    recordSize_ = header_.RecordSize();
    file_ = std::move(file);
    return fault;
}

std::uint64_t TDataFile::RecordPosition(std::int64_t index) const
{
    // With the 8-byte header and 40-byte records, record 3 starts at 8 + 3 × 40 = 128.
    return kDataFileHeaderSize + static_cast<std::uint64_t>(index) * recordSize_;
}

std::int64_t TDataFile::RecordIndex(std::uint64_t position) const
{
    // recordSize_ is 0 until a file is accepted, and this guard keeps the divisions below from
    // dividing by zero.
    if (recordSize_ == 0 || position < kDataFileHeaderSize) return -1;
    const std::uint64_t rel = position - kDataFileHeaderSize;
    // With 40-byte records, position 128 gives rel 120, which is index 3 when the count exceeds 3.
    // Position 130 gives rel 122, which is not a record start, so -1.
    if (rel % recordSize_ != 0 || rel / recordSize_ >= header_.RecordCount) return -1;
    return static_cast<std::int64_t>(rel / recordSize_);
}

bool TDataFile::ReadAt(std::uint64_t position, std::size_t count, Bytes& out)
{
    // Only the records: never the header, never past the end offset.
    if (position < kDataFileHeaderSize || position > header_.EndOffset || count > header_.EndOffset - position) {
        out.clear();
        return false;
    }
    // The check above keeps reads inside the header's EndOffset. Comparing count with the room
    // left, not position + count with the end, avoids overflow.
    return file_.ReadAt(position, count, out);
}

bool TDataFile::ReadRecord(std::uint64_t position, Bytes& out)
{
    if (RecordIndex(position) < 0) {
        out.clear();
        return false;
    }
    return ReadAt(position, recordSize_, out);
}

bool TDataFile::ReadRecords(std::int64_t first, std::int64_t count, Bytes& out)
{
    // first + count may equal the count, so a range that ends at the last record is accepted.
    if (first < 0 || count < 0 || first + count > static_cast<std::int64_t>(header_.RecordCount)) {
        out.clear();
        return false;
    }
    return ReadAt(RecordPosition(first), static_cast<std::size_t>(count) * recordSize_, out);
}

std::optional<std::int64_t> TDataFile::ReadWholeRecords(std::int64_t first, std::int64_t count, std::span<std::uint8_t> room)
{
    if (first < 0 || count < 0 || first + count > static_cast<std::int64_t>(header_.RecordCount) ||
        room.size() < static_cast<std::uint64_t>(count) * recordSize_)
        return std::nullopt;
    // Only the first count × size bytes of room are read into. A file cut short returns fewer
    // bytes.
    const std::optional<std::size_t> bytes =
        file_.ReadUpTo(RecordPosition(first), room.first(static_cast<std::size_t>(count) * recordSize_));
    if (!bytes) return std::nullopt;
    // A part record is dropped by integer division: 100 bytes of 40-byte records count as 2.
    return static_cast<std::int64_t>(*bytes / recordSize_);
}

// Records per block is blockBytes divided by the record size, at least 1. A record size of 0 is
// taken as 1. For example, 1 MiB with 40-byte records gives 26214.
RecordBlockReader::RecordBlockReader(TDataFile& file, TRecordSet records, std::size_t blockBytes)
    : file_(file), records_(std::move(records)),
      recordsPerBlock_(std::max<std::int64_t>(1, static_cast<std::int64_t>(blockBytes / std::max<std::uint32_t>(file.RecordSize(), 1))))
{
    // With an empty set, next_ 0 stays past last_ -1, so the first Next ends the walk at once.
    if (!records_.Empty()) {
        next_ = records_.Runs()[0].First;
        last_ = records_.Runs()[0].Last;
    }
}

// The bounds are clamped to the file's records (from 0 to the count minus 1) before the set is
// built.
RecordBlockReader::RecordBlockReader(TDataFile& file, std::int64_t first, std::int64_t last, std::size_t blockBytes)
    : RecordBlockReader(file,
                        TRecordSet(std::max<std::int64_t>(first, 0),
                                   std::min<std::int64_t>(last, static_cast<std::int64_t>(file.RecordCount()) - 1)),
                        blockBytes)
{
}

std::span<const std::uint8_t> RecordBlockReader::NextBlock()
{
    // When one run is spent, the walk moves to the next run in order. After a failure it never
    // does.
    if (!failed_ && next_ > last_ && run_ + 1 < records_.Runs().size()) {
        ++run_;
        next_ = records_.Runs()[run_].First;
        last_ = records_.Runs()[run_].Last;
    }
    if (failed_ || next_ > last_) return {};
    blockFirst_ = next_;
    // A block never crosses the end of its run. With 30000 records left and 26214 per block, the
    // blocks hold 26214 and then 3786 records.
    const std::int64_t wanted = std::min(recordsPerBlock_, last_ - next_ + 1);
    block_.resize(static_cast<std::size_t>(wanted) * file_.RecordSize());
    // A read error counts as no records read.
    blockCount_ = file_.ReadWholeRecords(blockFirst_, wanted, block_).value_or(0);
    // A short block ends the walk after its records.
    failed_ = blockCount_ < wanted;
    // With nothing read, the walk ends here. Any records read before a short count are still
    // handed out one by one through Next.
    if (blockCount_ == 0) return {};
    return RecordInBlock();
}
