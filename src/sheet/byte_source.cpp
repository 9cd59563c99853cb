// Windowed reading of workbook bytes.
#include "sheet/byte_source.h"

#include <algorithm>

std::span<const std::uint8_t> WindowedSource::Bytes(std::size_t offset, std::size_t count)
{
    if (!Holds(offset, count) || failed_) return {};
    // When the requested bytes lie outside the current window, it is refilled from `offset`. It
    // holds at least kWindow bytes but is cut at the source's end. For example, with size_
    // 1,000,000, offset 900,000 and count 16, it holds min(max(16, 262144), 100,000) = 100,000
    // bytes.
    if (offset < start_ || offset + count > start_ + window_.size()) {
        window_.resize(std::min(std::max(count, kWindow), size_ - offset));
        start_ = offset;
        if (!Fetch(offset, window_)) {
            // The failure sticks: every later Bytes or Read call returns empty or false at once,
            // without fetching.
            failed_ = true;
            window_.clear();
            return {};
        }
    }
    return std::span<const std::uint8_t>(window_).subspan(offset - start_, count);
}

bool ByteSource::Read(std::size_t offset, std::span<std::uint8_t> out)
{
    const auto bytes = Bytes(offset, out.size());
    if (bytes.size() != out.size()) return false;
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return true;
}

bool WindowedSource::Read(std::size_t offset, std::span<std::uint8_t> out)
{
    if (!Holds(offset, out.size()) || failed_) return false;
    // Fetches straight into `out`, leaving the window and start_ as they were.
    if (Fetch(offset, out)) return true;
    failed_ = true;
    return false;
}

bool FileSource::Open(const std::string& path)
{
    if (!file_.Open(path)) return false;
    size_ = static_cast<std::size_t>(file_.Size());
    return true;
}
