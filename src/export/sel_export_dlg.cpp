// The export wizard.
#include "export/sel_export_dlg.h"

#include "dialogs/harm_list_dlg.h"
#include "export/export_output_page.h"
#include "export/export_tabs_page.h"
#include "export/measure_tabs.h"
#include "export/output_files.h"
#include "platform/messages.h"
#include "platform/prog_dirs.h"
#include "sheet/sheet_book.h"
#include "survey/measure_file_info.h"
#include "survey/selection_loader.h"
#include "survey/text_tables.h"
#include "wizards/survey_page.h"

#include <QLineEdit>

// Measure numbers with their captions in page 2's order; 8, the voltage samples, is absent, and
// "&&" shows a single ampersand in a Qt label.
const TMeasureBox kExportMeasureBoxes[9] = {
    {1, "Voltage"}, {2, "Frequency"}, {3, "Unbalance"},          {4, "Voltage Harmonics"}, {9, "Current Harmonics "},
    {5, "Flicker"}, {6, "Alarms"},    {7, "Powers && Currents"}, {10, "Energy"},
};

namespace {
enum Page { PageSurvey = 0, PageData = 1, PageTabs = 2, PageOutput = 3 };

// Measure k uses bit k-1 of the masks: Bit(1) is 1, Bit(10) is 512.
constexpr unsigned Bit(int measure) { return 1u << (measure - 1); }
constexpr unsigned kSamplesBit = Bit(MeasureSamples);
}  // namespace

// Wide enough for the nine tabs of page 3 side by side and a workbook's full path on page 4.
TSelExportDlg::TSelExportDlg(TSharedWindows& windows, QWidget* parent)
    : TWizardFrame(windows, parent, "Export Survey", QSize(900, 400))
{
    SurveyPage = new TSurveyPage(this, "Select a Survey:", SurveyUpgrade::Short);
    DataPage = new TIntervalPage(this, kExportMeasureBoxes, windows.DatePicker());
    TabsPage = new TExportTabsPage(this);
    OutputPage = new TExportOutputPage(this);
    AddPage(SurveyPage);
    AddPage(DataPage);
    AddPage(TabsPage);
    AddPage(OutputPage);
    // Picking a file, even the same one again, prepares the tabs anew.
    connect(SurveyPage, &TSurveyPage::SurveyChanged, this, [this] {
        // Clearing preparedFor_ makes ShowTabs prepare every tab again.
        preparedFor_.clear();
        UpdateForward();
    });
    connect(DataPage, &TIntervalPage::MeasuresChanged, this, &TSelExportDlg::UpdateForward);
    connect(TabsPage, &TExportTabsPage::BoxesChanged, this, &TSelExportDlg::BoxesChanged);
    connect(TabsPage, &TExportTabsPage::HarmonicsClicked, this, &TSelExportDlg::ChooseHarmonics);
    connect(OutputPage, &TExportOutputPage::BaseNameChanged, this, &TSelExportDlg::UpdateForward);
    ShowFirstPage();
}

bool TSelExportDlg::CanGoForward(int page) const
{
    switch (page) {
    case PageSurvey: return SurveyPage->HasSurvey();
    case PageData: return DataPage->AnyChecked();
    case PageTabs: {
        // Page 3 goes on only when every ticked measure's tab is valid and its chosen columns fit
        // an Excel 5.0 sheet.
        const unsigned measures = DataPage->CheckedMask();
        if (!TabsPage->AllValid(measures)) return false;
        const TExportParams choices = ChoicesWithTabs();
        for (const TMeasureBox& box : kExportMeasureBoxes)
            if ((measures & Bit(box.Measure)) && !FitsSheet(box.Measure, choices)) return false;
        return true;
    }
    case PageOutput: return OutputPage->CanFinish();
    default: return false;
    }
}

void TSelExportDlg::PageEntered(int page)
{
    // Entering page 2 refills SurveySelection from the picked file each time, so a changed survey
    // is offered its own measures.
    if (page == PageData) LoadExportSurvey();
    if (page == PageTabs) ShowTabs();
    if (page == PageOutput) OutputPage->ShowOutputNames(DataPage->CheckedMask());
}

void TSelExportDlg::LoadExportSurvey()
{
    FillSurveySelection(SurveyPage->SelectedFile, SurveyPage->Lines, SurveySelection());
    // The samples are masked out of the offer as they are never exported.
    DataPage->OfferMeasures(SurveySelection(), AvailableMeasures(SurveyPage->Lines) & ~kSamplesBit);
}

