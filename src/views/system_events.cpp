// System event parameter texts and the period's list.
#include "views/system_events.h"

#include "export/measure_columns.h"
#include "platform/little_endian.h"
#include "platform/repeated_message_filter.h"
#include "survey/data_file.h"
#include "survey/data_layout.h"
#include "survey/event_texts.h"
#include "survey/number_text.h"
#include "survey/record_search.h"
#include "survey/stamps.h"
#include "survey/text_tables.h"

#include <cstring>

namespace {
enum SystemEventCode { ClockSet = 0, Reboot = 1, ArchiveErasing = 3, CleanSweep = 7, GpsFail = 12, AnomalyVoltage = 13 };
// Bits 0 to 8 of an archive erasing name measures 1 to 9.
constexpr int kErasedMeasureBits = 9;

// Splits the duration's 32 bits into the packed date's fields: the low 16 bits, bits 16 to 23 and
// the top byte, so 0x0C0107E8 gives 0x07E8, 0x01 and 0x0C; the unsigned cast keeps a negative
// duration's bits.
TPackedDate DurationDate(std::int32_t duration)
{
    const auto bits = static_cast<std::uint32_t>(duration);
    return {static_cast<std::uint16_t>(bits & 0xFFFF), static_cast<std::uint8_t>((bits >> 16) & 0xFF),
            static_cast<std::uint8_t>(bits >> 24)};
}

// The date in the duration field and the time in the peak field; empty when they do not decode.
std::string StoredDateTimeText(const TSystemEventFields& e)
{
    const std::array<std::uint8_t, 4>& t = e.PeakBytes;
    const auto time = TryDecodeStamp(DurationDate(e.Duration), TPackedTimeEx{t[0], t[1], t[2], t[3]});
    return time ? SystemEventDateText(*time) : std::string();
}

// Names the measures whose bits are set, in bit order and joined by semicolons; bits 0 and 2 give
// the names of measures 1 and 3, and bits past 8 are ignored.
std::string ErasedMeasures(std::int32_t bits)
{
    std::string text;
    for (int bit = 0; bit < kErasedMeasureBits; ++bit) {
        if (!(bits & (1 << bit))) continue;
        if (!text.empty()) text += "; ";
        text += MeasureName(bit + 1);
    }
    return text;
}

std::string GpsFailText(const TSystemEventFields& e)
{
    // Each part counts as missing when its value is above 10; both at or below 10 give an empty
    // text.
    const bool noTime = e.Duration > 10, noPps = e.Peak() > 10;
    if (noTime && noPps) return "Time info and PPS not received.";
    if (noTime) return "Time info not received.";
    if (noPps) return "PPS not received.";
    return {};
}
}  // namespace

// The four stored bytes are read as a float through the field view.
float TSystemEventFields::Peak() const { return FieldView(PeakBytes).F32(0); }

std::string SystemEventDateText(TDateTime time) { return ExportDateCellText(ExportDateText::DateAndLongTime, time); }

std::string SystemEventParameters(const TSystemEventFields& e)
{
    switch (e.Code) {
    case ClockSet: {
        const std::string time = StoredDateTimeText(e);
        return time.empty() ? std::string() : "New clock setting: " + time;
    }
    case Reboot: {
        // A zero year gives no text before the stamp decode is tried.
        if (DurationDate(e.Duration).Year == 0) return {};
        const std::string time = StoredDateTimeText(e);
        return time.empty() ? std::string() : "Stop time: " + time;
    }
    case ArchiveErasing: return ErasedMeasures(e.Duration);
    case CleanSweep:
        // Past the measures (12 or more) there is no name.
        return e.Duration >= 0 && e.Duration < kMeasureCount ? std::string(MeasureName(e.Duration + 1)) : std::string();
    case GpsFail: return GpsFailText(e);
    case AnomalyVoltage:
        // The threshold is printed without decimals and the duration as a whole number.
        return "Threshold: " + FormatFixed(e.Threshold, 0) + " (%Vnom). Duration: " + std::to_string(e.Duration) +
               " (hours)";
    default: return {};
    }
}

TSystemEventList ReadSystemEvents(const TMeasureFileInfo& info, TDateTime start, TDateTime stop)
{
    // The search and the reading say each kind of bad stamp once.
    TRepeatedMessageFilter oneMessage;
    // Each early return, for a file that does not open or a period without records, gives this
    // empty list.
    TSystemEventList list;
    TDataFile file;
    if (file.Open(info.FileName, MeasureEvents) != DataFileFault::None) return list;
    const auto range = FindRecordsInInterval(file, info, start, stop);
    if (!range) return list;
    // The slice caps the reading at 16000 records of the period, however many it holds.
    RecordBlockReader reader(file, range->Records.Slice(0, kSystemEventsReadLimit));
    for (std::span<const std::uint8_t> record = reader.Next(); !record.empty(); record = reader.Next()) {
        ++list.RecordsRead;
        FieldView f(record);
        // Records of other types are counted but add no row.
        if (f.I16(EventField::Type) != event_codes::SystemEvent) continue;
        TSystemEventFields e;
        e.Code = f.I16(EventField::Channel);
        e.Threshold = f.F32(EventField::Threshold);
        e.Duration = f.I32(EventField::Duration);
        const auto peak = f.Bytes(EventField::Peak, 4);
        // A record too short for these fields ends the reading; the rows before it are kept, and
        // it has already been counted.
        if (!f.Ok()) break;
        std::memcpy(e.PeakBytes.data(), peak.data(), e.PeakBytes.size());
        StampFault fault = StampFault::None;
        const auto time = RecordTime(stamp_layouts::Events, record, &fault);
        // A bad stamp still adds its row, with an empty date; the filter above keeps its message
        // to once per kind.
        if (!time) ShowStampFault(fault);
        list.Rows.push_back({time ? SystemEventDateText(*time) : std::string(), SystemEventName(e.Code),
                             SystemEventParameters(e)});
    }
    return list;
}
