// Ranged reads by position (pread): no seek, no buffer of the library's in between.
#include "survey/binary_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// Takes the other object's descriptor and leaves it at -1, so the moved-from object's destructor
// closes nothing. The size is copied as well.
BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), size_(other.size_)
{
}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept
{
    if (this != &other) {
        // Closes this object's own descriptor before it takes the other's, so that descriptor is
        // not left open with nothing holding it.
        Close();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        size_ = other.size_;
    }
    return *this;
}

bool BinaryFile::Open(const std::string& path)
{
    Close();
    // The size is read by path before the file is opened. When no size can be had, nothing is
    // opened and false is returned.
    auto size = FileSize(path);
    if (!size) return false;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return false;
    // The path and size change only after a successful open. On a failed open, fd_ is left at -1
    // by the Close above.
    path_ = path;
    size_ = *size;
    return true;
}

std::optional<TFileVersion> BinaryFile::Version() const
{
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
    // Each timestamp becomes a single nanosecond count: 5 s and 250 ns give 5000000250.
    constexpr std::int64_t kNs = 1000000000;
    return TFileVersion{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                        static_cast<std::uint64_t>(st.st_size), st.st_mtim.tv_sec * kNs + st.st_mtim.tv_nsec,
                        st.st_ctim.tv_sec * kNs + st.st_ctim.tv_nsec};
}

void BinaryFile::Close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::optional<std::size_t> BinaryFile::ReadUpTo(std::uint64_t offset, std::span<std::uint8_t> out)
{
    if (fd_ < 0) return std::nullopt;
    std::size_t done = 0;
    while (done < out.size()) {
        // Each call names its own position, so the descriptor's shared offset is neither used nor
        // moved. The loop keeps asking for the rest until the span is full.
        const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        // A call cut off by a signal is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;  // the file's end
        done += static_cast<std::size_t>(n);
    }
    return done;
}

bool BinaryFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out)
{
    // The range is checked against the size seen at Open. For example, with size 100 and offset
    // 90, a 20-byte read fails because 20 > 10. Offset is checked first so that size_ - offset
    // cannot wrap.
    if (fd_ < 0 || offset > size_ || out.size() > size_ - offset) return false;
    if (out.empty()) return true;
    const std::optional<std::size_t> read = ReadUpTo(offset, out);
    // A short read, from a file cut since it was opened, counts as a failure.
    return read && *read == out.size();
}

bool BinaryFile::ReadAt(std::uint64_t offset, std::size_t count, Bytes& out)
{
    out.resize(count);
    if (ReadAt(offset, std::span<std::uint8_t>(out))) return true;
    // On failure the buffer is emptied, so the caller never keeps zeros or a partly read range.
    out.clear();
    return false;
}
