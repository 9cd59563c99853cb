// Main window roads: Open and Reopen Survey, repository import, the task roads, routed commands.
#include "app/child_form.h"
#include "app/event_number_edit.h"
#include "app/main_form.h"
#include "fixtures/archive_fixture.h"
#include "fixtures/data_fixture.h"
#include "fixtures/samples_fixture.h"
#include "fixtures/selection_fixture.h"
#include "fixtures/survey_fixture.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/scripted_messages.h"
#include "wizards/save_read_dlg.h"
#include "wizards/sel_data_dlg.h"
#include "wizards/survey_page.h"
#include "wizards/survey_picker.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// A child of any view kind that is also printable; it counts Print calls so a test can tell
// whether the main form's print command reached it, and it stands in for real views wherever only
// the kind matters.
struct CountingChild : TChildForm, TPrintable {
    CountingChild(TViewKind kind, const TChildContext& context) : TChildForm(kind, context) {}
    void Print() override { ++prints; }
    int prints = 0;
};

// A measure view with a values block.
struct ValuesView : CountingChild, TValuesSource {
    ValuesView(TViewKind kind, const TChildContext& context) : CountingChild(kind, context) {}
    // Every field but SurveyName keeps its default; the Values test checks that this name reaches
    // the values sheet factory unchanged.
    TValuesBlock ValuesBlock() const override
    {
        TValuesBlock block;
        block.SurveyName = "site.orv";
        return block;
    }
};

// Writes a data file holding one voltage trend record, then a survey listing that file under
// number 1, and returns the survey path, which the tests hand to the selection wizard.
std::string WriteVoltageSurvey(const TempProgDir& dir)
{
    TrendRecordFields r;
    // Three default phases.
    r.phases = {{}, {}, {}};
    WriteDataFile(dir / "v.vme", {TrendRecord(MeasureVoltage, r)});
    SurveyFixture survey;
    survey.dataFiles = {{1, "v.vme"}};
    return WriteSurveyFile(dir / "v.orv", survey);
}

// Drives the wizard: choose the file (unless preset), Next, Finish.
int FinishWizard(QDialog& dialog, const std::string& path)
{
    // Relies on the dialog passed to ExecModal being the selection wizard.
    auto& wizard = static_cast<TSelDataDlg&>(dialog);
    // When Reopen has already preset the file, the survey page is skipped and Finish is pressed
    // straight away.
    if (wizard.SelectedFile().empty()) {
        wizard.SurveyPage->Picker->SelectFile(path);
        wizard.BtnNextClick();
    }
    wizard.BtnFinishClick();
    // Returning the wizard's result lets ExecModal report Finish or Cancel to the form as a real
    // modal run would.
    return wizard.result();
}
}  // namespace

TEST(MainFormRoads, OpenSurveyRecordsTheSurveyAndOpensItsViews)
{
    TempProgDir dir;
    ScriptedMessages messages;
    std::string path = WriteVoltageSurvey(dir);
    TMainForm form;
    // Without this factory the survey's voltage data would open no child (see
    // RegistrationsBelongToTheirMainWindow).
    form.WindowRegistry.RegisterMeasureView(MeasureVoltage, [](const TChildContext& context, QWidget*) { return new CountingChild(TViewKind::Voltage, context); });
    // Replacing ExecModal drives the wizard from code instead of waiting for a user.
    form.ExecModal = [&](QDialog& d) { return FinishWizard(d, path); };
    form.ItemOpenSurveyClick();
    // No message box means the open went through without an error.
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(form.Recent.List(RecentList::Surveys), std::vector<std::string>{path});
    ASSERT_EQ(form.MdiArea->subWindowList().size(), 1);
    EXPECT_EQ(form.ActiveChild()->ViewKind(), TViewKind::Voltage);
}

