// Whether a data file's record times rise, and where they go back (a recorder whose clock was
// set back): found by one look at every stamp of the file and kept for the file as it stands, so
// a file written, appended or cut since is looked at again. A file is first looked at where it
// is accepted (ReadMeasureFileInfo); the record searches (record_search.h) ask here whether a
// binary search over the whole file can be trusted, or one per stretch of rising times.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/date_time.h"
#include "survey/data_file.h"

// Records of rising times (equal times rise): from First to the next stretch's First - 1.
struct TTimeStretch {
    std::int64_t First = 0;
    TDateTime FirstTime = 0;  // of its first record whose stamp decodes
    TDateTime LastTime = 0;   // of its last such record
};

// A file's records as stretches of rising times, in file order: every stretch after the first
// begins at a record earlier than the last decodable one before it. A stamp that does not
// decode is left out of the comparison; its record belongs to the stretch it lies in.
struct TTimeOrder {
    std::vector<TTimeStretch> Stretches;  // one when the times rise; none when no stamp decodes
    bool Rises() const { return Stretches.size() <= 1; }
    // The last record of stretch s of a file of `count` records.
    std::int64_t StretchLast(std::size_t s, std::int64_t count) const
    {
        return s + 1 < Stretches.size() ? Stretches[s + 1].First - 1 : count - 1;
    }
};

// The order of the records of F (all that its header counts), looked at now unless the file is
// as it stood when it was last looked at.
std::shared_ptr<const TTimeOrder> RecordTimeOrder(TDataFile& F);
// The same, always looked at now and not kept.
TTimeOrder LookAtEveryStamp(TDataFile& F);
