// Reads a named stream out of an OLE2 compound file, trusting nothing in it: the sector size,
// every FAT, DIFAT, mini-FAT and directory chain, and every stream size are checked against the
// file, and a chain that loops or runs out is a damaged file. The file is read through a byte
// source, and a stream is handed out as a source of its own that reads its sectors when they are
// wanted: neither the file nor the stream is held whole.
#pragma once

#include "sheet/byte_source.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

bool IsCompoundFile(std::span<const std::uint8_t> file);

class CompoundFileReader {
public:
    // Reads the header, the FAT and the directory of `file`, which must outlive the reader and
    // the streams it hands out; false with `error` for a damaged file.
    bool Open(ByteSource& file, std::string& error);
    bool HasStream(const std::string& name) const;  // names compare without regard to case
    // The stream's bytes, or nothing with `error`.
    std::unique_ptr<ByteSource> ReadStream(const std::string& name, std::string& error) const;

private:
    struct Entry {
        std::string name;
        std::uint8_t type = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };
    // Follows a chain through `fat` from `start`; at most `limit` links.
    bool Chain(const std::vector<std::uint32_t>& fat, std::uint32_t start, std::size_t limit, std::size_t sectorCount,
               std::vector<std::uint32_t>& out, std::string& error) const;
    // A sector's bytes, read past the file's window (the FAT and directory sectors may lie
    // anywhere), valid until the next call; empty when they cannot be read.
    std::span<const std::uint8_t> SectorBytes(std::uint32_t sector) const;
    // A stream below the mini-stream cutoff, gathered from the mini stream's sectors.
    std::unique_ptr<ByteSource> ReadMiniStream(const Entry& e, std::string& error) const;
    const Entry* Find(const std::string& name) const;

    ByteSource* file_ = nullptr;
    std::size_t sectorSize_ = 512;
    std::size_t sectorCount_ = 0;   // the file's sectors, its last one possibly cut short
    std::size_t wholeSectors_ = 0;  // those lying whole in the file
    mutable std::vector<std::uint8_t> sector_;  // the sector SectorBytes read last
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFat_;
    std::vector<Entry> entries_;
};
