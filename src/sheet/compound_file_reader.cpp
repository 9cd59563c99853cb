// Defensive compound-file reader: header, DIFAT, FAT, directory, mini FAT and mini stream.
#include "sheet/compound_file_reader.h"

#include "platform/file_io.h"
#include "platform/little_endian.h"
#include "sheet/compound_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
using namespace compound_file;

bool Damaged(std::string& error, const std::string& what)
{
    error = "The workbook is damaged (" + what + ").";
    return false;
}

// A stream held whole: one below the mini-stream cutoff.
class HeldStream : public ByteSource {
public:
    explicit HeldStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) { size_ = bytes_.size(); }
    std::span<const std::uint8_t> Bytes(std::size_t offset, std::size_t count) override
    {
        return Holds(offset, count) ? std::span<const std::uint8_t>(bytes_).subspan(offset, count) : std::span<const std::uint8_t>();
    }

private:
    std::vector<std::uint8_t> bytes_;
};

// A stream in the file's sectors, read from them a window at a time.
class SectorStream : public WindowedSource {
public:
    SectorStream(ByteSource& file, std::vector<std::uint32_t> chain, std::size_t sectorSize, std::size_t size)
        : file_(file), chain_(std::move(chain)), sectorSize_(sectorSize)
    {
        size_ = size;
    }

private:
    // Each run of sectors that follow one another in the file is read at once, past the file's
    // own window: a chain lying backwards would move that window for every sector.
    bool Fetch(std::size_t offset, std::span<std::uint8_t> out) override
    {
        for (std::size_t done = 0; done < out.size();) {
            const std::size_t at = offset + done, within = at % sectorSize_;
            std::size_t last = at / sectorSize_, count = std::min(sectorSize_ - within, out.size() - done);
            for (; done + count < out.size() && chain_[last + 1] == chain_[last] + 1; ++last)
                count += std::min(sectorSize_, out.size() - done - count);
            if (!file_.Read((std::size_t{chain_[at / sectorSize_]} + 1) * sectorSize_ + within, out.subspan(done, count)))
                return false;
            done += count;
        }
        return true;
    }

    ByteSource& file_;
    std::vector<std::uint32_t> chain_;
    std::size_t sectorSize_;
};
}  // namespace

bool IsCompoundFile(std::span<const std::uint8_t> file)
{
    return file.size() >= sizeof kSignature && std::memcmp(file.data(), kSignature, sizeof kSignature) == 0;
}

std::span<const std::uint8_t> CompoundFileReader::SectorBytes(std::uint32_t sector) const
{
    sector_.resize(sectorSize_);
    if (!file_->Read((static_cast<std::size_t>(sector) + 1) * sectorSize_, sector_)) return {};
    return sector_;
}

bool CompoundFileReader::Chain(const std::vector<std::uint32_t>& fat, std::uint32_t start, std::size_t limit,
                               std::size_t sectorCount, std::vector<std::uint32_t>& out, std::string& error) const
{
    out.clear();
    std::vector<bool> seen(sectorCount, false);
    for (std::uint32_t s = start; s != kEndOfChain;) {
        if (s >= sectorCount || s >= fat.size()) return Damaged(error, "a sector chain leaves the file");
        if (seen[s]) return Damaged(error, "a sector chain loops");
        if (out.size() >= limit) return Damaged(error, "a sector chain is longer than its stream");
        seen[s] = true;
        out.push_back(s);
        s = fat[s];
    }
    return true;
}