TEST(MainFormRoads, TheSurveyFolderIsThatOfTheSurveyOpenedLastAlsoAfterARestart)
{
    TempProgDir dir;
    ScriptedMessages messages;
    KeptLastPath keptLastPath;
    const std::string path = WriteVoltageSurvey(dir);
    CreateFolder(dir / "earlier");
    // The recent surveys list names a survey in another folder; constructing the form reads it, so
    // the survey folder starts there before anything is opened.
    dir.Write("orv.mru", dir / "earlier/old.orv\n");
    TMainForm form;
    EXPECT_EQ(LastPath().SurveyPath, dir / "earlier/");
    EXPECT_FALSE(LastPath().DataPathSet);
    form.ExecModal = [&](QDialog& d) { return FinishWizard(d, path); };
    form.ItemOpenSurveyClick();
    EXPECT_TRUE(LastPath().SurveyPathSet);
    // After the open, the folder is that of v.orv, the test's own directory, with the trailing
    // separator dir.Path() gives.
    EXPECT_EQ(LastPath().SurveyPath, dir.Path());
}

TEST(MainFormRoads, RegistrationsBelongToTheirMainWindow)
{
    TempProgDir dir;
    ScriptedMessages messages;
    std::string path = WriteVoltageSurvey(dir);
    {
        TMainForm first;
        first.WindowRegistry.RegisterMeasureView(MeasureVoltage, [](const TChildContext& context, QWidget*) { return new CountingChild(TViewKind::Voltage, context); });
    }
    TMainForm second;
    second.ExecModal = [&](QDialog& d) { return FinishWizard(d, path); };
    second.ItemOpenSurveyClick();
    // The second window still records the survey but has no voltage factory, so no child opens.
    EXPECT_EQ(second.Recent.List(RecentList::Surveys), std::vector<std::string>{path});
    EXPECT_TRUE(second.MdiArea->subWindowList().isEmpty());
}

TEST(MainFormRoads, ReopenRestoresMaximisedChildrenAndPresetsTheWizard)
{
    TempProgDir dir;
    ScriptedMessages messages;
    std::string path = WriteVoltageSurvey(dir);
    TMainForm form;
    form.show();
    form.Recent.Add(RecentList::Surveys, path);
    QMdiSubWindow* sub = form.AddChild(new CountingChild(TViewKind::Voltage, form.ChildContext()));
    sub->showMaximized();
    bool preset = false;
    // Notes whether the wizard came up preset with the recent path, then rejects it so nothing is
    // opened.
    form.ExecModal = [&](QDialog& d) {
        preset = static_cast<TSelDataDlg&>(d).SelectedFile() == path;
        return int(QDialog::Rejected);
    };
    // Index 0 is the entry added just above.
    form.ItemReopenSurveyClick(0);
    EXPECT_TRUE(preset);
    // The maximised child is restored before the wizard runs, even though the wizard was then
    // rejected.
    EXPECT_FALSE(sub->isMaximized());
}

TEST(MainFormRoads, ImportEndsWhenTheOpenDialogIsCancelled)
{
    TempProgDir dir;
    ScriptedMessages messages;
    TMainForm form;
    KeptLastPath keptLastPath;
    // LastPath() is shared state; clearing it lets the last check see that a cancelled import sets
    // no data path.
    LastPath() = {};
    messages.CancelFileDialog();
    form.ItemImportClick();
    // Exactly one file request is made, with the repository title and filter.
    ASSERT_EQ(messages.fileRequests.size(), 1u);
    EXPECT_EQ(messages.fileRequests[0].title, "Open Repository File");
    EXPECT_EQ(messages.fileRequests[0].filter, "Repository Files (*.rpy)|*.rpy");
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(LastPath().DataPathSet);
}

TEST(MainFormRoads, PrintReachesOnlyAnActiveChild)
{
    TempProgDir dir;
    TMainForm form;
    form.show();
    // With no child there is nothing to print, and the call must simply return.
    form.ItemPrintClick();  // no child: nothing happens
    auto* view = new CountingChild(TViewKind::Powers, form.ChildContext());
    form.MdiArea->setActiveSubWindow(form.AddChild(view));
    form.ItemPrintClick();
    EXPECT_EQ(view->prints, 1);
    // Opening the File menu updates its items from the active child, so Print is enabled while a
    // printable child is active.
    form.MFileClick();
    EXPECT_TRUE(form.ItemPrint->isEnabled());
}

