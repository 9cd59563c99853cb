// The wizard frame's paging and buttons, and a three-page wizard built on the shared survey and
// interval pages the way the analysis, summary and export wizards are.
#include "wizards/wizard_frame.h"

#include "fixtures/data_fixture.h"
#include "fixtures/key_input.h"
#include "fixtures/shared_windows_fixture.h"
#include "fixtures/short_date_format.h"
#include "fixtures/survey_fixture.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/scripted_messages.h"
#include "survey/selection_loader.h"
#include "wizards/interval_fields.h"
#include "wizards/interval_page.h"
#include "wizards/survey_page.h"
#include "wizards/survey_picker.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {
// Four pages of one edit each; the test decides whether page 1 is skipped, whether the user may go on and
// whether Finish is accepted.
class TFourPages : public TWizardFrame {
public:
    // Each of the four edits becomes one page. ShowFirstPage runs only after every page has been
    // added.
    explicit TFourPages(TSharedWindows& windows) : TWizardFrame(windows, nullptr, "Four Pages", QSize(400, 300))
    {
        for (int i = 0; i < 4; ++i) edits.push_back(new QLineEdit(this)), AddPage(edits.back());
        ShowFirstPage();
    }
    std::vector<QLineEdit*> edits;
    // These flags and counters steer and record the four overrides below.
    bool skipPage1 = false;
    bool mayGoOn = true;
    bool finishAccepted = false;
    std::vector<int> entered;
    int finishes = 0;

protected:
    // From page 0, a set skipPage1 jumps straight to page 2; every other page defers to the
    // frame's default.
    int NextPage(int page) const override { return page == 0 && skipPage1 ? 2 : TWizardFrame::NextPage(page); }
    // Records each page reached going forward. Page 0, shown by ShowFirstPage, and pages returned
    // to by Back do not appear.
    void PageEntered(int page) override { entered.push_back(page); }
    bool CanGoForward(int) const override { return mayGoOn; }
    // Counts every Finish attempt. Returning false keeps the wizard open on its page.
    bool FinishWizard() override
    {
        ++finishes;
        return finishAccepted;
    }
};

}  // namespace

TEST(WizardFrame, NextShowsUntilTheLastPageAndBackRetracesTheWayCome)
{
    TestSharedWindows windows;
    TFourPages w(windows);
    w.skipPage1 = true;
    EXPECT_EQ(w.CurrentPage(), 0);
    EXPECT_FALSE(w.BtnBack->isEnabled());
    EXPECT_TRUE(w.BtnNext->isEnabled());
    EXPECT_TRUE(w.BtnFinish->isHidden());
    w.BtnNext->click();
    EXPECT_EQ(w.CurrentPage(), 2);  // page 1 skipped
    // Back follows the recorded path, going from 2 to 0, and ignores the cleared flag.
    w.skipPage1 = false;            // the way back is the way come, whatever the wizard says now
    w.BtnNext->click();
    EXPECT_EQ(w.CurrentPage(), 3);
    EXPECT_EQ(w.entered, (std::vector<int>{2, 3}));
    EXPECT_TRUE(w.BtnNext->isHidden());
    EXPECT_FALSE(w.BtnFinish->isHidden());
    EXPECT_TRUE(w.BtnFinish->isEnabled());
    w.BtnBack->click();
    EXPECT_EQ(w.CurrentPage(), 2);
    EXPECT_TRUE(w.BtnFinish->isHidden());
    // Leaving the last page hides Finish and also disables it.
    EXPECT_FALSE(w.BtnFinish->isEnabled());
    w.BtnBack->click();
    EXPECT_EQ(w.CurrentPage(), 0);
    EXPECT_FALSE(w.BtnBack->isEnabled());
    EXPECT_EQ(w.entered, (std::vector<int>{2, 3}));  // Back prepares nothing
}