bool CompoundFileReader::Open(ByteSource& file, std::string& error)
{
    file_ = &file;
    const auto head = file.Bytes(0, kHeaderSize);
    if (head.empty() || !IsCompoundFile(head)) return Damaged(error, "no compound-file header");
    FieldView header(head);
    const std::uint16_t byteOrder = header.U16(0x1C);
    const std::uint16_t sectorShift = header.U16(0x1E);
    const std::uint16_t miniShift = header.U16(0x20);
    if (byteOrder != 0xFFFE || (sectorShift != 9 && sectorShift != 12) || miniShift != 6)
        return Damaged(error, "unknown sector sizes");
    // The one cutoff there is: a larger one would send a stream of any size down the mini
    // stream's road, gathered 64 bytes at a time.
    if (header.U32(0x38) != kMiniStreamCutoff) return Damaged(error, "an unknown mini-stream cutoff");
    sectorSize_ = std::size_t{1} << sectorShift;
    if (file.Size() < sectorSize_) return Damaged(error, "the file is shorter than its header");
    // A writer may leave out the padding of the file's last sector: a stream may end in it, but
    // the tables, read a whole sector at a time, lie in whole sectors.
    wholeSectors_ = (file.Size() - sectorSize_) / sectorSize_;
    sectorCount_ = (file.Size() - sectorSize_ + sectorSize_ - 1) / sectorSize_;
    const std::uint32_t fatCount = header.U32(0x2C);
    const std::uint32_t firstDirectory = header.U32(0x30);
    const std::uint32_t firstMiniFat = header.U32(0x3C);
    const std::uint32_t miniFatCount = header.U32(0x40);
    const std::uint32_t firstDifat = header.U32(0x44);
    const std::uint32_t difatCount = header.U32(0x48);
    // The FAT, the DIFAT, the directory and the mini FAT each lie in sectors of their own, so that
    // together they fit in the file: each is read whole, and tables that claimed the same sectors
    // took several times the file's size before it was refused. The directory is counted once its
    // chain is known.
    const std::size_t tableSectors = std::size_t{fatCount} + difatCount + miniFatCount;
    if (!header.Ok() || tableSectors > wholeSectors_) return Damaged(error, "sector counts beyond the file");

    // The FAT's own sectors: 109 in the header, the rest in the DIFAT chain.
    std::vector<std::uint32_t> fatSectors;
    for (std::size_t i = 0; i < kHeaderDifatEntries && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(header.U32(kHeaderDifatOffset + 4 * i));
    const std::size_t perSector = sectorSize_ / 4;
    std::vector<bool> seenDifat(wholeSectors_, false);
    for (std::uint32_t d = firstDifat; fatSectors.size() < fatCount;) {
        if (d >= wholeSectors_ || seenDifat[d]) return Damaged(error, "a broken DIFAT chain");
        seenDifat[d] = true;
        ByteReader difat(SectorBytes(d));
        for (std::size_t k = 0; k + 1 < perSector && fatSectors.size() < fatCount; ++k) fatSectors.push_back(difat.U32());
        difat.Seek(sectorSize_ - 4);
        d = difat.U32();
    }
    fat_.clear();
    fat_.reserve(fatSectors.size() * perSector);
    for (std::uint32_t s : fatSectors) {
        if (s >= wholeSectors_) return Damaged(error, "a FAT sector beyond the file");
        ByteReader in(SectorBytes(s));
        for (std::size_t k = 0; k < perSector; ++k) fat_.push_back(in.U32());
    }

    std::vector<std::uint32_t> chain;
    if (!Chain(fat_, firstDirectory, wholeSectors_, wholeSectors_, chain, error)) return false;
    if (chain.size() > wholeSectors_ - tableSectors) return Damaged(error, "sector counts beyond the file");
    entries_.clear();
    entries_.reserve(chain.size() * (sectorSize_ / kDirectoryEntrySize));
    for (std::uint32_t s : chain) {
        std::span<const std::uint8_t> bytes = SectorBytes(s);
        for (std::size_t at = 0; at + kDirectoryEntrySize <= bytes.size(); at += kDirectoryEntrySize) {
            FieldView in(bytes.subspan(at, kDirectoryEntrySize));
            Entry e;
            std::uint16_t nameBytes = in.U16(0x40);
            e.type = in.U8(0x42);
            e.start = in.U32(0x74);
            const std::uint32_t sizeLow = in.U32(0x78);
            const std::uint32_t sizeHigh = in.U32(0x7C);
            e.size = sectorShift == 9 ? sizeLow : (std::uint64_t{sizeHigh} << 32 | sizeLow);
            // The name is UTF-16 with its terminating zero counted; only ASCII names are looked up.
            if (nameBytes > 64 || nameBytes % 2 != 0) nameBytes = 0;
            for (std::size_t k = 0; k + 2 < nameBytes; k += 2) {
                const std::uint16_t ch = in.U16(k);
                e.name += ch < 0x80 ? static_cast<char>(ch) : '?';
            }
            entries_.push_back(std::move(e));
        }
    }
    if (entries_.empty() || entries_[0].type != kTypeRoot) return Damaged(error, "no root directory entry");

    // The mini FAT in its own chain; the mini stream, in the root entry's chain, is read only for
    // a stream that lies in it.
    miniFat_.clear();
    if (miniFatCount > 0) {
        if (!Chain(fat_, firstMiniFat, miniFatCount, wholeSectors_, chain, error)) return false;
        miniFat_.reserve(chain.size() * perSector);
        for (std::uint32_t s : chain) {
            ByteReader in(SectorBytes(s));
            for (std::size_t k = 0; k < perSector; ++k) miniFat_.push_back(in.U32());
        }
    }
    if (file.Failed()) return Damaged(error, "the file cannot be read");
    return true;
}

const CompoundFileReader::Entry* CompoundFileReader::Find(const std::string& name) const
{
    for (std::size_t i = 1; i < entries_.size(); ++i)
        if (entries_[i].type == kTypeStream && EqualNoCase(entries_[i].name, name)) return &entries_[i];
    return nullptr;
}

bool CompoundFileReader::HasStream(const std::string& name) const { return Find(name) != nullptr; }

std::unique_ptr<ByteSource> CompoundFileReader::ReadMiniStream(const Entry& e, std::string& error) const
{
    constexpr std::size_t kMiniSector = 64;
    const Entry& root = entries_[0];
    if (root.size > file_->Size()) {
        Damaged(error, "the mini stream is larger than the file");
        return nullptr;
    }
    const auto miniSize = static_cast<std::size_t>(root.size);
    const std::size_t size = static_cast<std::size_t>(e.size);
    std::vector<std::uint32_t> rootChain, chain;
    if (!Chain(fat_, root.start, (miniSize + sectorSize_ - 1) / sectorSize_, sectorCount_, rootChain, error)) return nullptr;
    const std::size_t units = (size + kMiniSector - 1) / kMiniSector;
    if (size > 0 && !Chain(miniFat_, e.start, units, miniSize / kMiniSector, chain, error)) return nullptr;
    if (chain.size() < units) {
        Damaged(error, "a stream is cut short");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t k = 0; k < units; ++k) {
        // A mini sector lies whole in one sector of the mini stream's chain; of the stream's last
        // one only the stream's bytes are read, as the file may end after them.
        const std::size_t at = std::size_t{chain[k]} * kMiniSector;
        const std::size_t count = std::min(kMiniSector, size - k * kMiniSector);
        if (at / sectorSize_ >= rootChain.size() ||
            !file_->Read((std::size_t{rootChain[at / sectorSize_]} + 1) * sectorSize_ + at % sectorSize_,
                         std::span(bytes).subspan(k * kMiniSector, count))) {
            Damaged(error, "the mini stream is cut short");
            return nullptr;
        }
    }
    return std::make_unique<HeldStream>(std::move(bytes));
}

std::unique_ptr<ByteSource> CompoundFileReader::ReadStream(const std::string& name, std::string& error) const
{
    const Entry* e = Find(name);
    if (!e) {
        error = "The workbook has no " + name + " stream.";
        return nullptr;
    }
    if (e->size > file_->Size()) {
        Damaged(error, "a stream is larger than the file");
        return nullptr;
    }
    if (e->size < kMiniStreamCutoff) return ReadMiniStream(*e, error);
    const auto size = static_cast<std::size_t>(e->size);
    const std::size_t units = (size + sectorSize_ - 1) / sectorSize_;
    std::vector<std::uint32_t> chain;
    if (!Chain(fat_, e->start, units, sectorCount_, chain, error)) return nullptr;
    if (chain.size() < units) {
        Damaged(error, "a stream is cut short");
        return nullptr;
    }
    // Only the stream's last sector may be the file's last one cut short, and then the stream's
    // bytes in it lie in the file.
    for (std::size_t k = 0; k < units; ++k) {
        const std::size_t bytes = k + 1 < units ? sectorSize_ : size - k * sectorSize_;
        if (chain[k] >= wholeSectors_ && (std::size_t{chain[k]} + 1) * sectorSize_ + bytes > file_->Size()) {
            Damaged(error, "a sector chain leaves the file");
            return nullptr;
        }
    }
    return std::make_unique<SectorStream>(*file_, std::move(chain), sectorSize_, size);
}
