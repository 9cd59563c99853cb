// The analysis wizard driven offscreen: the measures it offers, the parameters page, Finish with
// its refusals and the parameter check, and the records it fills.
#include "analysis/sel_analysis_dlg.h"

#include "analysis/analysis_params.h"
#include "analysis/analysis_params_page.h"
#include "analysis/limits_dlg.h"
#include "analysis/limits_file.h"
#include "dialogs/elided_label.h"
#include "dialogs/spin_button.h"
#include "fixtures/data_fixture.h"
#include "fixtures/key_input.h"
#include "fixtures/report_fixture.h"
#include "fixtures/selection_fixture.h"
#include "fixtures/shared_windows_fixture.h"
#include "fixtures/short_date_format.h"
#include "fixtures/survey_fixture.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/prog_dirs.h"
#include "platform/scripted_messages.h"
#include "wizards/interval_fields.h"
#include "wizards/interval_page.h"
#include "wizards/survey_page.h"
#include "wizards/survey_picker.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// The exact refusal text shown when the window in days is longer than the selected interval, line
// break included.
const char* const kWindowLongerThanInterval = "Analysis Window duration cannot be\nlonger than analysis date Interval.";

// Builds one trend record with three empty phases at the given time. The period is in the file's
// own unit (10 for voltage, 600 seconds for frequency). Flags default to 2, while the unbalance
// file below passes 32, which leaves that measure unoffered.
Bytes Trend(int measure, FixtureStamp time, std::int16_t period, std::uint16_t flags = 2)
{
    return TrendRecord(measure, {.time = time, .period = period, .flags = flags, .phases = {{}, {}, {}}});
}

// Each test gets a temporary program folder, scripted message answers, the shared windows and a
// dd/MM/yyyy short date format, so dates appear as "14/03/2024".
class SelAnalysis : public ::testing::Test {
protected:
    KeptLastPath keptLastPath_;
    // Program folders are created and the last path cleared before each test. Setting WindowDays
    // to 99 and VLow to 55 lets the tests show that a new wizard resets the parameters to their
    // defaults, 7 days and VLow 10.00.
    void SetUp() override
    {
        CreateProgramFolders();
        LastPath() = {};
        // Nothing of an earlier analysis may show through.
        AnalysisParams().WindowDays = 99;
        AnalysisParams().Limits.VLow = 55;
    }

    // From 14/03/2024 23:05 (the first event) to 17/03/2024 12:00 (the last frequency record):
    // voltage every 10 minutes, frequency counted in seconds (600 s, stamped at 30 s past),
    // unbalance without minimum/average/maximum, a flicker line naming a missing file, events,
    // and powers, which an analysis never judges.
    std::string WriteSurvey(int layout = 18)
    {
        // Voltage runs from 15/03 10:00 to 17/03 09:30 and frequency from 15/03 10:00:30 to 17/03
        // 12:00:30. Together with the events from 14/03 23:05, these make the wizard's default
        // interval.
        WriteDataFile(dir / "s.vme", {Trend(1, {2024, 3, 15, 10, 0}, 10), Trend(1, {2024, 3, 17, 9, 30}, 10)});
        WriteDataFile(dir / "s.hze", {Trend(2, {2024, 3, 15, 10, 0, 30}, 600), Trend(2, {2024, 3, 17, 12, 0, 30}, 600)});
        WriteDataFile(dir / "s.une", {Trend(3, {2024, 3, 15, 10, 0}, 10, 32)});
        WriteDataFile(dir / "s.ale", {EventRecord({.time = {2024, 3, 14, 23, 5}}), EventRecord({.time = {2024, 3, 15, 12, 0}})});
        WriteDataFile(dir / "s.wme", {PowerRecord({})});
        SurveyFixture survey;
        survey.layout = layout;
        // Slot 5 names s.fle, which is never written, so flicker cannot be offered; slot 4 has no
        // file at all.
        survey.dataFiles = {{1, "s.vme"}, {2, "s.hze"}, {3, "s.une"}, {5, "s.fle"}, {6, "s.ale"}};
        // Only the 18-line layout gets a power file; the 10-line survey has none.
        if (layout == 18) survey.dataFiles[7] = "s.wme";
        return WriteSurveyFile(dir / "s.orv", survey);
    }

    // The wizard on its parameters page, the survey chosen.
    void WalkToParams(TSelAnalysisDlg& wizard)
    {
        // Two Next presses go from the survey page through the data page to the parameters page,
        // index 2.
        wizard.SurveyPage->Picker->SelectFile(WriteSurvey());
        wizard.BtnNextClick();
        wizard.BtnNextClick();
        ASSERT_EQ(wizard.CurrentPage(), 2);
    }

