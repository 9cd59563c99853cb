// Checked fill of a measure's file descriptor, fixed-record and samples files alike.
#include "survey/measure_file_info.h"

#include "platform/file_io.h"
#include "platform/little_endian.h"
#include "platform/messages.h"
#include "survey/data_file.h"
#include "survey/event_texts.h"
#include "survey/record_order.h"
#include "survey/samples_file.h"
#include "survey/text_tables.h"

#include <algorithm>
#include <optional>
#include <span>

namespace {
// Where the first record keeps the nominal and rate fields; an absent one stays 0.
struct HeadFields {
    // An offset into the first record; nullopt means the measure's record has no such field.
    std::optional<std::size_t> nominalAt;
    std::optional<std::size_t> rateAt;
};

// Events keep their threshold where other measures keep the nominal, and have no rate; every
// measure not named here reads the trend head's offsets.
HeadFields HeadFieldsOf(int measure)
{
    switch (measure) {
    case MeasureFlicker: return {FlickerHead::Nominal, FlickerHead::Period};
    case MeasureEvents: return {EventField::Threshold, std::nullopt};
    case MeasureCurrentHarmonics: return {std::nullopt, CurrentHarmonicsHead::Period};
    case MeasureEnergy: return {std::nullopt, EnergyField::Period};
    default: return {TrendHead::Nominal, TrendHead::Period};
    }
}

// Nominal (raw bytes) and rate (signed 16-bit) from the first record; false when the record
// lacks them.
bool ReadHeadFields(const Bytes& first, int measure, TMeasureFileInfo& info)
{
    const HeadFields fields = HeadFieldsOf(measure);
    FieldView head(first);
    // Cleared first, so a measure without a nominal field leaves all its bytes zero.
    info.Nominal = {};
    if (fields.nominalAt) {
        const auto nominal = head.Bytes(*fields.nominalAt, info.Nominal.size());
        std::copy(nominal.begin(), nominal.end(), info.Nominal.begin());
    }
    info.Rate = fields.rateAt ? head.I16(*fields.rateAt) : 0;
    return head.Ok();
}

std::string Number(std::uint64_t n) { return std::to_string(n); }

// A record's time from `decode`, or nothing with the reason and the stamp's fault.
template <typename Decode>
std::optional<TDateTime> TimeOrReason(Decode decode, const char* which, TMeasureFileFault& fault)
{
    // The decoder stores its stamp fault in fault.Stamp; only InvalidTime is called a time fault,
    // any other is reported as the date, e.g. "its first record's date does not decode".
    const std::optional<TDateTime> t = decode(&fault.Stamp);
    if (!t)
        fault.Reason = std::string("its ") + which + " record's " +
                       (fault.Stamp == StampFault::InvalidTime ? "time" : "date") + " does not decode";
    return t;
}

// What the header check of a fixed-record file found.
std::string HeaderReason(DataFileFault fault, const TDataFileHeader& header, const std::string& path, int measure)
{
    // Read once for the messages that quote it; when the size cannot be had, Unreadable falls back
    // to the plain message and BeyondFile quotes 0 bytes.
    const std::optional<std::uint64_t> size = FileSize(path);
    switch (fault) {
    case DataFileFault::Unreadable:
        if (size && *size < kDataFileHeaderSize)
            return "it holds " + Number(*size) + " bytes, fewer than its " + Number(kDataFileHeaderSize) + "-byte header";
        return "it cannot be read";
    case DataFileFault::NoRecords: return "its header counts no records";
    case DataFileFault::Inconsistent:
        return "its end offset " + Number(header.EndOffset) + " does not end " + Number(header.RecordCount) +
               " whole records after its " + Number(kDataFileHeaderSize) + "-byte header";
    case DataFileFault::BeyondFile:
        return "its end offset " + Number(header.EndOffset) + " lies beyond its " + Number(size.value_or(0)) + " bytes";
    case DataFileFault::RecordTooSmall:
        return "its records of " + Number(header.RecordSize()) + " bytes are shorter than a record's " +
               Number(MinimumRecordSize(measure)) + "-byte head";
    case DataFileFault::None: break;
    }
    return {};
}

// Why the file is refused; no reason when `info` is filled.
TMeasureFileFault FillFixedRecord(const std::string& path, int measure, TMeasureFileInfo& info)
{
    TDataFile file;
    // The header check comes first; a refusal carries only the sentence HeaderReason builds and
    // leaves info untouched.
    if (const DataFileFault fault = file.Open(path, measure); fault != DataFileFault::None)
        return {HeaderReason(fault, file.Header(), path, measure)};
    // These fields are written before the records are read, so a later refusal leaves info partly
    // filled.
    info.FileName = path;
    info.RecordCount = static_cast<std::int32_t>(file.RecordCount());
    info.RecordSize = static_cast<std::int32_t>(file.RecordSize());
    const StampLayout layout = *StampLayoutOf(measure);
    // Names the record by its byte position in the file.
    const auto unreadable = [&](std::int64_t index) {
        return TMeasureFileFault{"its record at byte " + Number(file.RecordPosition(index)) + " cannot be read"};
    };
    TMeasureFileFault fault;
    Bytes first, last;
    if (!file.ReadRecord(file.RecordPosition(0), first)) return unreadable(0);
    auto firstTime = TimeOrReason([&](StampFault* f) { return RecordTime(layout, first, f); }, "first", fault);
    if (!firstTime) return fault;
    info.FirstTime = *firstTime;
    if (!ReadHeadFields(first, measure, info)) return {"its first record is shorter than its head"};
    // Open refuses a header with no records, so there is at least one; with a single record, index
    // 0 is read twice as first and last.
    const std::int64_t lastIndex = file.RecordCount() - 1;
    if (!file.ReadRecord(file.RecordPosition(lastIndex), last)) return unreadable(lastIndex);
    auto lastTime = TimeOrReason([&](StampFault* f) { return RecordTime(layout, last, f); }, "last", fault);
    if (!lastTime) return fault;
    info.LastTime = *lastTime;
    // Every stamp is looked at once here, where the file is accepted, and the order kept for the
    // searches. A file whose clock was set back spans its earliest to its latest time, so the
    // wizards' interval and the checks against the file's span take in every record.
    const auto order = RecordTimeOrder(file);
    // A rising order gives an empty span and the first and last records stand; otherwise each
    // stretch widens the interval, e.g. stretches 10:00 to 12:00 and then 09:00 to 09:30 after the
    // clock went back give 09:00 to 12:00, though the last record reads 09:30.
    for (const TTimeStretch& stretch : order->Rises() ? std::span<const TTimeStretch>() : order->Stretches) {
        info.FirstTime = std::min(info.FirstTime, stretch.FirstTime);
        info.LastTime = std::max(info.LastTime, stretch.LastTime);
    }
    return {};
}

// Why the file is refused; no reason when `info` is filled.
TMeasureFileFault FillSamples(const std::string& path, TMeasureFileInfo& info)
{
    BinaryFile file;
    TSamplesFileHeader header;
    if (!file.Open(path)) return "it cannot be read";
    if (!ReadSamplesFileHeader(file, header))
        return "it holds " + Number(file.Size()) + " bytes, fewer than its " + Number(kSamplesFileHeaderSize) +
               "-byte header";
    // A size of 0 marks a file type that has no samples head.
    const std::size_t headSize = SamplesHeadSize(header.FileType);
    if (headSize == 0) return "its file type " + Number(header.FileType) + " is not a samples file's";
    if (header.RecordCount == 0) return "its header counts no records";
    // The end offset is checked against the file before the room check, and the room check
    // guarantees EndOffset is at least header plus head, so the subtraction in the first record's
    // length check cannot wrap.
    if (header.EndOffset > file.Size())
        return "its end offset " + Number(header.EndOffset) + " lies beyond its " + Number(file.Size()) + " bytes";
    if (header.EndOffset < kSamplesFileHeaderSize + headSize)
        return "its end offset " + Number(header.EndOffset) + " leaves no room for a record's " + Number(headSize) +
               "-byte head";
    if (header.RecordCount > MostSamplesRecords(header))
        return "its header counts " + Number(header.RecordCount) + " records, more than its end offset " +
               Number(header.EndOffset) + " can hold";
    info.FileName = path;
    info.RecordCount = static_cast<std::int32_t>(header.RecordCount);
    // Samples records each carry their own length in their head, so no fixed record size is kept.
    info.RecordSize = 0;
    TSamplesRecordHead head;
    // The first record's head starts right after the file header; a result of 0 means it could not
    // be read.
    if (ReadSamplesRecordHead(file, kSamplesFileHeaderSize, header.FileType, head) == 0)
        return "its first record's head cannot be read";
    // The first record must be at least its own head and fit in the bytes between the file header
    // and the end offset.
    if (head.Length < headSize || head.Length > header.EndOffset - kSamplesFileHeaderSize)
        return "its first record's length " + Number(head.Length) + " does not fit between its head and its end offset " +
               Number(header.EndOffset);
    TMeasureFileFault fault;
    // The lambda holds head by reference, so after the last record's head is read into it, the
    // same lambda decodes the last record's stamp.
    const auto decode = [&](StampFault* f) { return TryDecodeStamp(head.Date, head.Time, f); };
    auto firstTime = TimeOrReason(decode, "first", fault);
    if (!firstTime) return fault;
    info.FirstTime = *firstTime;
    // Samples files have no nominal or rate field.
    info.Nominal = {};
    info.Rate = 0;
    if (!ReadLastSamplesRecordHead(file, head)) return {"its last record's length, in its last 4 bytes, does not fit"};
    auto lastTime = TimeOrReason(decode, "last", fault);
    if (!lastTime) return fault;
    info.LastTime = *lastTime;
    return {};
}
}  // namespace

