// Intake file operations on stdio and std::filesystem.
#include "survey/intake/temp_file_ops.h"

#include "platform/prog_dirs.h"
#include "survey/text_tables.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {
// Closes the stdio file whenever the holder leaves scope, so AppendFileRange's source is closed on
// every early return; std::unique_ptr never calls its deleter on a null pointer, so a failed fopen
// is fine.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Copies go in 64 KiB blocks: a count of 100000 bytes is read and written as 65536, then 34464.
constexpr std::size_t kCopyBlock = 1 << 16;
}  // namespace

// at() throws std::out_of_range for a measure beyond the TempFileNames table instead of reading
// past it.
std::string TempFileName(int measure) { return DataDir() + std::string(TempFileNames.at(static_cast<std::size_t>(measure))); }

void DeleteTempFiles()
{
    // Runs over every slot up to kMeasureSlots; slots whose table name is empty have no temporary
    // file and are passed over.
    for (int k = 1; k <= kMeasureSlots; ++k) {
        if (TempFileNames[static_cast<std::size_t>(k)].empty()) continue;
        const std::string temp = TempFileName(k);
        if (FileExists(temp)) DeleteFile(temp);
    }
}

bool CreateEmptyFile(const std::string& path)
{
    OutputFile f(path, OutputFile::Mode::Replace);
    return f.Close();
}

bool AppendToFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    OutputFile f(path, OutputFile::Mode::Append);
    const bool written = f.Write(bytes.data(), bytes.size());
    // Close is evaluated first, so the file is closed even when the write failed.
    return f.Close() && written;
}

bool TruncateFile(const std::string& path, std::uint64_t length)
{
    std::error_code ec;
    std::filesystem::resize_file(path, length, ec);
    return !ec;
}

bool AppendFileRange(const std::string& source, std::uint64_t offset, std::uint64_t count,
                     const std::string& destination, const std::function<void(std::uint64_t)>& copied)
{
    FilePtr in(std::fopen(source.c_str(), "rb"));
    OutputFile out(destination, OutputFile::Mode::Append);
    if (!in || !out.IsOpen() || fseeko(in.get(), static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    Bytes block(kCopyBlock);
    while (count > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, block.size()));
        // A short read, a source ending before offset + count, fails; blocks already appended stay
        // in the destination.
        if (std::fread(block.data(), 1, n, in.get()) != n) return false;
        if (!out.Write(block.data(), n)) return false;
        count -= n;
        if (copied) copied(n);
    }
    // On the disk before anything (a temporary file, an old data file) is given up for it.
    return out.Flush(true) && out.Close();
}

bool CopyDataFile(const std::string& source, const std::string& destination)
{
    auto size = FileSize(source);
    // The size is taken before the destination is emptied; an empty source yields an empty
    // destination, since the loop never runs and only the flush is done.
    return size && CreateEmptyFile(destination) && AppendFileRange(source, 0, *size, destination);
}

bool RenameFile(const std::string& from, const std::string& to)
{
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    // The system's error value is noted so that a later failure message can give its reason.
    if (ec) NoteWriteFailure(ec.value());
    return !ec;
}