TEST(WizardFrame, GoingOnFollowsTheWizardsAnswerForThePageShown)
{
    TestSharedWindows windows;
    TFourPages w(windows);
    w.mayGoOn = false;
    // UpdateForward asks CanGoForward again for the page shown and sets Next to match.
    w.UpdateForward();
    EXPECT_FALSE(w.BtnNext->isEnabled());
    w.mayGoOn = true;
    w.UpdateForward();
    EXPECT_TRUE(w.BtnNext->isEnabled());
    // Three Nexts reach the last page, 3.
    for (int i = 0; i < 3; ++i) w.BtnNextClick();
    w.mayGoOn = false;
    w.UpdateForward();
    EXPECT_FALSE(w.BtnFinish->isEnabled());
    EXPECT_FALSE(w.BtnNext->isEnabled());  // hidden on a last page, and off
}

TEST(WizardFrame, FocusOnAHiddenNextGoesToTheButtonShownNeverToCancel)
{
    TestSharedWindows windows;
    TFourPages w(windows);
    w.show();
    // On show, the page's own edit holds the focus.
    EXPECT_EQ(w.focusWidget(), w.edits[0]);  // the page has it
    w.BtnNext->setFocus();
    w.BtnNext->click();
    w.BtnNext->click();
    // While Next stays visible after a click, it keeps the focus.
    EXPECT_EQ(w.focusWidget(), w.BtnNext);
    w.BtnNext->click();
    EXPECT_EQ(w.focusWidget(), w.BtnFinish);  // so Enter finishes
    w.BtnBack->click();
    w.mayGoOn = false;
    w.BtnNext->setFocus();
    w.BtnNext->click();
    EXPECT_EQ(w.focusWidget(), w.edits[3]);  // Finish is off: the page has it
}