TEST(MainFormRoads, ViewMenuFollowsTheActiveChild)
{
    TempProgDir dir;
    TMainForm form;
    form.show();
    struct Case { TViewKind kind; bool settings, copy; };
    // The events list allows settings but no copy, the samples view neither, the voltage view
    // both.
    for (Case c : {Case{TViewKind::EventsList, true, false}, Case{TViewKind::Samples, false, false},
                   Case{TViewKind::Voltage, true, true}}) {
        // Each case adds a new child and activates it; earlier children stay open underneath.
        form.MdiArea->setActiveSubWindow(form.AddChild(new CountingChild(c.kind, form.ChildContext())));
        form.MViewClick();
        EXPECT_EQ(form.ItemSettings->isEnabled(), c.settings) << ViewKindCaption(c.kind);
        EXPECT_EQ(form.ItemCopyClip->isEnabled(), c.copy) << ViewKindCaption(c.kind);
    }
}

namespace {
// A waveform view of a samples file over [first, last], with the event number box it publishes.
struct FakeWaveform : TChildForm, TWaveformNavigator {
    // A samples view of one file covering the period [first, last] that records the navigation
    // calls it receives instead of drawing anything.
    FakeWaveform(const TChildContext& context, std::string path, double first, double last)
        : TChildForm(TViewKind::Samples, context), path_(std::move(path)), first_(first), last_(last)
    {
    }
    // Publishes a command state that enables Next and Go To Event and the number box over 1..count
    // at current; the main form's toolbar follows it. PreviousEvent is not set here, which is why
    // BtnPrec is expected disabled.
    void ShowEventNumberBox(int count, int current)
    {
        TCommandState state;
        state.NextEvent = state.GoToEvent = true;
        state.EventNumber = {.Enabled = true, .Minimum = 1, .Maximum = count, .Value = current};
        PublishCommandState(state);
    }
    void TogglePanMode() override {}
    void ShowFullRange() override {}
    void GoToFirstEvent() override {}
    void GoToPreviousEvent() override {}
    void ToggleAutoBackward() override {}
    void ToggleAutoForward() override {}
    void GoToNextEvent() override { ++nexts; }
    void GoToLastEvent() override {}
    void GoToEventNumber(int n) override { numbers.push_back(n); }
    std::string SamplesFilePath() const override { return path_; }
    // Both bounds are inclusive: over 100..101, 100.5 holds and 101.5 does not.
    bool PeriodHolds(double t) const override { return t >= first_ && t <= last_; }
    void GoToEventTime(double t) override { shownTime = t; }
    void GoToEventOffset(std::int32_t offset) override { shownOffset = offset; }
    double shownTime = 0;
    std::int32_t shownOffset = 0;
    std::vector<int> numbers;
    int nexts = 0;
    std::string path_;
    double first_, last_;
};
}  // namespace

TEST(MainFormRoads, ShowSamplesAtReusesOnlyAViewWhosePeriodHoldsTheEvent)
{
    TempProgDir dir;
    ScriptedMessages messages;
    // The file does not hold samples, so only a call that needs a new view reaches the type check.
    std::string samples = dir.Write("s.tme", "not a samples file");
    TMainForm form;
    form.show();
    auto* view = new FakeWaveform(form.ChildContext(), samples, 100.0, 101.0);
    form.AddChild(view)->show();

    // 100.5 lies inside the open view's period for the same path, so that view is reused and moved
    // to the time.
    form.ShowSamplesAt(samples, false, 100.5, 99.0, 102.0, 0);
    EXPECT_EQ(view->shownTime, 100.5);
    // With a nonzero offset the view is sent to the offset instead of the time: shownTime stays
    // 100.5, as the check after the next call confirms.
    form.ShowSamplesAt(samples, false, 100.25, 99.0, 102.0, 4711);
    EXPECT_EQ(view->shownOffset, 4711);

    // Outside the view's own period, or from a truncated list: a new view would be needed; the
    // file's type is checked first, and this one is refused with its message.
    form.ShowSamplesAt(samples, false, 101.5, 99.0, 102.0, 0);
    // 101.5 lies outside 100..101, so the open view is left alone.
    EXPECT_EQ(view->shownTime, 100.5);
    ASSERT_EQ(messages.messages.size(), 1u);
    // rfind from position 0 returns 0 only when the text starts with that prefix.
    EXPECT_EQ(messages.messages[0].text.rfind("Invalid File type: ", 0), 0u);
    // A truncated list is never served by the open view, even at 100.75 inside its period; no
    // second view opens, since the file is refused again.
    form.ShowSamplesAt(samples, true, 100.75, 99.0, 102.0, 0);
    EXPECT_EQ(view->shownTime, 100.5);
    EXPECT_EQ(form.MdiArea->subWindowList().size(), 1);

    messages.Clear();
    // A file that does not exist is passed over without a message.
    form.ShowSamplesAt(dir / "missing.tme", false, 100.5, 99.0, 102.0, 0);
    EXPECT_TRUE(messages.messages.empty());
}

