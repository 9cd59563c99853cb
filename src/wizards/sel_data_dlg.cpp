// Survey selection wizard.
#include "wizards/sel_data_dlg.h"

#include "survey/selection_loader.h"
#include "wizards/interval_page.h"
#include "wizards/survey_page.h"

namespace {
// Page indices follow the order of the AddPage calls in the constructor.
enum Page { PageSurvey = 0, PageData = 1 };
}  // namespace

TSelDataDlg::TSelDataDlg(TSharedWindows& windows, QWidget* parent)
    : TWizardFrame(windows, parent, "Survey Selection", QSize(592, 332))
{
    SurveyPage = new TSurveyPage(this, "Select a Survey:", SurveyUpgrade::Full);
    DataPage = new TIntervalPage(this, kAllMeasureBoxes, windows.DatePicker());
    AddPage(SurveyPage);
    AddPage(DataPage);
    // Changes on either page ask CanGoForward again, which enables or disables Next or Finish.
    connect(SurveyPage, &TSurveyPage::SurveyChanged, this, &TSelDataDlg::UpdateForward);
    connect(DataPage, &TIntervalPage::MeasuresChanged, this, &TSelDataDlg::UpdateForward);
    ShowFirstPage();
}

// The folder is remembered for the run, also after Cancel.
TSelDataDlg::~TSelDataDlg() { SurveyPage->RememberFolder(); }

const std::string& TSelDataDlg::SelectedFile() const { return SurveyPage->SelectedFile; }

bool TSelDataDlg::CanGoForward(int page) const
{
    // Next on page 1 needs a valid survey; Finish on page 2 needs at least one ticked measure.
    return page == PageSurvey ? SurveyPage->HasSurvey() : DataPage->AnyChecked();
}

void TSelDataDlg::PageEntered(int page)
{
    // Runs on every arrival at page 2. Going back and choosing another survey reloads the offered
    // measures and resets the ticks and the interval.
    if (page == PageData) LoadSurveySelection();
}

void TSelDataDlg::LoadSurveySelection()
{
    FillSurveySelection(SurveyPage->SelectedFile, SurveyPage->Lines, SurveySelection());
    DataPage->OfferMeasures(SurveySelection(), AvailableMeasures(SurveyPage->Lines));
}

// A refused interval leaves SurveySelection as it was filled on entering page 2, and the wizard
// stays open.
bool TSelDataDlg::FinishWizard() { return DataPage->StoreChoices(SurveySelection()); }

void TSelDataDlg::PresetSurvey(const std::string& path)
{
    // Moves to page 2, through PageEntered, only when the file opened as a survey. Otherwise the
    // wizard stays on page 1 without a survey.
    if (SurveyPage->PresetSurvey(path)) BtnNextClick();
}