    TempProgDir dir;
    ScriptedMessages messages;
    TestSharedWindows windows;
    ShortDateFormat dates{"dd/MM/yyyy"};
};
}  // namespace

// Selecting the survey shows its header on the first page and enables Next. The data page then
// offers only the measures whose files read and can be judged: voltage, frequency and alarms.
TEST_F(SelAnalysis, OffersTheAnalysableMeasuresAndFillsTheirSlots)
{
    TSelAnalysisDlg wizard(windows);
    EXPECT_EQ(wizard.windowTitle(), "Run Compliance Analysis");
    EXPECT_FALSE(wizard.BtnNext->isEnabled());
    wizard.SurveyPage->Picker->SelectFile(WriteSurvey());
    EXPECT_EQ(wizard.SurveyPage->Label1->text(), "Feeder 3");
    ASSERT_TRUE(wizard.BtnNext->isEnabled());
    wizard.BtnNextClick();

    const QStringList captions = {"Voltage", "Frequency", "Unbalance", "Voltage Harmonics", "Flicker", "Alarms"};
    // Only slots 1 to 6 have boxes; higher slots up to kMeasureCount return nullptr.
    for (int k = 1; k <= kMeasureCount; ++k) {
        QCheckBox* box = wizard.DataPage->Box(k);
        if (k > 6) {
            EXPECT_EQ(box, nullptr) << k;
            continue;
        }
        ASSERT_NE(box, nullptr) << k;
        EXPECT_EQ(box->text(), captions[k - 1]);
        const bool offered = k == 1 || k == 2 || k == 6;  // unbalance lacks min/avg/max, flicker its file
        EXPECT_EQ(box->isEnabled(), offered) << k;
        EXPECT_EQ(box->isChecked(), offered) << k;
    }
    EXPECT_TRUE(wizard.BtnNext->isEnabled());
    // Bits 0, 1 and 5 of 0b100011 are measures 1, 2 and 6, the three offered. The frequency flag
    // word is 30 * 256 = 7680 for this file, and 0 once frequency is rejected.
    EXPECT_EQ(wizard.UsableMeasures(), 0b100011u);
    EXPECT_EQ(wizard.FrequencyFlagWord(), 30 * 256);

    // SurveySelection is filled as soon as the data page opens, before Finish. A slot read but not
    // offered keeps its file name, while the missing flicker file and the powers leave theirs
    // empty.
    const TSurveySelection& s = SurveySelection();
    EXPECT_EQ(s.Name, "s.orv");
    EXPECT_EQ(s.Site, "Substation");
    EXPECT_EQ(s.File(2).Rate, 600);
    EXPECT_EQ(s.File(3).FileName, dir / "s.une");  // read, only not offered
    EXPECT_EQ(s.File(6).RecordCount, 2);
    EXPECT_TRUE(s.File(5).FileName.empty());
    EXPECT_TRUE(s.File(7).FileName.empty());  // powers are never read
    // The interval fields open on the whole span of the files: from the first event to the last
    // frequency record.
    EXPECT_EQ(wizard.DataPage->Interval->EditIniDate->text(), "14/03/2024");
    EXPECT_EQ(wizard.DataPage->Interval->rcEdit1TimeStart->text(), "23:05");
    EXPECT_EQ(wizard.DataPage->Interval->EditEndDate->text(), "17/03/2024");
    EXPECT_EQ(wizard.DataPage->Interval->rcEdit1TimeStop->text(), "12:00");
    EXPECT_TRUE(messages.messages.empty());

    // On the last page Next is hidden and Finish is enabled.
    wizard.BtnNextClick();
    EXPECT_EQ(wizard.CurrentPage(), 2);
    EXPECT_TRUE(wizard.BtnNext->isHidden());
    EXPECT_TRUE(wizard.BtnFinish->isEnabled());
}