namespace {
// Runs `drive` on the save wizard once its modal loop is running.
void WhenSaveWizardShows(std::function<void(TSaveReadDlg&)> drive)
{
    // A zero timer fires once an event loop runs, which is the wizard's own modal loop, so
    // activeModalWidget is the save wizard by then; a failed ASSERT leaves only this lambda.
    QTimer::singleShot(0, [drive] {
        auto* wizard = qobject_cast<TSaveReadDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(wizard, nullptr);
        drive(*wizard);
    });
}
}  // namespace

TEST(MainFormRoads, OpenSurveyNowIsAskedOnlyAfterACompletedSave)
{
    TempProgDir dir;
    ScriptedMessages messages;
    TMainForm form;
    KeptLastPath keptLastPath;
    LastPath() = {};
    const std::string rpy =
        WriteBytes(dir / "site.rpy", RepositoryBytes(9, {{1, DataFileBytes({TrendRecord(MeasureVoltage, {})})}}));
    std::string presetSurvey;
    // Records the file the selection wizard was preset with, then rejects it.
    form.ExecModal = [&](QDialog& d) {
        presetSurvey = static_cast<TSelDataDlg&>(d).SelectedFile();
        return int(QDialog::Rejected);
    };

    // The next file dialog, the import's Open Repository File, returns the repository.
    messages.PickFile(rpy);
    // A cancelled save must not lead to the Open Survey question.
    WhenSaveWizardShows([](TSaveReadDlg& wizard) { wizard.BtnCancelClick(); });
    form.ItemImportClick();
    EXPECT_FALSE(messages.Shown("Open Survey now ?"));
    EXPECT_TRUE(presetSurvey.empty());

    messages.PickFile(rpy);
    // Next, Browse answered with site.orv, then Finish: the save completes and the question
    // follows.
    WhenSaveWizardShows([&](TSaveReadDlg& wizard) {
        wizard.BtnNextClick();
        messages.PickFile(dir / "site.orv");
        wizard.BtnBrowseClick();
        wizard.BtnFinishClick();
    });
    form.ItemImportClick();
    EXPECT_TRUE(messages.Shown("Open Survey now ?"));
    EXPECT_EQ(presetSurvey, dir / "site.orv");  // Yes: the selection wizard opens on it
}

namespace {
// A main window with fake task windows and document windows.
class TaskRoads : public ::testing::Test {
protected:
    // Registers document window factories for both report kinds, each recording the kind and path
    // it was asked to open in `opened`.
    void SetUp() override
    {
        for (TViewKind kind : {TViewKind::AnalysisReport, TViewKind::SummaryReport}) {
            form.WindowRegistry.RegisterDocumentWindow(kind, [this, kind](const TChildContext& context, QWidget*, const std::string& path) {
                opened.push_back({kind, path});
                return new CountingChild(kind, context);
            });
        }
    }
    TempProgDir dir;
    ScriptedMessages messages;
    TMainForm form;
    // Members initialise in declaration order, so form exists before this reference into its
    // registry is taken; moving road above form would bind it to an unbuilt object.
    TRoadWindows& road = form.WindowRegistry.RoadWindows();
    std::vector<std::pair<TViewKind, std::string>> opened;
};
}  // namespace