TMeasureFileFault CheckMeasureFile(const std::string& path, int measure, TMeasureFileInfo& info)
{
    // A measure outside 1..kMeasureCount gets a fault with no reason, the same as an accepted
    // file, and info is left as it was.
    if (measure < 1 || measure > kMeasureCount) return {};
    return measure == MeasureSamples ? FillSamples(path, info) : FillFixedRecord(path, measure, info);
}

bool ReadMeasureFileInfo(const std::string& Path, int Measure, TMeasureFileInfo& info)
{
    const TMeasureFileFault fault = CheckMeasureFile(Path, Measure, info);
    if (fault.Ok()) return true;
    // The stamp fault is shown first, then the refusal.
    ShowStampFault(fault.Stamp);
    // The measure's sentence, then the file and what is wrong with it on a line of its own.
    ShowError(SurveyCorruptedMessage(Measure) + "\n" + Path + ": " + fault.Reason + ".");
    return false;
}

std::string SurveyCorruptedMessage(int measure)
{
    std::string text(kSurveyCorruptedMessage);
    // The message must hold "%s"; only its first occurrence becomes the measure's name.
    text.replace(text.find("%s"), 2, MeasureName(measure));
    return text;
}

std::string SurveyUnreadableMessage(int measure)
{
    return std::string(MeasureName(measure)) + " survey is corrupted. Unable to read the file.";
}

std::string SurveyShortMessage(int measure)
{
    return std::string(MeasureName(measure)) + " survey is shorter than its header says: the records after its end are missing.";
}

std::string SurveyClockBackMessage(int measure, const std::string& path, TDateTime before, TDateTime after)
{
    // Event times use the events' own date text; every other measure uses the general date-time
    // format.
    const auto text = [measure](TDateTime t) { return measure == MeasureEvents ? EventDateText(t) : FormatDateTime(t); };
    return "In " + path + " the recorder's clock went back from " + text(before) + " to " + text(after) +
           ". The records are taken in the order they were recorded.";
}

bool ReadMeasureFileInfo(const std::string& Path, int Measure)
{
    // Bounded by kMeasureSlots, not kMeasureCount: slots past kMeasureCount reach the check, which
    // accepts them unchecked, while measures outside every slot return true without touching the
    // selection.
    if (Measure < 1 || Measure > kMeasureSlots) return true;
    return ReadMeasureFileInfo(Path, Measure, SurveySelection().File(Measure));
}