// A month of 13 in the first frequency record rejects that file at the data page. A corruption
// message names the file, its box is disabled, its slot emptied and its flag word set to 0, while
// voltage stays checked.
TEST_F(SelAnalysis, CorruptStampMakesItsMeasureUnavailable)
{
    const std::string path = WriteSurvey();
    PatchFile(dir / "s.hze", 8 + 3, {13});  // month 13 in the first record's date
    TSelAnalysisDlg wizard(windows);
    wizard.SurveyPage->Picker->SelectFile(path);
    wizard.BtnNextClick();
    EXPECT_TRUE(messages.Shown("Frequency survey is corrupted. Unable to open the file.\n" + dir / "s.hze" +
                               ": its first record's date does not decode."));
    EXPECT_FALSE(wizard.DataPage->Box(2)->isEnabled());
    EXPECT_TRUE(SurveySelection().File(2).FileName.empty());
    EXPECT_EQ(wizard.FrequencyFlagWord(), 0);
    EXPECT_TRUE(wizard.DataPage->Box(1)->isChecked());
}

// A new wizard writes the defaults over what SetUp left. The period list has six buttons, with
// index 2, "10 minutes", as the default.
TEST_F(SelAnalysis, OpensOnTheDefaultParameters)
{
    TSelAnalysisDlg wizard(windows);
    TAnalysisParams defaults;
    SetDefaultAnalysisParams(defaults);
    EXPECT_EQ(AnalysisParams(), defaults);
    EXPECT_EQ(wizard.ParamsPage->EditWindow->text(), "7");
    EXPECT_EQ(wizard.ParamsPage->RadioPeriod->checkedButton()->text(), "10 minutes");
    EXPECT_EQ(wizard.ParamsPage->LabelLimFile->FullText(), "default");
    QStringList periods;
    for (QAbstractButton* b : wizard.ParamsPage->RadioPeriod->buttons()) periods << b->text();
    EXPECT_EQ(periods, (QStringList{"1 minute", "5 minutes", "10 minutes", "15 minutes", "30 minutes", "60 minutes"}));
}

// A 10-line survey file is rewritten to 13 lines as soon as it is picked, and its site still shows
// on the survey page.
TEST_F(SelAnalysis, TenLineSurveyGetsTheShortUpgradeAndShowsItsInfo)
{
    const std::string path = WriteSurvey(10);
    TSelAnalysisDlg wizard(windows);
    wizard.SurveyPage->Picker->SelectFile(path);
    EXPECT_EQ(LoadSurveyLines(path)->size(), 13u);
    EXPECT_EQ(wizard.SurveyPage->Label2->text(), "Substation");
    wizard.BtnNextClick();
    EXPECT_TRUE(wizard.DataPage->Box(1)->isChecked());
    EXPECT_TRUE(wizard.DataPage->Box(6)->isChecked());
}

// Each step clamps to 1..31, so up from 31 and down from 1 keep the value. An empty field stays
// empty and gives one "Invalid integer conversion" message. The field takes at most three
// characters.
TEST_F(SelAnalysis, SpinButtonStepsTheWindowWithinOneToThirtyOneDays)
{
    TSelAnalysisDlg wizard(windows);
    TAnalysisParamsPage& page = *wizard.ParamsPage;
    struct Case {
        const char* before;
        bool up;
        const char* after;
    } cases[] = {{"7", true, "8"}, {"7", false, "6"}, {"31", true, "31"}, {"30", true, "31"},
                 {"1", false, "1"}, {"2", false, "1"}, {"", true, ""}};
    for (const auto& c : cases) {
        page.EditWindow->setText(c.before);
        (c.up ? page.SpinWindow->UpButton : page.SpinWindow->DownButton)->click();
        EXPECT_EQ(page.EditWindow->text(), c.after) << c.before << c.up;
    }
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Invalid integer conversion"});  // the empty field
    EXPECT_EQ(page.EditWindow->maxLength(), 3);
}

// Out-of-range or non-numeric days stop Finish with one message. The wizard stays on page 2 with
// the focus back in the field, and WindowDays keeps its default 7 because nothing is stored.
TEST_F(SelAnalysis, FinishRefusesAWindowOutsideOneToThirtyOneDays)
{
    TSelAnalysisDlg wizard(windows);
    WalkToParams(wizard);
    for (auto [text, message] : {std::pair{"40", "Days of analysis must be from 1 to 31"},
                                 std::pair{"0", "Days of analysis must be from 1 to 31"},
                                 std::pair{"x", "Invalid integer conversion"}}) {
        messages.Clear();
        wizard.ParamsPage->EditWindow->setText(text);
        wizard.BtnFinishClick();
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{message}) << text;  // the check never runs
        EXPECT_NE(wizard.result(), QDialog::Accepted) << text;
        EXPECT_EQ(wizard.CurrentPage(), 2);
        EXPECT_EQ(wizard.focusWidget(), wizard.ParamsPage->EditWindow);
        EXPECT_EQ(AnalysisParams().WindowDays, 7) << text;
    }
}