TEST_F(TaskRoads, AnalysisOpensTheReportOnlyWhenItWasSaved)
{
    bool finish = false, save = false;
    int engineRuns = 0;
    // The wizard's return value decides whether the engine runs at all.
    road.AnalysisWizard = [&](QWidget*, TSharedWindows&) { return finish; };
    // The engine names the report it would save and returns whether it was saved.
    road.AnalysisEngine = [&](QWidget*, std::string& name) {
        ++engineRuns;
        name = dir / "site.rep";
        return save;
    };
    form.ItemRunAnalysisClick();  // wizard cancelled
    EXPECT_EQ(engineRuns, 0);
    finish = true;
    // The engine runs, but an unsaved report is neither recorded nor opened.
    form.ItemRunAnalysisClick();  // "No" to saving the report
    EXPECT_EQ(engineRuns, 1);
    EXPECT_TRUE(form.Recent.List(RecentList::Reports).empty());
    EXPECT_TRUE(opened.empty());
    save = true;
    form.ItemRunAnalysisClick();
    EXPECT_EQ(form.Recent.List(RecentList::Reports), std::vector<std::string>{dir / "site.rep"});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(TViewKind::AnalysisReport, dir / "site.rep"));
    EXPECT_EQ(form.ActiveChild()->ViewKind(), TViewKind::AnalysisReport);
}

TEST_F(TaskRoads, SummaryRecordsTheSurveyAndOpensTheReportUnlessAborted)
{
    form.show();
    const std::string survey = dir.Write("site.orv", "x");
    std::string preset = "unset";
    bool completed = false;
    // Records the preset survey and always returns the same survey, standing in for a finished
    // wizard.
    road.SummaryWizard = [&](QWidget*, TSharedWindows&, const std::string& presetSurvey) -> std::optional<std::string> {
        preset = presetSurvey;
        return survey;
    };
    road.SummaryEngine = [&](QWidget*) { return completed; };

    // A fresh summary passes an empty preset; the survey is recorded even though the engine then
    // returns false.
    form.ItemSummaryClick();  // aborted: the survey is recorded, no report opens
    EXPECT_EQ(preset, "");
    EXPECT_EQ(form.Recent.List(RecentList::Summaries), std::vector<std::string>{survey});
    EXPECT_TRUE(opened.empty());

    completed = true;
    QMdiSubWindow* maximised = form.AddChild(new CountingChild(TViewKind::Voltage, form.ChildContext()));
    maximised->showMaximized();
    // Reopening entry 0 presets the recorded survey, restores the maximised child and, with the
    // engine completing, opens the summary report.
    form.ItemReopenSummaryClick(0);
    EXPECT_EQ(preset, survey);
    EXPECT_FALSE(maximised->isMaximized());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, TViewKind::SummaryReport);

    // An empty optional stands for a cancelled wizard.
    road.SummaryWizard = [](QWidget*, TSharedWindows&, const std::string&) { return std::optional<std::string>(); };
    form.ItemSummaryClick();  // wizard cancelled: nothing further
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(TaskRoads, ExportBarReportAndValuesReachTheirWindows)
{
    form.show();
    bool finish = false;
    int exports = 0;
    road.ExportWizard = [&](QWidget*, TSharedWindows&) { return finish; };
    road.Exporter = [&](QWidget*) { ++exports; };
    // With the wizard not finished, the exporter is not called.
    form.ItemExportClick();
    EXPECT_EQ(exports, 0);
    finish = true;
    form.ItemExportClick();
    EXPECT_EQ(exports, 1);

    std::string barReportOf;
    road.BarReport = [&](QWidget*, TSharedWindows&, const std::string& file) { barReportOf = file; };
    // Bar Report passes the form's current report file name to its window.
    form.ReportFileName = "/reports/site.rep";
    form.ItemBarReportClick();
    EXPECT_EQ(barReportOf, "/reports/site.rep");

    std::vector<std::pair<std::string, int>> valuesOf;
    // The factory receives the active view's values block and a measure kind, and returns the
    // sheet that becomes the active child.
    road.ValuesSheet = [&](const TChildContext& context, const TValuesBlock& block, int measureKind) {
        valuesOf.push_back({block.SurveyName, measureKind});
        return new CountingChild(TViewKind::ValuesSheet, context);
    };
    form.MdiArea->setActiveSubWindow(form.AddChild(new ValuesView(TViewKind::EventsList, form.ChildContext())));
    // A values block alone is not enough: the events list kind gets no sheet.
    form.BtnValuesClick();  // the events list has no Values command
    form.MdiArea->setActiveSubWindow(form.AddChild(new CountingChild(TViewKind::Powers, form.ChildContext())));
    form.BtnValuesClick();  // a view without a values block
    EXPECT_TRUE(valuesOf.empty());
    form.MdiArea->setActiveSubWindow(form.AddChild(new ValuesView(TViewKind::Powers, form.ChildContext())));
    form.BtnValuesClick();
    EXPECT_EQ(valuesOf, (std::vector<std::pair<std::string, int>>{{"site.orv", 7}}));
    EXPECT_EQ(form.ActiveChild()->ViewKind(), TViewKind::ValuesSheet);
}