TEST(WizardFrame, RefusedFinishKeepsTheWizardOpenOnItsPage)
{
    TestSharedWindows windows;
    TFourPages w(windows);
    for (int i = 0; i < 3; ++i) w.BtnNextClick();
    w.show();
    // The refused Finish is counted once, and the wizard stays visible on page 3.
    w.BtnFinish->click();
    EXPECT_EQ(w.finishes, 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.CurrentPage(), 3);
    w.finishAccepted = true;
    w.BtnFinish->click();
    // An accepted Finish hides the wizard with result Accepted.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST(WizardFrame, EscapeAndCancelCloseWithCancel)
{
    // Escape and Cancel are checked the same way. Neither ever calls FinishWizard.
    for (bool escape : {true, false}) {
        TestSharedWindows windows;
        TFourPages w(windows);
        w.BtnNextClick();
        w.show();
        if (escape) PressKey(&w, Qt::Key_Escape);
        else w.BtnCancel->click();
        EXPECT_FALSE(w.isVisible()) << escape;
        EXPECT_EQ(w.result(), QDialog::Rejected) << escape;
        EXPECT_EQ(w.finishes, 0) << escape;
    }
}

namespace {
// A wizard of the analysis kind: the survey page, measures 1 to 6 with the interval, and a page
// of its own; the voltage box is offered only while the own page's switch is on.
const TMeasureBox kSixBoxes[] = {{1, "Voltage"}, {2, "Frequency"}, {3, "Unbalance"},
                                 {4, "Voltage Harmonics"}, {5, "Flicker"}, {6, "Alarms"}};

class TThreePages : public TWizardFrame {
public:
    explicit TThreePages(TSharedWindows& windows) : TWizardFrame(windows, nullptr, "Three Pages", QSize(592, 332))
    {
        // The Short upgrade brings a 10-line survey up to 13 lines, as the test below checks.
        Survey = new TSurveyPage(this, "Select a Survey:", SurveyUpgrade::Short);
        // The interval page gets the six boxes and the shared date picker, the same one the date
        // buttons open.
        Data = new TIntervalPage(this, kSixBoxes, windows.DatePicker());
        Own = new QCheckBox("Voltage too", this);
        Own->setChecked(true);
        AddPage(Survey);
        AddPage(Data);
        AddPage(Own);
        // Next is re-evaluated whenever the survey or the ticked measures change.
        connect(Survey, &TSurveyPage::SurveyChanged, this, &TThreePages::UpdateForward);
        connect(Data, &TIntervalPage::MeasuresChanged, this, &TThreePages::UpdateForward);
        ShowFirstPage();
    }
    TSurveyPage* Survey;
    TIntervalPage* Data;
    QCheckBox* Own;
    TSurveySelection selection;

protected:
    void PageEntered(int page) override
    {
        // Only entering page 1 fills the selection and offers the measures. Because this runs on
        // every entry, Back and then Next offers them afresh.
        if (page != 1) return;
        FillSurveySelection(Survey->SelectedFile, Survey->Lines, selection);
        // ~1u clears the lowest bit, the voltage measure, while the Own switch is off; ~0u keeps
        // every available measure.
        Data->OfferMeasures(selection, AvailableMeasures(Survey->Lines) & (Own->isChecked() ? ~0u : ~1u));
    }
    bool CanGoForward(int page) const override
    {
        // Page 0 needs a survey, page 1 needs at least one ticked box, and the last page may
        // always go on.
        return page == 0 ? Survey->HasSurvey() : page == 1 ? Data->AnyChecked() : true;
    }
    // Finish succeeds only if the page stores the chosen measures and interval into selection.
    bool FinishWizard() override { return Data->StoreChoices(selection); }
};

Bytes VoltageAt(int day, int hour, int minute)
{
    TrendRecordFields r;
    r.time = {2024, 3, day, hour, minute};
    return TrendRecord(MeasureVoltage, r);
}
}  // namespace

TEST(WizardFrame, SharedPagesMakeAThreePageWizard)
{
    TempProgDir dir;
    ScriptedMessages messages;
    const ShortDateFormat dates("dd/MM/yyyy");
    // Voltage spans 15/03 10:00 to 16/03 09:30. The single frequency record at 14/03 08:00 is the
    // earliest stamp.
    WriteDataFile(dir / "s.vme", {VoltageAt(15, 10, 0), VoltageAt(16, 9, 30)});
    WriteDataFile(dir / "s.fre", {TrendRecord(MeasureFrequency, {.time = {2024, 3, 14, 8, 0}})});
    SurveyFixture fixture;
    fixture.layout = 10;
    fixture.dataFiles = {{1, "s.vme"}, {2, "s.fre"}};
    const std::string path = WriteSurveyFile(dir / "s.orv", fixture);

    TestSharedWindows windows;

    TThreePages w(windows);
    EXPECT_FALSE(w.BtnNext->isEnabled());
    ASSERT_TRUE(w.Survey->PresetSurvey(path));
    EXPECT_EQ(w.Survey->Lines.size(), 13u);  // the short upgrade this wizard asked for
    EXPECT_EQ(w.Survey->Label1->text(), "Feeder 3");
    ASSERT_TRUE(w.BtnNext->isEnabled());
    w.BtnNextClick();
    EXPECT_TRUE(w.Data->Box(1)->isChecked());
    EXPECT_TRUE(w.Data->Box(2)->isChecked());
    EXPECT_FALSE(w.Data->Box(3)->isEnabled());
    EXPECT_EQ(w.Data->Box(7), nullptr);  // not a box of this wizard
    // The start comes from the frequency record, which is earlier than any voltage record.
    EXPECT_EQ(w.Data->Interval->EditIniDate->text(), "14/03/2024");
    w.BtnNextClick();
    w.Own->setChecked(false);
    w.BtnBackClick();
    w.BtnBackClick();
    w.BtnNextClick();  // the measures are offered afresh
    // With the switch off, voltage is no longer offered, so the interval is the single frequency
    // record's: 14/03 to 14/03.
    EXPECT_FALSE(w.Data->Box(1)->isEnabled());
    EXPECT_EQ(w.Data->Interval->EditIniDate->text(), "14/03/2024");
    EXPECT_EQ(w.Data->Interval->EditEndDate->text(), "14/03/2024");
    w.Data->Box(2)->click();
    // Unticking the only ticked box emits MeasuresChanged, and Next turns off.
    EXPECT_FALSE(w.BtnNext->isEnabled());  // nothing ticked
    w.Data->Box(2)->click();
    w.BtnNextClick();
    w.show();
    w.BtnFinish->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(w.selection.File(2).Selected);
    EXPECT_FALSE(w.selection.File(1).Selected);
    // The stored start is the frequency record's 14/03 08:00.
    EXPECT_EQ(w.selection.Start, FixtureTime(2024, 3, 14, 8, 0));
    EXPECT_TRUE(messages.messages.empty());
}
