// The events list's period, rows and waveform look-ups.
#include "views/events_list.h"

#include "export/events_rows.h"
#include "platform/file_io.h"
#include "platform/messages.h"
#include "platform/repeated_message_filter.h"
#include "survey/data_file.h"
#include "survey/measure_file_info.h"
#include "survey/record_search.h"

#include <algorithm>

using namespace event_codes;

// Both limits must stay equal, since the events table stops at the list's limit.
static_assert(kEventsListLimit == kExportRecordLimit, "the events table stops at the list's limit");

namespace {
// Written left to right from kEventsDateColumn in the header row.
const char* const kColumnTitles[] = {"Date", "Measure", "Type", "Unit", "Threshold", "Peak", "Duration (s.)"};

bool Within(int value, int low, int high) { return value >= low && value <= high; }

// Voltage events of the kinds the recorder captures a waveform for: their dates are looked up.
bool MayHaveWaveform(const TEventFields& e)
{
    // Channels 0 to 2, 8 or above MultiPhaseBase, with types 1 to 3 or 7 to 9.
    const int t = e.Channel, m = e.Type;
    return (Within(t, 0, 2) || t == 8 || t > MultiPhaseBase) && (Within(m, 1, 3) || Within(m, 7, 9));
}

}  // namespace

// For each measure name found in the row's measure text, collects the type numbers whose name
// equals the row's type text exactly. Types 8, UnderUndefined and PeakEvent are skipped for
// measure indexes above 2, empty names never match, and the same type can be added more than once.
std::vector<int> WaveformSearchTypes(const std::string& measureText, const std::string& typeText)
{
    std::vector<int> types;
    for (std::size_t i = 0; i < EventMeasureNames.size(); ++i) {
        const std::string_view name = EventMeasureNames[i];
        for (int m = 1; m <= PeakEvent; ++m) {
            if (i > 2 && (m == 8 || m == UnderUndefined || m == PeakEvent)) continue;
            if (typeText != EventTypeNames[static_cast<std::size_t>(m)]) continue;
            if (!name.empty() && measureText.find(name) != std::string::npos) types.push_back(m);
        }
    }
    return types;
}

// When the file does not open or has no records in the interval, records_ stays empty and Fill
// writes nothing. Waveforms are loaded only when the samples file exists, and the index file's
// name is kept for the destructor.
TEventsList::TEventsList(const TSurveySelection& selection)
    : events_(selection.File(MeasureEvents)),
      samplesPath_(selection.File(MeasureSamples).FileName),
      start_(selection.Start),
      stop_(selection.Stop),
      tableName_(selection.Name)
{
    TDataFile file;
    if (file.Open(events_.FileName, MeasureEvents) == DataFileFault::None) {
        if (auto range = FindRecordsInInterval(file, events_, start_, stop_)) {
            records_ = std::move(range->Records);
            firstTime_ = range->Earliest;
            lastTime_ = range->Latest;
        }
    }
    hasSamples_ = !samplesPath_.empty() && FileExists(samplesPath_);
    if (hasSamples_) {
        TSamplesIndexFiles index = LoadEventWaveforms(samplesPath_);
        indexFile_ = index.IndexFile;
        waveforms_ = std::move(index.Waveforms);
    }
}

TEventsList::~TEventsList()
{
    // Removes the index file that LoadEventWaveforms produced.
    if (!indexFile_.empty()) DeleteFile(indexFile_);
}

void TEventsList::SetupGrid(TF1Book& book) const
{
    book.SetTableName(tableName_);
    book.AllowAutoFill = book.AllowDelete = book.AllowDesigner = book.AllowFillRange = false;
    book.AllowInCellEditing = book.AllowMoveRange = false;
    book.AllowSelections = true;
    book.SetAppName("Events file");
    book.SetNumSheets(1);
    book.SetSheetName(1, "Events");
    book.SetMaxCol(50);
    // Room for the rows, at most kEventsListLimit of them, plus 10.
    book.SetMaxRow(static_cast<int>(std::min<std::int64_t>(PeriodCount(), kEventsListLimit)) + 10);
    book.SetSheet(1);
    book.ShowGridLines = false;
    int col = kEventsDateColumn;
    for (const char* title : kColumnTitles) book.SetCellText(kEventsHeaderRow, col++, title);
    book.SetRowHeight(kEventsHeaderRow, 400);
    book.SetColumnWidth(1, 850);
    book.SetSelection(kEventsHeaderRow, kEventsDateColumn, kEventsHeaderRow, kEventsLastColumn);
    book.SetFont("Arial", 10, true);
}