TEST(MainFormRoads, EventToolbarActsOnAnActiveWaveformViewWithTheClampedNumber)
{
    TempProgDir dir;
    TMainForm form;
    form.show();
    auto* waveform = new FakeWaveform(form.ChildContext(), "s.tme", 0, 1);
    QMdiSubWindow* sub = form.AddChild(waveform);
    form.MdiArea->setActiveSubWindow(sub);
    // The published state sets the toolbar: maximum 40, value 7, spin box and Next enabled.
    waveform->ShowEventNumberBox(40, 7);
    EXPECT_EQ(form.SpinEdit->maximum(), 40);
    EXPECT_EQ(form.SpinEdit->value(), 7);
    EXPECT_TRUE(form.SpinEdit->isEnabled());
    EXPECT_TRUE(form.BtnNext->isEnabled());
    EXPECT_FALSE(form.BtnPrec->isEnabled());
    form.BtnNextClick();
    // Go To Event and Enter in the box each send the box's value, 7, to the waveform.
    form.BtnEventClick();
    form.SpinEditEnter();
    EXPECT_EQ(waveform->nexts, 1);
    EXPECT_EQ(waveform->numbers, (std::vector<int>{7, 7}));
    EXPECT_EQ(form.CurrentEventNumber, 7);

    // Activating a view that is not a waveform disables the box, and the buttons no longer reach
    // the waveform.
    form.MdiArea->setActiveSubWindow(form.AddChild(new CountingChild(TViewKind::Voltage, form.ChildContext())));
    EXPECT_FALSE(form.SpinEdit->isEnabled());
    form.BtnNextClick();
    form.BtnEventClick();
    EXPECT_EQ(waveform->nexts, 1);
    EXPECT_EQ(waveform->numbers.size(), 2u);
}

TEST(MainFormRoads, ShowSamplesAtOpensANewViewOnlyWhenTheSurveyLookupSucceeds)
{
    TempProgDir dir;
    ScriptedMessages messages;
    std::string samples = WriteSamplesFile(dir / "s.tme", 4, {SamplesRecordFields{}});
    TMainForm form;
    std::vector<FakeWaveform*> created;
    // Each new samples view is a fake with a period wide enough to hold any time these calls use.
    form.WindowRegistry.RegisterMeasureView(MeasureSamples, [&](const TChildContext& context, QWidget*) {
        created.push_back(new FakeWaveform(context, samples, 0, 1e9));
        return created.back();
    });
    bool found = false;
    // The lookup names the owning survey, but its return value decides whether that selection is
    // used.
    form.WindowRegistry.RegisterSamplesSurveyLookup([&](const std::string&, double, double, TSurveySelection& owner) {
        owner.Name = "owner.orv";
        return found;
    });
    form.show();

    // The lookup fails: no view on whatever survey was selected before.
    form.ShowSamplesAt(samples, false, 100.5, 99.0, 102.0, 0);
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(messages.messages.empty());

    found = true;
    form.ShowSamplesAt(samples, false, 100.5, 99.0, 102.0, 0);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->shownTime, 100.5);
    EXPECT_EQ(created[0]->Context().Selection().Name, "owner.orv");  // opened on the survey found
    // A truncated list always opens a new view, even over one of the same file.
    form.ShowSamplesAt(samples, true, 100.5, 99.0, 102.0, 64);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[1]->shownOffset, 64);
    EXPECT_EQ(form.MdiArea->subWindowList().size(), 2);
}
