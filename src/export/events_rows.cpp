// Rows of the events export.
#include "export/events_rows.h"

#include "survey/data_layout.h"

namespace {
// Where the fields the rules read lie. The threshold's 4 bytes are read both as a float and as
// two words.
enum EventColumn : std::size_t { Type, Threshold, ThresholdWord, CurrentWord, Duration, Peak, Channel };
// The order must follow EventColumn, since cursor_.Value takes that enum as its index;
// ThresholdWord reads the threshold's first two bytes and CurrentWord the two after them.
const std::vector<TRecordColumn> kEventColumns = {
    {EventField::Type, ColumnType::I16},          {EventField::Threshold, ColumnType::F32},
    {EventField::Threshold, ColumnType::I16},     {EventField::Threshold + 2, ColumnType::I16},
    {EventField::Duration, ColumnType::I32},
    {EventField::Peak, ColumnType::F32},          {EventField::Channel, ColumnType::I16}};

// There are six titles and no date title; WriteRow uses their count to find the last of its cells.
const std::vector<std::string> kEventTitles = {"Measure", "Type", "Unit", "Threshold", "Peak", "Duration (s.)"};

// Items index of the channel's event measure, or -1 for channels the export never takes.
int EventMeasureItem(int t)
{
    // For example, channel 7 gives item 4, 120 gives item 3, and 200 gives -1.
    if (t >= 0 && t <= 2) return 0;
    if (t == 3) return 1;
    if (t == 4) return 2;
    if (t >= 5 && t <= 7) return 4;
    if (t >= 10 && t <= 149) return 3;
    if (t >= 150 && t <= 155) return 5;
    if (t == 255) return 7;
    if (t >= 800 && t <= 805) return 9;
    return -1;
}

bool DigitalInput(int t) { return t >= 800 && t <= 805; }
}  // namespace

bool EventPassesFilter(const TEventFields& e, const TExportMeasureSel& choices)
{
    const int item = EventMeasureItem(e.Channel);
    // Unmapped channels and type 50 are dropped before any choice is read.
    if (item < 0 || e.Type == 50) return false;
    if (!choices.Items[static_cast<std::size_t>(item)]) return false;
    // Digital inputs 800 to 805 have no phase; every other channel needs a phase from 0 to 2 that
    // is chosen.
    if (!DigitalInput(e.Channel)) {
        const int phase = ChannelPhase(e.Channel);
        if (phase < 0 || phase > 2 || !choices.Phases[static_cast<std::size_t>(phase)]) return false;
    }
    using namespace event_codes;
    // Some types also need a second item: an Over event on channel 3 passes only with Items[1],
    // Items[6] and its phase chosen.
    switch (e.Type) {
    case Over: return choices.Items[6];
    case Under: return choices.Items[7];
    case FastVariation: return choices.Items[8];
    case Interruption: return choices.Items[10];
    case SystemEvent: return false;
    default: return true;
    }
}

TEventTable ExportEventTable(const TExportMeasureSel& choices)
{
    TEventTable table;
    // The choices are copied into the lambda, so the filter does not depend on the caller's
    // object.
    table.Passes = [choices](const TEventFields& e) { return EventPassesFilter(e, choices); };
    return table;
}

TEventRows::TEventRows(TDataFile& file, TRecordSet records, TEventTable table)
    : table_(std::move(table)), titles_(kEventTitles), cursor_(file, std::move(records), kEventColumns)
{
}

TEventRows::Taken TEventRows::Take(TEventFields& e)
{
    switch (cursor_.Next()) {
    case TRecordCursor::Result::End: return Taken::End;
    case TRecordCursor::Result::Fault: {
        // The window stopped at this record; it still counts, and fails the export only when it
        // would have had a row.
        Bytes record;
        std::optional<TEventFields> fields;
        // A faulted record is decoded from its raw bytes and marked as having no usable time; when
        // it cannot be decoded, Take returns ReadFailed.
        if (cursor_.FaultRecordBytes(record)) fields = EventFieldsOf(record);
        if (!fields) return Taken::ReadFailed;
        e = *fields;
        stampFailed_ = true;
        break;
    }
    case TRecordCursor::Result::Record: {
        auto word = [&](EventColumn c) { return static_cast<std::int16_t>(cursor_.Value(c)); };
        e = EventFields({word(Type), static_cast<float>(cursor_.Value(Threshold)), word(ThresholdWord), word(CurrentWord),
                         static_cast<std::int32_t>(cursor_.Value(Duration)), static_cast<float>(cursor_.Value(Peak)),
                         word(Channel)});
        // The mark is cleared here so that one fault does not carry over to the next record.
        stampFailed_ = false;
        break;
    }
    }
    // The interruption rule runs before the filter, so the filter sees the adjusted fields.
    if (!EventHasRow(e)) return Taken::NoRow;
    ApplyInterruptionRule(e);
    return table_.Passes(e) ? Taken::Row : Taken::FilteredOut;
}

