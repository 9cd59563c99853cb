// The look at every stamp of a data file, and the orders kept from it.
#include "survey/record_order.h"

#include "survey/record_window_reader.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

namespace {
// Records read at a time: a few megabytes, or after a stamp that does not decode far fewer,
// growing again, so a file of many bad stamps is not read again a block per bad stamp.
constexpr std::int64_t kMostBytes = std::int64_t(4) << 20;
constexpr std::int64_t kFewestBytes = std::int64_t(16) << 10;
// Records of this size or more have only their stamps read.
constexpr std::uint32_t kStampReadsFrom = 4096;

// Adds a record's time to the order: a time earlier than the one before starts a stretch.
class TStretchBuilder {
public:
    void Add(std::int64_t record, TDateTime t)
    {
        if (!previous_) order_.Stretches.push_back({0, t, t});
        else if (t < *previous_) order_.Stretches.push_back({record, t, t});
        order_.Stretches.back().LastTime = t;
        previous_ = t;
    }
    TTimeOrder Take() { return std::move(order_); }

private:
    TTimeOrder order_;
    std::optional<TDateTime> previous_;
};

// Records read a block at a time, every byte of them: for records not much larger than their
// stamp, a read per record would cost more than the bytes.
TTimeOrder ReadEveryRecord(TDataFile& F)
{
    TStretchBuilder order;
    const auto n = static_cast<std::int64_t>(F.RecordCount());
    const std::int64_t size = std::max<std::int64_t>(F.RecordSize(), 1);
    std::int64_t chunk = std::max<std::int64_t>(1, kMostBytes / size);
    TRecordWindowRefill reader;
    for (std::int64_t at = 0; at < n;) {
        const TRecordWindowData& data = reader.Read(F, TRecordSet(at, std::min(n - 1, at + chunk - 1)), {}, false);
        for (std::size_t i = 0; i < data.Times.size(); ++i) order.Add(at + static_cast<std::int64_t>(i), data.Times[i]);
        at += static_cast<std::int64_t>(data.Read);
        if (data.Complete) {
            chunk = std::min(chunk * 2, std::max<std::int64_t>(1, kMostBytes / size));
            continue;
        }
        // The read stopped at a stamp that does not decode (passed over), or the file ends here.
        Bytes record;
        if (data.ShortFile || at >= n || !F.ReadRecord(F.RecordPosition(at), record)) break;
        ++at;
        chunk = std::max<std::int64_t>(1, kFewestBytes / size);
    }
    return order.Take();
}

// Only each record's stamp read: for large records (a flicker record with its curves holds
// kilobytes), the file's bytes are mostly values no order needs.
TTimeOrder ReadEveryStamp(TDataFile& F, const StampLayout& layout)
{
    TStretchBuilder order;
    const auto n = static_cast<std::int64_t>(F.RecordCount());
    Bytes stamp;
    for (std::int64_t i = 0; i < n; ++i) {
        if (!F.ReadAt(F.RecordPosition(i), layout.bytesNeeded, stamp)) break;  // the file ends here
        if (const auto t = RecordTime(layout, stamp)) order.Add(i, *t);
    }
    return order.Take();
}

}  // namespace

TTimeOrder LookAtEveryStamp(TDataFile& F)
{
    const StampLayout* layout = StampLayoutOf(F.Measure());
    if (layout && F.RecordSize() >= kStampReadsFrom) return ReadEveryStamp(F, *layout);
    return ReadEveryRecord(F);
}

namespace {
// What a kept order was found for: the file, read as one measure, as it stood.
struct TOrderKey {
    std::uint64_t Device, Inode;
    int Measure;
    auto operator<=>(const TOrderKey&) const = default;
};
struct TKeptOrder {
    TFileVersion Version;
    std::uint32_t RecordCount = 0, RecordSize = 0;
    std::shared_ptr<const TTimeOrder> Order;
    std::uint64_t LastUse = 0;
};
// A few dozen files: a survey's data files and those of the surveys opened before it.
constexpr std::size_t kKeptFiles = 64;

class TKeptOrders {
public:
    std::shared_ptr<const TTimeOrder> Find(const TOrderKey& key, const TFileVersion& version, const TDataFile& F)
    {
        std::lock_guard lock(mutex_);
        const auto it = kept_.find(key);
        if (it == kept_.end() || !(it->second.Version == version) || it->second.RecordCount != F.RecordCount() ||
            it->second.RecordSize != F.RecordSize())
            return nullptr;
        it->second.LastUse = ++uses_;
        return it->second.Order;
    }
    void Keep(const TOrderKey& key, const TFileVersion& version, const TDataFile& F, std::shared_ptr<const TTimeOrder> order)
    {
        std::lock_guard lock(mutex_);
        if (kept_.size() >= kKeptFiles && !kept_.contains(key)) {
            const auto oldest = std::min_element(kept_.begin(), kept_.end(), [](const auto& a, const auto& b) {
                return a.second.LastUse < b.second.LastUse;
            });
            kept_.erase(oldest);
        }
        kept_[key] = {version, F.RecordCount(), F.RecordSize(), std::move(order), ++uses_};
    }

private:
    std::mutex mutex_;
    std::map<TOrderKey, TKeptOrder> kept_;
    std::uint64_t uses_ = 0;
};

TKeptOrders& KeptOrders()
{
    static TKeptOrders kept;
    return kept;
}
}  // namespace

std::shared_ptr<const TTimeOrder> RecordTimeOrder(TDataFile& F)
{
    const std::optional<TFileVersion> version = F.Version();
    if (!version) return std::make_shared<const TTimeOrder>(LookAtEveryStamp(F));
    const TOrderKey key{version->Device, version->Inode, F.Measure()};
    if (auto kept = KeptOrders().Find(key, *version, F)) return kept;
    auto order = std::make_shared<const TTimeOrder>(LookAtEveryStamp(F));
    KeptOrders().Keep(key, *version, F, order);
    return order;
}
