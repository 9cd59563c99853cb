// The analysis run: measure starts, day steps, temporary files and results.
#include "analysis/analysis_engine.h"

#include <cmath>

#include "platform/messages.h"
#include "survey/measure_file_info.h"
#include "survey/record_search.h"
#include "survey/text_tables.h"

namespace {
// Indexed by measure number, so entry 0 is an empty string and, for example, measure 4 gives
// "processing Harmonics". StatusText only reads it in the Days stage, when measure_ lies between 1
// and kAnalysisMeasures.
constexpr std::array<std::string_view, kAnalysisMeasures + 1> kProcessingTexts = {
    "", "processing Voltages", "processing Frequencies", "processing Unbalance", "processing Harmonics",
    "processing Flicker", "processing Events"};

int PanelCount(int measure)
{
    // Voltage, voltage harmonics and flicker get one panel per phase (3). Every other measure gets
    // one panel, which FinishMeasure's colour loop relies on.
    return measure == MeasureVoltage || measure == MeasureVoltageHarmonics || measure == MeasureFlicker ? 3 : 1;
}
}  // namespace

TAnalysisEngine::TAnalysisEngine(const TSurveySelection& survey, const TAnalysisParams& params, std::string tempFolder)
    : survey_(survey), params_(params), tempFolder_(std::move(tempFolder))
{
    // results_ is indexed by measure minus one. Each result's selection and panel count are set
    // here, before any step, so Result() and Passed() are valid even if the run is never stepped.
    for (int m = 1; m <= kAnalysisMeasures; ++m) {
        TAnalysisMeasureResult& result = results_[static_cast<std::size_t>(m - 1)];
        result.Selected = survey_.File(m).Selected;
        result.Panels = PanelCount(m);
    }
}

TAnalysisEngine::~TAnalysisEngine() = default;

bool TAnalysisEngine::Step()
{
    // Each call does one slice of work and returns true while more calls are needed. A failure or
    // a completed run leaves the stage at Ended or Completed, where every later call returns
    // false.
    switch (stage_) {
    case Stage::Start:
        while (measure_ <= kAnalysisMeasures && !survey_.File(measure_).Selected) ++measure_;
        // Past the last measure, every selected measure has been handled, so the run is complete.
        if (measure_ > kAnalysisMeasures) {
            stage_ = Stage::Completed;
            return false;
        }
        // StartMeasure may finish the measure itself (an events measure with no records) or skip
        // it (a trend measure with no records).
        return StartMeasure();
    case Stage::Days:
        switch (pass_->ProcessDay()) {
        case TDayResult::More: return true;
        case TDayResult::Failed: return Fail(SurveyUnreadableMessage(measure_));
        // FinishMeasure can fail on a temporary file write, which ends the run, so the result is
        // read back through Finished() instead of always returning true.
        case TDayResult::Done: FinishMeasure(); return !Finished();
        }
        return true;
    case Stage::Completed:
    case Stage::Ended: return false;
    }
    return false;
}

void TAnalysisEngine::Abort()
{
    // Once finished, the pass and file are already released. Resetting the pass before closing the
    // file drops the pass's reference to file_ first.
    if (Finished()) return;
    pass_.reset();
    file_.Close();
    stage_ = Stage::Ended;
}

bool TAnalysisEngine::Fail(const std::string& message)
{
    pass_.reset();
    file_.Close();
    stage_ = Stage::Ended;
    ShowError(message);
    return false;
}

std::string TAnalysisEngine::TempPath(bool summary) const
{
    const auto m = static_cast<std::size_t>(measure_);
    // The name tables are indexed by measure number: the summary table when `summary` is set, else
    // the window table.
    return WithTrailingSlash(tempFolder_) + std::string(summary ? AnalysisStaFileNames[m] : AnalysisBarFileNames[m]);
}

