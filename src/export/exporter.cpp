// The exporter's state machine.
#include "export/exporter.h"

#include "export/events_rows.h"
#include "export/export_sheet.h"
#include "export/measure_columns.h"
#include "platform/messages.h"
#include "survey/record_search.h"
#include "survey/text_tables.h"

#include <cmath>
#include <exception>

// Indexed by measure number, so slot 0 and the slots past energy are blank; measure 6 shows
// "exporting Events".
const std::array<std::string_view, kMeasureSlots + 1> ExportCaptions = {
    "",
    "exporting Voltages",
    "exporting Frequencies",
    "exporting Unbalance",
    "exporting Voltage Harmonics",
    "exporting Flicker",
    "exporting Events",
    "exporting Powers and Currents",
    "exporting Voltage Samples",
    "exporting Current Harmonics",
    "exporting Energy",
    "", "", "", ""};

namespace {
// Only measures from voltage to energy have a workbook, and the voltage samples never do;
// StepPrepare skips any other slot.
bool HasExport(int measure) { return measure >= MeasureVoltage && measure <= MeasureEnergy && measure != MeasureSamples; }
}  // namespace

TExporter::TExporter(const TSurveySelection& selection, const std::string& paramsPath)
    : selection_(selection), params_(ReadExportParams(paramsPath))
{
    // With no choices the state machine goes straight to Failed; the first Step then calls Finish,
    // whose closing message reports the missing or damaged file.
    if (!params_) state_ = ExportState::Failed;
}

TExporter::TExporter(const TSurveySelection& selection, const TExportParams& params)
    : selection_(selection), params_(params)
{
}

TExporter::~TExporter() = default;

// One state per call, true while more calls are needed; an exception becomes a Fail of the current
// measure, so the next call finishes.
bool TExporter::Step()
{
    if (finished_) return false;
    try {
        switch (state_) {
        case ExportState::NextMeasure: StepNextMeasure(); break;
        case ExportState::CheckInterval: StepCheckInterval(); break;
        case ExportState::Prepare: StepPrepare(); break;
        case ExportState::WriteRows: StepWriteRows(); break;
        case ExportState::Save: StepSave(); break;
        case ExportState::Done:
        case ExportState::Failed:
        case ExportState::Aborted: Finish(); break;
        }
    } catch (const std::exception& error) {
        Fail(std::string("an unexpected error occurred (") + error.what() + ")");
    }
    return !finished_;
}

void TExporter::Abort()
{
    // After Finish it does nothing; otherwise Finish returns before its message, so an aborted
    // export shows no closing box.
    if (finished_) return;
    state_ = ExportState::Aborted;
    Finish();
}

void TExporter::StepNextMeasure()
{
    // Past the last slot every selected measure has been visited; unselected slots are passed over
    // one per call.
    if (measure_ > kMeasureSlots) {
        state_ = ExportState::Done;
        return;
    }
    if (!Slot().Selected) {
        ++measure_;
        return;
    }
    state_ = ExportState::CheckInterval;
}

void TExporter::StepCheckInterval()
{
    // Skipped when the file's span and the interval do not overlap: a file from 10:00 to 12:00 and
    // an interval from 12:30 gives Start > LastTime.
    if (selection_.Start > Slot().LastTime || selection_.Stop < Slot().FirstTime) {
        Skip("no record in the chosen interval");
        return;
    }
    state_ = ExportState::Prepare;
}

void TExporter::StepPrepare()
{
    caption_ = ExportCaptions[static_cast<std::size_t>(measure_)];
    const TExportMeasureSel& choices = params_->Measure(measure_);
    if (!HasExport(measure_)) return Skip("this measure is never exported");
    if (choices.OutputPath.empty()) return Skip("no workbook was named for it");
    // A file that will not open ends the whole export with Fail, while a measure without records
    // or a workbook name is only skipped.
    if (dataFile_.Open(Slot().FileName, measure_) != DataFileFault::None) return Fail("its data file cannot be opened");
    // oneMessage_ lives from here until EndMeasure, covering this measure's search and rows only.
    oneMessage_.emplace();
    auto range = FindRecordsInInterval(dataFile_, Slot(), selection_.Start, selection_.Stop);
    if (!range) return Skip("no record in the chosen interval");
    totalRecords_ = range->Records.Count();
    if (measure_ == MeasureEvents) {
        rows_ = std::make_unique<TEventRows>(dataFile_, std::move(range->Records), ExportEventTable(choices));
    } else {
        Bytes firstRecord;
        // Columns are laid out from the file's record 0, not the interval's first record; a layout
        // the record does not match fails the export.
        if (!dataFile_.ReadRecord(dataFile_.RecordPosition(0), firstRecord)) return Fail("its data file cannot be read");
        auto columns = MeasureValueColumns(measure_, firstRecord, params_->ColumnChoice(measure_));
        if (!columns) return Fail("its data file is damaged: the first record does not hold what its head says");
        rows_ = std::make_unique<TRecordRows>(dataFile_, std::move(range->Records), std::move(*columns), kExportOrigin);
    }
    // The last column's number: the date column's plus one per title; only the Excel 5.0 format is
    // held to kExcelMaxCols.
    const int lastColumn = kExportDateColumn + static_cast<int>(rows_->Titles().size());
    if (params_->Format == ExportExcel5 && lastColumn > kExcelMaxCols)
        return Skip("the chosen values need " + std::to_string(lastColumn) + " columns; an Excel 5.0 sheet holds " +
                    std::to_string(kExcelMaxCols));
    counters_ = {};
    WriteSheetHeader(book_, selection_, measure_, totalRecords_);
    WriteColumnTitles(book_, rows_->Titles());
    progress_ = 0;
    state_ = ExportState::WriteRows;
}