// Stop 14/03 23:04 is one minute before the start, 14/03 23:05. With a one-day window, only the
// date order can refuse.
TEST_F(SelAnalysis, FinishRefusesAStopBeforeTheStart)
{
    TSelAnalysisDlg wizard(windows);
    wizard.SurveyPage->Picker->SelectFile(WriteSurvey());
    wizard.BtnNextClick();
    wizard.DataPage->Interval->EditEndDate->setText("14/03/2024");
    wizard.DataPage->Interval->rcEdit1TimeStop->setText("23:04");
    wizard.BtnNextClick();
    wizard.ParamsPage->EditWindow->setText("1");
    wizard.BtnFinishClick();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Stop date and time must be greater than Start date and time"});
    EXPECT_NE(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(wizard.CurrentPage(), 2);
}

// A 7-day window exceeds the interval itself and is refused. Four days fits the interval but not
// voltage or frequency, which a warning names. The alarms file spans under a day yet is never
// named, and 3 days passes with no message.
TEST_F(SelAnalysis, RefusedCheckKeepsTheWizardOpenUntilTheParametersFit)
{
    TSelAnalysisDlg wizard(windows);
    WalkToParams(wizard);
    // 14/03 to 17/03 is four days; voltage and frequency hold three of them.
    wizard.BtnFinishClick();  // 7 days
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kWindowLongerThanInterval});
    EXPECT_NE(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(wizard.CurrentPage(), 2);

    messages.Clear();
    wizard.ParamsPage->EditWindow->setText("4");
    wizard.BtnFinishClick();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "The following data archive(s):\n<Voltage, Frequency>\nhave duration shorter than selected Window duration.");
    EXPECT_EQ(messages.messages[0].type, MsgType::Warning);
    EXPECT_NE(wizard.result(), QDialog::Accepted);

    // Three days fit; the frequency file's 600 s are the 10-minute period, as its flag word says.
    messages.Clear();
    wizard.ParamsPage->EditWindow->setText("3");
    wizard.BtnFinishClick();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

// The 1-minute period matches neither the voltage nor the frequency rate, so Finish asks first. No
// keeps the wizard open; Yes accepts and stores PeriodIndex 0.
TEST_F(SelAnalysis, OtherRateAsksAndOnlyYesCloses)
{
    TSelAnalysisDlg wizard(windows);
    WalkToParams(wizard);
    wizard.ParamsPage->EditWindow->setText("3");
    wizard.ParamsPage->RadioPeriod->button(0)->click();  // 1 minute
    messages.AnswerNext(MbNo);
    wizard.BtnFinishClick();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "The following data archive(s):\n<Voltage, Frequency>\n"
                                         "have Rate different than selected Observation Period.\nContinue ?");
    EXPECT_EQ(messages.messages[0].buttons, unsigned(MbYesNo));
    EXPECT_NE(wizard.result(), QDialog::Accepted);

    messages.AnswerNext(MbYes);
    wizard.BtnFinishClick();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(AnalysisParams().PeriodIndex, 0);
}