void TSelExportDlg::ShowTabs()
{
    // A different survey drops every prepared tab.
    if (preparedFor_ != SurveyPage->SelectedFile) {
        preparedFor_ = SurveyPage->SelectedFile;
        prepared_ = 0;
    }
    const unsigned measures = DataPage->CheckedMask();
    for (const TExportTabLayout& tab : kExportTabs) {
        const int k = tab.Measure;
        // Tabs already prepared keep their edits when page 3 is entered again; unticked measures
        // are left for later.
        if (!(measures & Bit(k)) || (prepared_ & Bit(k))) continue;
        // A file that passed the survey's check but whose first record is damaged offers nothing.
        if (!ReadMeasureAvailability(k, SurveySelection().File(k).FileName, params_))
            ShowError(SurveyCorruptedMessage(k));
        TabsPage->ShowState(k, InitialTabState(k, params_.Measure(k)));
        prepared_ |= Bit(k);
    }
    TabsPage->ShowMeasureTabs(measures);
}

TExportParams TSelExportDlg::ChoicesWithTabs() const
{
    // A copy: params_ itself takes the tabs' boxes only when Finish is accepted.
    TExportParams choices = params_;
    for (const TExportTabLayout& tab : kExportTabs)
        StoreTabState(tab.Measure, TabsPage->State(tab.Measure), choices.Measure(tab.Measure));
    return choices;
}

bool TSelExportDlg::FitsSheet(int measure, const TExportParams& choices) const
{
    return ExportSheetColumns(measure, choices) <= kExcelMaxCols;
}

void TSelExportDlg::WarnIfBeyondSheet(int measure)
{
    const TExportParams choices = ChoicesWithTabs();
    // Silent when it fits, so the warning comes only on a change that goes beyond the sheet.
    if (FitsSheet(measure, choices)) return;
    ShowMessage("The chosen " + std::string(MeasureName(measure)) + " values need " +
                    std::to_string(ExportSheetColumns(measure, choices)) + " columns; an Excel 5.0 sheet holds " +
                    std::to_string(kExcelMaxCols) + ". Choose fewer phases, statistics or harmonics.",
                MsgType::Warning, MbOk);
}

void TSelExportDlg::BoxesChanged(int measure)
{
    WarnIfBeyondSheet(measure);
    UpdateForward();
}

void TSelExportDlg::ChooseHarmonics(int measure)
{
    // Current harmonics use the Current lists and picker mode; every other measure uses the
    // voltage ones.
    const bool current = measure == MeasureCurrentHarmonics;
    THarmListDlg picker(this);
    picker.SetupHarmList(current ? params_.CurrentOrders : params_.VoltageOrders,
                         current ? params_.CurrentChosen : params_.VoltageChosen,
                         current ? params_.CurrentOrderCount : params_.VoltageOrderCount,
                         current ? params_.CurrentChosenCount : params_.VoltageChosenCount,
                         TickedPhases(TabsPage->State(measure)), current ? PickCurrentHarmonics : PickVoltageHarmonics);
    // A cancelled picker leaves the chosen orders as they were.
    if (picker.exec() != QDialog::Accepted) return;
    int count = 0;
    // The picker writes the chosen orders and their count, which is then stored for the matching
    // kind; BoxesChanged rechecks the width.
    picker.GetHarmList(current ? params_.CurrentChosen : params_.VoltageChosen, count);
    (current ? params_.CurrentChosenCount : params_.VoltageChosenCount) = count;
    BoxesChanged(measure);
}

bool TSelExportDlg::FinishWizard()
{
    // Interval choices that cannot be stored keep the wizard open.
    if (!DataPage->StoreChoices(SurveySelection())) return false;
    TExportParams choices = ChoicesWithTabs();
    const unsigned measures = DataPage->CheckedMask();
    for (int k = 1; k <= kMeasureSlots; ++k)
        choices.Measure(k).OutputPath = (measures & Bit(k)) && ExportTabOf(k) ? OutputPage->OutputPath(k) : "";
    choices.Format = OutputPage->Format();
    // Nothing is written or replaced before the exporter has a complete workbook; the names are
    // only asked about and tried here.
    const bool accepted = CheckExportPaths(choices) && CheckOutputFiles(choices) == OutputCheck::Accepted &&
                          WriteExportParams(choices, DataDir() + std::string(kExportParamsFileName));
    if (!accepted) {
        // Any refusal returns to the base name for another try.
        OutputPage->EditBase->setFocus();
        return false;
    }
    // params_ holds what was written only after success.
    params_ = choices;
    return true;
}
