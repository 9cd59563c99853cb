// The analysis wizard.
#include "analysis/sel_analysis_dlg.h"

#include "analysis/analysis_measure_info.h"
#include "analysis/analysis_params.h"
#include "analysis/analysis_params_page.h"
#include "analysis/check_limit_dlg.h"
#include "app/window_registry.h"
#include "survey/selection_loader.h"
#include "wizards/interval_page.h"
#include "wizards/survey_page.h"

namespace {
// The parameters page follows as index 2, so CanGoForward lets it pass through its default case.
enum Page { PageSurvey = 0, PageData = 1 };  // then the parameters page

// The measures an analysis judges.
const TMeasureBox kAnalysisMeasureBoxes[] = {
    {MeasureVoltage, "Voltage"},    {MeasureFrequency, "Frequency"}, {MeasureUnbalance, "Unbalance"},
    {MeasureVoltageHarmonics, "Voltage Harmonics"}, {MeasureFlicker, "Flicker"}, {MeasureEvents, "Alarms"},
};
}  // namespace

TSelAnalysisDlg::TSelAnalysisDlg(TSharedWindows& windows, QWidget* parent)
    : TWizardFrame(windows, parent, "Run Compliance Analysis", QSize(592, 332))
{
    // The shared parameters are set before the parameters page is built from AnalysisParams(), so
    // the page starts from what this call stores.
    SetDefaultAnalysisParams(AnalysisParams());
    SurveyPage = new TSurveyPage(this, "Select a Survey:", SurveyUpgrade::Short);
    DataPage = new TIntervalPage(this, kAnalysisMeasureBoxes, windows.DatePicker());
    ParamsPage = new TAnalysisParamsPage(this, AnalysisParams());
    AddPage(SurveyPage);
    AddPage(DataPage);
    AddPage(ParamsPage);
    // Both signals re-evaluate, through CanGoForward, whether the current page may be left.
    connect(SurveyPage, &TSurveyPage::SurveyChanged, this, &TSelAnalysisDlg::UpdateForward);
    connect(DataPage, &TIntervalPage::MeasuresChanged, this, &TSelAnalysisDlg::UpdateForward);
    ShowFirstPage();
}

// The folder is remembered for the run, also after Cancel.
TSelAnalysisDlg::~TSelAnalysisDlg() { SurveyPage->RememberFolder(); }

bool TSelAnalysisDlg::CanGoForward(int page) const
{
    switch (page) {
    case PageSurvey: return SurveyPage->HasSurvey();
    case PageData: return DataPage->AnyChecked();
    default: return true;
    }
}

void TSelAnalysisDlg::PageEntered(int page)
{
    // The parameters page keeps what the user set when they come back to it.
    if (page == PageData) LoadAnalysisSurvey();
}

// usable_ is rebuilt from zero, so a survey changed on the first page leaves none of the previous
// survey's bits; frequencyFlag_ stays 0 unless the frequency measure is read.
void TSelAnalysisDlg::LoadAnalysisSurvey()
{
    usable_ = 0;
    frequencyFlag_ = 0;
    auto read = [this](const std::string& path, int measure, TMeasureFileInfo& info) {
        const auto analysis = ReadAnalysisMeasureInfo(path, measure, info);
        // An unreadable measure adds no bit and reports false to FillSurveySelection.
        if (!analysis) return false;
        // Bit measure − 1 marks a usable measure: measure 2 sets bit 1 (value 2), which
        // OfferMeasures receives.
        if (analysis->Usable) usable_ |= 1u << (measure - 1);
        if (measure == MeasureFrequency) frequencyFlag_ = analysis->FrequencyFlagWord;
        return true;
    };
    FillSurveySelection(SurveyPage->SelectedFile, SurveyPage->Lines, SurveySelection(), MeasureEvents, read);
    DataPage->OfferMeasures(SurveySelection(), usable_);
}

bool TSelAnalysisDlg::FinishWizard()
{
    // The && chain stops at the first failing step, so the check runs only once the parameters and
    // measure choices are stored in what it reads.
    return ParamsPage->StoreParams() && DataPage->StoreChoices(SurveySelection()) &&
           RunAnalysisCheck(this, AnalysisParams(), SurveySelection(), frequencyFlag_);
}

void RegisterAnalysisWizard(TWindowRegistry& registry)
{
    registry.RoadWindows().AnalysisWizard = [](QWidget* parent, TSharedWindows& windows) {
        // The wizard runs modally, and its destructor, which remembers the folder, runs before the
        // result is returned.
        TSelAnalysisDlg wizard(windows, parent);
        return wizard.exec() == QDialog::Accepted;
    };
}