RowsStep TEventRows::Step(TF1Book& book, TRowCounters& counters)
{
    // Past the row limit the rest is only searched for an event that would have had a row.
    const bool full = counters.RowsWritten >= kExportRecordLimit;
    // Only events with a row count toward kEventsPerStep; a NoRow record is skipped without
    // counting.
    for (int counted = 0; counted < kEventsPerStep;) {
        TEventFields e;
        const Taken taken = Take(e);
        if (taken == Taken::End) return RowsStep::End;
        if (taken == Taken::NoRow) continue;
        // Once full, a filtered-out event is only consumed. The first event that passes, or a
        // failed read, sets cut_ and ends the run instead of failing it.
        if (full && taken != Taken::FilteredOut) {
            cut_ = true;
            return RowsStep::End;
        }
        if (taken == Taken::ReadFailed) return RowsStep::ReadFailed;
        ++counted;
        if (full) continue;
        // RecordsDone counts filtered-out events as well as written ones.
        ++counters.RecordsDone;
        if (taken == Taken::FilteredOut) continue;
        std::optional<TDateTime> time;
        if (!stampFailed_) {
            time = cursor_.Time();
        } else {
            // The fault message shows once per TEventRows; without RowsWithoutDate a bad stamp
            // stops with BadStamp, otherwise the row is written with an empty date.
            if (!faultShown_) cursor_.ShowFaultMessage();
            faultShown_ = true;
            if (!table_.RowsWithoutDate) return RowsStep::BadStamp;
        }
        const bool boldDate = table_.RowWritten && table_.RowWritten(e, time);
        WriteRow(book, table_.Origin.FirstRow + counters.RowsWritten, e, time, boldDate);
        // After the row that reaches the limit, the step stops; the next Step starts with full
        // set.
        if (++counters.RowsWritten >= kExportRecordLimit) break;
    }
    return RowsStep::More;
}

void TEventRows::WriteRow(TF1Book& book, int row, const TEventFields& e, std::optional<TDateTime> time,
                          bool boldDate) const
{
    const int dateColumn = table_.Origin.DateColumn;
    const std::string texts[] = {time ? EventDateText(*time) : std::string(), EventMeasureText(e), EventTypeText(e),
                                 EventUnitText(e)};
    int col = dateColumn;
    for (const std::string& text : texts) {
        // An empty text leaves its cell unwritten, but col still advances so the columns stay
        // aligned.
        if (!text.empty()) book.SetCellEntry(row, col, text);
        ++col;
    }
    // Plain numbers go to the book as numbers; the texts that hold more are typed in.
    if (table_.EngineeringThreshold) book.SetCellEntry(row, col++, EventThresholdText(e));
    else book.SetCellFixed(row, col++, e.Threshold, 2);
    if (const auto peak = EventPeakNumber(e)) book.SetCellFixed(row, col++, peak->Value, peak->Decimals);
    else book.SetCellEntry(row, col++, EventPeakText(e));
    const TFixedNumber duration = EventDurationNumber(e);
    book.SetCellFixed(row, col, duration.Value, duration.Decimals);
    // The selection runs from the date column over six more cells, seven in all: date, measure,
    // type, unit, threshold, peak and duration.
    book.SetSelection(row, dateColumn, row, dateColumn + static_cast<int>(titles_.size()));
    book.SetFont("Arial", 10, false, false, false, false, EventColour(e));
    if (!boldDate) return;
    // The font is applied again to the date cell alone, now bold.
    book.SetSelection(row, dateColumn, row, dateColumn);
    book.SetFont("Arial", 10, true, false, false, false, EventColour(e));
}
