// The bytes of a workbook file or of a stream inside it, as the readers take them: from memory,
// or from a file a window at a time, so that a workbook of hundreds of megabytes is never held
// whole while its cells are read.
#pragma once

#include "survey/binary_file.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class ByteSource {
public:
    virtual ~ByteSource() = default;
    std::size_t Size() const { return size_; }
    // The `count` bytes at `offset`, valid until the next call; empty when they do not all lie in
    // the source, or when they could not be read (then Failed() tells so).
    virtual std::span<const std::uint8_t> Bytes(std::size_t offset, std::size_t count) = 0;
    // Copies the bytes at `offset` into `out`, past any window: for bytes read once, such as the
    // sectors of a stream, which may lie anywhere in the file. False when they do not all lie in
    // the source, or when they could not be read (then Failed() tells so).
    virtual bool Read(std::size_t offset, std::span<std::uint8_t> out);
    bool Failed() const { return failed_; }

protected:
    bool Holds(std::size_t offset, std::size_t count) const { return offset <= size_ && count <= size_ - offset; }
    std::size_t size_ = 0;
    bool failed_ = false;
};

// Bytes in memory, held by the caller.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) { size_ = bytes.size(); }
    std::span<const std::uint8_t> Bytes(std::size_t offset, std::size_t count) override
    {
        return Holds(offset, count) ? bytes_.subspan(offset, count) : std::span<const std::uint8_t>();
    }

private:
    std::span<const std::uint8_t> bytes_;
};

// Bytes fetched a window at a time: a record read moves the window only when it lies outside.
class WindowedSource : public ByteSource {
public:
    std::span<const std::uint8_t> Bytes(std::size_t offset, std::size_t count) final;
    bool Read(std::size_t offset, std::span<std::uint8_t> out) final;

protected:
    // Fills `out` with the bytes from `offset` on (all of which lie in the source).
    virtual bool Fetch(std::size_t offset, std::span<std::uint8_t> out) = 0;

private:
    static constexpr std::size_t kWindow = 256 * 1024;
    std::vector<std::uint8_t> window_;
    std::size_t start_ = 0;
};

// A file, read a window at a time.
class FileSource : public WindowedSource {
public:
    // False when the file cannot be opened.
    bool Open(const std::string& path);

private:
    bool Fetch(std::size_t offset, std::span<std::uint8_t> out) override { return file_.ReadAt(offset, out); }
    BinaryFile file_;
};