bool TAnalysisEngine::StartMeasure()
{
    // Both temporary files are deleted first, so a measure skipped for having no records leaves no
    // files behind from an earlier run.
    DeleteFile(TempPath(true));
    DeleteFile(TempPath(false));
    if (!WindowDaysAccepted(params_.WindowDays)) return Fail(kWindowDaysMessage);
    // Events windows are calendar days: an interval of centuries would close millions of them.
    if (std::floor(survey_.Stop) - std::floor(survey_.Start) + 1 > kMaxAnalysisDays)
        return Fail("The analysis interval cannot be longer than " + std::to_string(kMaxAnalysisDays) + " days.");
    const TMeasureFileInfo& info = survey_.File(measure_);
    if (file_.Open(info.FileName, measure_) != DataFileFault::None) return Fail(SurveyCorruptedMessage(measure_));
    TPlanResult plan = PlanMeasure(measure_, file_, survey_, params_.Limits);
    if (!plan.Plan) return Fail(plan.Failure);

    // This is the interval's last calendar day; the pass holds event days to it.
    const double stopDay = std::floor(survey_.Stop);
    auto range = FindRecordsInInterval(file_, info, survey_.Start, survey_.Stop);
    if (!range) {
        // No record inside the interval: a trend measure has nothing to judge and stays out of
        // the report; no events in the interval is a passed events measure.
        if (measure_ != MeasureEvents) {
            file_.Close();
            NextMeasure();
            return true;
        }
        // An events pass over an empty set is never begun. FinishMeasure then writes a summary
        // with no records, still marked passed by the pass's constructor, and no window file,
        // because no window was closed.
        pass_ = std::make_unique<TMeasurePass>(std::move(*plan.Plan), file_, TRecordSet(), params_.WindowDays, stopDay);
        FinishMeasure();
        return !Finished();
    }
    pass_ = std::make_unique<TMeasurePass>(std::move(*plan.Plan), file_, std::move(range->Records), params_.WindowDays,
                                           stopDay);
    // Begin reads the first chunk and takes its first record's day as the current day, so a
    // failure here means the file cannot be read.
    if (!pass_->Begin()) return Fail(SurveyUnreadableMessage(measure_));
    stage_ = Stage::Days;
    return true;
}

void TAnalysisEngine::FinishMeasure()
{
    const std::string summaryPath = TempPath(true), windowPath = TempPath(false);
    // The summary file is always written. The window file is written only when a window was
    // closed, so its bytes are not empty.
    if (!WriteScratchFile(summaryPath, pass_->SummaryFileBytes())) {
        Fail("Unable to write the temporary file " + summaryPath + ". The analysis has stopped.");
        return;
    }
    if (!pass_->WindowFileBytes().empty() && !WriteScratchFile(windowPath, pass_->WindowFileBytes())) {
        Fail("Unable to write the temporary file " + windowPath + ". The analysis has stopped.");
        return;
    }
    TAnalysisMeasureResult& result = results_[static_cast<std::size_t>(measure_ - 1)];
    result.Analysed = true;
    result.Passed = pass_->Passed();
    const TMeasurePlan& plan = pass_->Plan();
    // On a single-phase plan, panels after the first are greyed as not analysed. For example,
    // single-phase voltage takes panel 0's colour from FailedPhases()[0] and greys panels 1 and 2.
    for (int p = 0; p < result.Panels; ++p) {
        const auto phase = static_cast<std::size_t>(p);
        if (p > 0 && !plan.ThreePhase)
            result.PanelColours[phase] = kNotAnalysedColour;
        else
            result.PanelColours[phase] = pass_->FailedPhases()[phase] ? kFailedColour : kPassedColour;
    }
    // The harmonic block orders are kept after the pass is dropped, for the report head.
    if (measure_ == MeasureVoltageHarmonics) harmonicOrders_ = plan.BlockOrders;
    pass_.reset();
    file_.Close();
    NextMeasure();
}

void TAnalysisEngine::NextMeasure()
{
    ++measure_;
    stage_ = Stage::Start;
}

std::string TAnalysisEngine::StatusText() const
{
    return stage_ == Stage::Days ? std::string(kProcessingTexts[static_cast<std::size_t>(measure_)]) : std::string();
}

JobProgress TAnalysisEngine::Progress() const
{
    // There is no pass between measures, for a trend measure skipped for lack of records, or after
    // the run ends, so progress is then empty.
    if (!pass_) return {};
    return {static_cast<int>(pass_->Done()), static_cast<int>(pass_->Total())};
}

const TAnalysisMeasureResult& TAnalysisEngine::Result(int measure) const
{
    // at() throws std::out_of_range for a measure outside 1 to kAnalysisMeasures.
    return results_.at(static_cast<std::size_t>(measure - 1));
}

bool TAnalysisEngine::Passed() const
{
    // Only analysed measures are judged. Unselected or skipped measures never fail the run, and a
    // run with nothing analysed counts as passed.
    for (const TAnalysisMeasureResult& result : results_)
        if (result.Analysed && !result.Passed) return false;
    return true;
}

TReportHead TAnalysisEngine::ReportHead() const
{
    TReportHead head;
    head.Survey = survey_;
    head.Params = params_;
    // The count is the full number of harmonic orders, while the copy below stops at the head
    // array's size. Both are zero when voltage harmonics were not analysed.
    head.HarmonicChannelCount = static_cast<std::int16_t>(harmonicOrders_.size());
    for (std::size_t b = 0; b < harmonicOrders_.size() && b < head.HarmonicOrders.size(); ++b)
        head.HarmonicOrders[b] = harmonicOrders_[b];
    return head;
}

TReportWrite TAnalysisEngine::WriteReport(const std::string& path) const
{
    // The report is built from the head and the measures' files in the temporary folder.
    return WriteReportFile(path, ReportHead(), tempFolder_);
}

void TAnalysisEngine::DeleteTempFiles() const { DeleteAnalysisTempFiles(tempFolder_); }