void TExporter::StepWriteRows()
{
    switch (rows_->Step(book_, counters_)) {
    case RowsStep::More: UpdateProgress(); break;
    case RowsStep::End:
        UpdateProgress();
        // Taken now: StepSave releases rows_ in EndMeasure before the file is written.
        measureCut_ = rows_->Cut();
        state_ = ExportState::Save;
        break;
    case RowsStep::BadStamp: Fail("a record's time stamp does not decode"); break;
    case RowsStep::ReadFailed: Fail("its data file cannot be read"); break;
    }
}

void TExporter::StepSave()
{
    // Formatted while rows_ still gives the title count; EndMeasure then closes the data file
    // before the write.
    FormatSheet(book_, counters_.RowsWritten, static_cast<int>(rows_->Titles().size()));
    EndMeasure();
    const int type = params_->Format == ExportExcel5 ? kFileTypeExcel5 : kFileTypeText;
    // The writer shows why a write failed; the old file stays as it was.
    if (!book_.WriteFile(params_->Measure(measure_).OutputPath, type)) return Fail("its workbook could not be written");
    // Only a written workbook counts as exported; the book is emptied for the next measure.
    book_.Reset();
    exported_.push_back(measure_);
    if (measureCut_) cut_.push_back(measure_);
    ++measure_;
    state_ = ExportState::NextMeasure;
}

void TExporter::Skip(const std::string& reason)
{
    // A skip keeps the export going: the reason is listed, the measure's file and rows are
    // released, and the next slot follows.
    notExported_.push_back({measure_, reason});
    EndMeasure();
    ++measure_;
    state_ = ExportState::NextMeasure;
}

void TExporter::Fail(const std::string& reason)
{
    // Every later selected measure is listed as not reached; the data file stays open until Finish
    // calls EndMeasure.
    notExported_.push_back({measure_, reason});
    for (int k = measure_ + 1; k <= kMeasureSlots; ++k)
        if (selection_.File(k).Selected) notExported_.push_back({k, "not reached after the error"});
    state_ = ExportState::Failed;
}

void TExporter::EndMeasure()
{
    rows_.reset();
    dataFile_.Close();
    oneMessage_.reset();
}

void TExporter::Finish()
{
    EndMeasure();
    finished_ = true;
    if (state_ == ExportState::Aborted) return;
    // Information only for a Done run with nothing left out or cut; Done with a skip or a cut
    // gives Warning, Failed gives Error.
    const bool clean = state_ == ExportState::Done && notExported_.empty() && cut_.empty();
    const MsgType type = clean ? MsgType::Information : state_ == ExportState::Done ? MsgType::Warning : MsgType::Error;
    ShowMessage(ClosingMessage(), type, MbOk);
}

void TExporter::UpdateProgress()
{
    if (totalRecords_ <= 0) return;
    // Rounded percent that never goes down: 333 of 1000 records gives 33.
    const int p = static_cast<int>(std::lround(static_cast<double>(counters_.RecordsDone) * 100.0 /
                                               static_cast<double>(totalRecords_)));
    if (p > progress_) progress_ = p;
}

std::string TExporter::ClosingMessage() const
{
    if (!params_) return "Error in export.\nThe export choices (" + std::string(kExportParamsFileName) +
                         ") are missing or damaged; nothing was exported.";
    std::string text;
    // A Done run with only cut workbooks still reads as successful here, followed by one
    // truncation line per cut measure.
    if (state_ == ExportState::Done && notExported_.empty()) {
        text = "Export completed successfully.";
    } else {
        text = state_ == ExportState::Done ? "Export completed, but not every measure was exported." : "Error in export.";
        if (!exported_.empty()) {
            text += "\nExported:";
            for (int k : exported_) text += "\n" + std::string(MeasureName(k));
        }
        text += "\nNot exported:";
        for (const TNotExported& n : notExported_) text += "\n" + std::string(MeasureName(n.Measure)) + ": " + n.Reason + ".";
    }
    // One line per workbook cut at the record limit, rather than one box per measure during the run.
    for (int k : cut_)
        text += "\n" + std::string(MeasureName(k)) + ": file to export is too long. Truncated at " +
                std::to_string(kExportRecordLimit) + " records.";
    return text;
}