// Goes back to the data page to drop frequency, then sets a 2-day window and the 15-minute period;
// the rate question that follows is answered Yes in advance.
TEST_F(SelAnalysis, FinishFillsTheSelectionAndTheParameters)
{
    TSelAnalysisDlg wizard(windows);
    WalkToParams(wizard);
    wizard.BtnBackClick();
    wizard.DataPage->Box(2)->click();  // frequency left out
    wizard.BtnNextClick();
    wizard.ParamsPage->EditWindow->setText("2");
    wizard.ParamsPage->RadioPeriod->button(3)->click();  // 15 minutes: the voltage rate differs
    messages.AnswerNext(MbYes);

    const std::string limitsFile = DataDir() + "site.lim";
    // The limits editor runs modally inside BtnLimits->click(). The zero-delay timer fires within
    // that modal loop and drives the open editor: a new VLow, saved to site.lim, then OK.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<TLimitsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetLimitsFileName(), "default");
        EXPECT_EQ(editor->EditVLow->text(), "10.00");
        editor->EditVLow->setText("7.5");
        messages.PickFile(limitsFile);
        editor->BtnSave->click();
        editor->BtnOk->click();
    });
    wizard.ParamsPage->BtnLimits->click();
    // OK carries the edited limits into AnalysisParams and puts the saved file's path on the
    // label, before Finish is pressed.
    EXPECT_EQ(wizard.ParamsPage->LabelLimFile->FullText(), QString::fromStdString(limitsFile));
    EXPECT_EQ(AnalysisParams().Limits.VLow, 7.5f);
    wizard.BtnFinishClick();
    ASSERT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(messages.Texts().front(), "Limits values saved.");

    // Only voltage and alarms stay selected. Without frequency, the stop is the end of the last
    // voltage record's minute, 09:30:59.999, while the start is still the first event at 23:05.
    const TSurveySelection& s = SurveySelection();
    for (int k = 1; k <= kMeasureSlots; ++k) EXPECT_EQ(s.File(k).Selected, k == 1 || k == 6) << k;
    EXPECT_EQ(s.Start, FixtureTime(2024, 3, 14, 23, 5));
    EXPECT_EQ(s.Stop, FixtureTime(2024, 3, 17, 9, 30, 59, 999));  // frequency no longer stretches it
    TLimitsRecord limits = DefaultLimits();
    limits.VLow = 7.5f;
    EXPECT_EQ(AnalysisParams(), (TAnalysisParams{.WindowDays = 2, .PeriodIndex = 3, .Limits = limits}));
    // The saved file reads back equal to the limits held in the parameters.
    TLimitsRecord saved;
    ASSERT_TRUE(LoadLimitsFile(limitsFile, saved));
    EXPECT_EQ(saved, limits);
}

// Cancel in the editor drops its edit: the limits stay the defaults and the label still says
// default.
TEST_F(SelAnalysis, CancelledLimitsEditorChangesNothing)
{
    TSelAnalysisDlg wizard(windows);
    WalkToParams(wizard);
    QTimer::singleShot(0, [] {
        auto* editor = qobject_cast<TLimitsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        editor->EditVLow->setText("3");
        editor->BtnCancel->click();
    });
    wizard.ParamsPage->BtnLimits->click();
    EXPECT_EQ(AnalysisParams().Limits, DefaultLimits());
    EXPECT_EQ(wizard.ParamsPage->LabelLimFile->FullText(), "default");
}

// Back and Next keep the window text and the checked period button, id 5, "60 minutes".
TEST_F(SelAnalysis, ParametersPageKeepsItsFieldsAcrossBackAndNext)
{
    TSelAnalysisDlg wizard(windows);
    WalkToParams(wizard);
    wizard.ParamsPage->EditWindow->setText("3");
    wizard.ParamsPage->RadioPeriod->button(5)->click();
    wizard.BtnBackClick();
    wizard.BtnNextClick();
    EXPECT_EQ(wizard.ParamsPage->EditWindow->text(), "3");
    EXPECT_EQ(wizard.ParamsPage->RadioPeriod->checkedId(), 5);
}

// The window field is checked when the focus leaves it within the page, and the focus then returns
// to it. Enter presses Finish, which shows the message once rather than once for the field and
// again for Finish. Moving to Cancel shows nothing, so a bad value never blocks dismissing.
TEST_F(SelAnalysis, LeavingTheWindowFieldChecksItOnce)
{
    TSelAnalysisDlg wizard(windows);
    WalkToParams(wizard);
    wizard.show();
    QApplication::setActiveWindow(&wizard);
    QLineEdit* field = wizard.ParamsPage->EditWindow;
    field->setFocus();
    field->setText("40");

    // Within the page: the message, and the focus back on the field.
    wizard.ParamsPage->RadioPeriod->button(1)->setFocus();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Days of analysis must be from 1 to 31"});
    EXPECT_EQ(QApplication::focusWidget(), field);

    // Enter in the field presses Finish, which says it once.
    messages.Clear();
    PressKey(field, Qt::Key_Return);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Days of analysis must be from 1 to 31"});
    EXPECT_TRUE(wizard.isVisible());

    // Cancel needs no window.
    messages.Clear();
    wizard.BtnCancel->setFocus();
    EXPECT_TRUE(messages.messages.empty());
    wizard.BtnCancel->click();
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
}

// A folder chosen on the survey page is recorded as the last data path even when the wizard is
// rejected.
TEST_F(SelAnalysis, CancelStillRecordsTheFolder)
{
    WriteSurvey();
    {
        TSelAnalysisDlg wizard(windows);
        wizard.SurveyPage->Picker->SetFolder(dir.Path());
        wizard.reject();
    }
    EXPECT_TRUE(LastPath().DataPathSet);
    EXPECT_EQ(LastPath().DataPath, dir.Path());
}