void TEventsList::Fill(TF1Book& book, const TEventFilter& filter,
                       const std::function<void(std::int64_t done, std::int64_t total)>& progress)
{
    // Resets the state of the last fill, so a refill starts over; `oneMessage` filters repeated
    // messages while the rows are written.
    TRepeatedMessageFilter oneMessage;
    rowTimes_.clear();
    systemEventsMet_ = false;
    rowsCut_ = false;
    if (records_.Empty()) return;
    // A file cut short since it was opened still gives the rows of the records it holds.
    TDataFile file;
    const DataFileFault fault = file.Reopen(events_.FileName, MeasureEvents);
    // BeyondFile is accepted, and the records the file still holds are written.
    if (fault != DataFileFault::None && fault != DataFileFault::BeyondFile)
        return TellReadFault(SurveyCorruptedMessage(MeasureEvents));
    TEventTable table;
    table.Origin = {kEventsFirstRow, kEventsDateColumn};
    table.EngineeringThreshold = true;
    table.RowsWithoutDate = true;
    // System events are flagged even when the filter drops them.
    table.Passes = [&](const TEventFields& e) {
        if (e.Type == SystemEvent) systemEventsMet_ = true;
        return EventPassesFilter(e, filter);
    };
    // Row times are stored in row order, so WaveformOfRow can map a row back to its time; the
    // result marks rows that have a waveform.
    table.RowWritten = [&](const TEventFields& e, std::optional<TDateTime> time) {
        rowTimes_.push_back(time);
        return time && hasSamples_ && MayHaveWaveform(e) && FindWaveformAt(e.Type, *time).has_value();
    };
    TEventRows rows(file, records_, std::move(table));
    TRowCounters counters;
    RowsStep step = RowsStep::More;
    // Steps until the rows end or fail, reporting records done against the period after each step.
    while (step == RowsStep::More) {
        step = rows.Step(book, counters);
        if (progress) progress(counters.RecordsDone, PeriodCount());
    }
    rowsCut_ = rows.Cut();
    if (step == RowsStep::ReadFailed)
        TellReadFault(rows.FileEnded() ? SurveyShortMessage(MeasureEvents) : SurveyUnreadableMessage(MeasureEvents));
}

void TEventsList::TellReadFault(const std::string& text)
{
    // Only the first read fault in a list's life is shown.
    if (readFaultTold_) return;
    readFaultTold_ = true;
    ShowError(text);
}

void TEventsList::ClearRows(TF1Book& book) const
{
    if (RowsWritten() > 0) book.ClearRange(kEventsFirstRow, kEventsDateColumn, LastRow(), kEventsLastColumn, 1);
}

// Borders and alignment go on the whole table, the unit column gets its own alignment, and the
// header gets its own border; the columns are then fitted and the cursor goes back to cell (1, 1).
void TEventsList::Format(TF1Book& book) const
{
    const int lastRow = LastRow();
    book.SetSelection(kEventsHeaderRow, kEventsDateColumn, lastRow, kEventsLastColumn);
    book.SetBorder(2, 1, 1, 1, 1);
    book.SetAlignment(4, false, 2, 0);
    book.SetSelection(kEventsHeaderRow, kEventsUnitColumn, lastRow, kEventsUnitColumn);
    book.SetAlignment(3, false, 2, 0);
    book.SetSelection(kEventsHeaderRow, kEventsDateColumn, kEventsHeaderRow, kEventsLastColumn);
    book.SetBorder(2, -1, -1, -1, -1);
    book.SetAlignment(3, false, 2, 0);
    book.AutoFitColumns(kEventsHeaderRow, kEventsDateColumn, lastRow, kEventsLastColumn, true);
    book.SetCol(1);
    book.SetRow(1);
}

std::optional<std::uint32_t> TEventsList::FindWaveformAt(int type, TDateTime time) const
{
    // Dates outside the selection never find a waveform.
    if (time < start_ || time > stop_) return std::nullopt;
    return waveforms_.Find(type, time);
}

// The first type with a waveform at the row's time wins. Each type tried without a hit beeps, and
// so does the end, so two types with no hit give three beeps.
std::optional<TEventsList::TWaveformChoice> TEventsList::WaveformOfRow(const TF1Book& book, int row) const
{
    // A row without a time (past the rows, or a stamp that does not decode) finds nothing.
    const std::size_t at = static_cast<std::size_t>(row - kEventsFirstRow);
    // Rows above kEventsFirstRow are excluded before `at` is used.
    const bool timed = row >= kEventsFirstRow && at < rowTimes_.size() && rowTimes_[at].has_value();
    const TDateTime time = timed ? *rowTimes_[at] : 0;
    for (int type : WaveformSearchTypes(book.CellText(row, kEventsMeasureColumn), book.CellText(row, kEventsTypeColumn))) {
        if (timed)
            if (const auto offset = FindWaveformAt(type, time)) return TWaveformChoice{time, *offset};
        Beep();
    }
    Beep();
    return std::nullopt;
}
