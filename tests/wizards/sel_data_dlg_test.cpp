// The survey selection wizard driven offscreen: page 1 checks, page 2 boxes and interval,
// Finish into SurveySelection.
#include "wizards/sel_data_dlg.h"

#include "dialogs/br_date_form.h"
#include "dialogs/edit_survey_dlg.h"
#include "fixtures/data_fixture.h"
#include "fixtures/on_modal.h"
#include "fixtures/shared_windows_fixture.h"
#include "fixtures/short_date_format.h"
#include "fixtures/survey_fixture.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/prog_dirs.h"
#include "platform/scripted_messages.h"
#include "survey/data_layout.h"
#include "wizards/interval_fields.h"
#include "wizards/interval_page.h"
#include "wizards/survey_page.h"
#include "wizards/survey_picker.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// VoltageAt builds one voltage trend record stamped at the given day, hour and minute of March
// 2024, with three empty phases. The interval expectations below are worked out from these stamps.
Bytes VoltageAt(int day, int hour, int minute)
{
    TrendRecordFields r;
    r.time = {2024, 3, day, hour, minute};
    r.phases = {{}, {}, {}};
    return TrendRecord(MeasureVoltage, r);
}

// EventAt builds an event record that carries only its time stamp, also in March 2024.
Bytes EventAt(int day, int hour, int minute)
{
    EventRecordFields e;
    e.time = {2024, 3, day, hour, minute};
    return EventRecord(e);
}

// SetUp clears the remembered paths so that no test inherits a folder from an earlier one.
// CancelStillRecordsTheFolder and ModalRoundFromFileListToFinish depend on this.
class SelData : public ::testing::Test {
protected:
    void SetUp() override
    {
        LastPath() = {};
        CreateFolder(DataDir());
    }
    // A survey with voltage and events files and a flicker line naming a missing file.
    std::string WriteSurvey(int layout = 18)
    {
        // The voltage records run from 15/03 10:00 to 16/03 09:30 and the event records from 14/03
        // 23:05 to 15/03 12:00, so together they span 14/03 23:05 to 16/03 09:30.
        WriteDataFile(dir / "s.vme", {VoltageAt(15, 10, 0), VoltageAt(15, 10, 1), VoltageAt(16, 9, 30)});
        WriteDataFile(dir / "s.ale", {EventAt(14, 23, 5), EventAt(15, 12, 0)});
        SurveyFixture survey;
        survey.layout = layout;
        // The pairs map measure numbers to file names. s.fle is never written, so measure 5 has a
        // survey line but no readable file.
        survey.dataFiles = {{1, "s.vme"}, {5, "s.fle"}, {6, "s.ale"}};
        // Returns the path of the survey file, which the tests pass to the picker or to
        // PresetSurvey.
        return WriteSurveyFile(dir / "s.orv", survey);
    }
    // Checked and Enabled look up boxes by measure number, which starts at 1, not by position on
    // the page.
    bool Checked(TSelDataDlg& d, int k) { return d.DataPage->Box(k)->isChecked(); }
    bool Enabled(TSelDataDlg& d, int k) { return d.DataPage->Box(k)->isEnabled(); }

    // The expected date texts such as "14/03/2024" depend on the dd/MM/yyyy short format set by
    // dates. messages collects every message the wizard shows, so a test can check for one text or
    // for none.
    TempProgDir dir;
    ScriptedMessages messages;
    TestSharedWindows windows;
    ShortDateFormat dates{"dd/MM/yyyy"};
};
}  // namespace

// Picking a file enables Next and fills the labels. Next then reads each data file and ticks only
// the measures that can be opened.
TEST_F(SelData, OnlyMeasuresWithReadableFilesAreOffered)
{
    std::string path = WriteSurvey();
    TSelDataDlg dlg(windows);
    dlg.SurveyPage->Picker->SelectFile(path);
    EXPECT_EQ(dlg.SelectedFile(), path);
    EXPECT_TRUE(dlg.BtnNext->isEnabled());
    EXPECT_EQ(dlg.SurveyPage->Label1->text(), "Feeder 3");
    dlg.BtnNextClick();
    // Only measures 1 and 6 have files that exist and read. Every other measure, including 5 with
    // its dangling line, must be both off and disabled.
    for (int k = 1; k <= kMeasureCount; ++k) {
        bool available = k == 1 || k == 6;
        EXPECT_EQ(Enabled(dlg, k), available) << k;
        EXPECT_EQ(Checked(dlg, k), available) << k;
    }
    EXPECT_TRUE(messages.messages.empty());  // a missing file is silently unavailable
    const TSurveySelection& s = SurveySelection();
    EXPECT_EQ(s.Name, "s.orv");
    EXPECT_EQ(s.File(1).FileName, dir / "s.vme");
    // Three records, the three voltage stamps written by WriteSurvey.
    EXPECT_EQ(s.File(1).RecordCount, 3);
    EXPECT_EQ(s.File(6).RecordSize, 24);
    EXPECT_EQ(s.File(1).LastTime, FixtureTime(2024, 3, 16, 9, 30));
    // The default interval spans both measures: the first event to the last voltage record.
    EXPECT_EQ(dlg.DataPage->Interval->EditIniDate->text(), "14/03/2024");
    // 23:05 comes from EventAt(14, 23, 5), the earliest stamp across both files.
    EXPECT_EQ(dlg.DataPage->Interval->rcEdit1TimeStart->text(), "23:05");
    EXPECT_EQ(dlg.DataPage->Interval->EditEndDate->text(), "16/03/2024");
    // 09:30 comes from VoltageAt(16, 9, 30), the latest stamp across both files.
    EXPECT_EQ(dlg.DataPage->Interval->rcEdit1TimeStop->text(), "09:30");
}

// setChecked does not emit clicked, so the test calls CBoxClick by hand after each change to run
// the page's reaction.
TEST_F(SelData, UntickingEveryBoxClearsTheIntervalAndFinish)
{
    TSelDataDlg dlg(windows);
    dlg.PresetSurvey(WriteSurvey());
    ASSERT_TRUE(dlg.BtnFinish->isEnabled());
    for (int k : {1, 6}) {
        dlg.DataPage->Box(k)->setChecked(false);
        dlg.DataPage->CBoxClick();
    }
    EXPECT_FALSE(dlg.BtnFinish->isEnabled());
    EXPECT_TRUE(dlg.DataPage->Interval->EditIniDate->text().isEmpty());
    dlg.DataPage->Box(1)->setChecked(true);
    dlg.DataPage->CBoxClick();
    EXPECT_TRUE(dlg.BtnFinish->isEnabled());
    // With only voltage ticked, the interval starts at the first voltage record, 15/03 10:00,
    // instead of at the earlier event.
    EXPECT_EQ(dlg.DataPage->Interval->EditIniDate->text(), "15/03/2024");
    EXPECT_EQ(dlg.DataPage->Interval->rcEdit1TimeStart->text(), "10:00");
}

TEST_F(SelData, FinishStoresTheIntervalWithAnInclusiveStopMinute)
{
    TSelDataDlg dlg(windows);
    dlg.PresetSurvey(WriteSurvey());
    // Unticking the events makes the interval voltage-only: 15/03 10:00 to 16/03 09:30.
    dlg.DataPage->Box(6)->setChecked(false);
    dlg.DataPage->CBoxClick();
    dlg.BtnFinishClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const TSurveySelection& s = SurveySelection();
    EXPECT_TRUE(s.File(1).Selected);
    EXPECT_FALSE(s.File(6).Selected);
    EXPECT_EQ(s.Start, FixtureTime(2024, 3, 15, 10, 0));
    // The stop minute 09:30 is stored as 09:30:59.999, so records inside that last minute still
    // count.
    EXPECT_EQ(DecodeDateTime(s.Stop), (DateTimeParts{2024, 3, 16, 9, 30, 59, 999}));
}

TEST_F(SelData, StopBeforeStartIsRefusedAndTheWizardStays)
{
    TSelDataDlg dlg(windows);
    dlg.PresetSurvey(WriteSurvey());
    // The end date 01/03 falls before the default start of 14/03 23:05.
    dlg.DataPage->Interval->EditEndDate->setText("01/03/2024");
    dlg.BtnFinishClick();
    EXPECT_TRUE(messages.Shown("Stop date and time must be greater than Start date and time"));
    EXPECT_NE(dlg.result(), QDialog::Accepted);
}

// A date button opens the date picker the wizard was handed on its field's date; OK writes the
// chosen date into that field alone.
TEST_F(SelData, DateButtonsPickWithThePickerTheWizardWasHanded)
{
    TSelDataDlg dlg(windows);
    dlg.PresetSurvey(WriteSurvey());
    TIntervalFields& interval = *dlg.DataPage->Interval;
    ASSERT_EQ(interval.EditIniDate->text(), "14/03/2024");
    ASSERT_EQ(interval.EditEndDate->text(), "16/03/2024");
    // OnModal runs the first lambda, which opens the modal picker, and then runs the second lambda
    // on that picker while it is open.
    ASSERT_TRUE(OnModal<TBrDateForm>([&] { interval.BtnEnd->click(); }, [&](TBrDateForm& picker) {
        // The picker must be the very window held by the shared windows, not a new one.
        EXPECT_EQ(&picker, &windows.DatePicker());
        EXPECT_EQ(picker.GetCalendarDate(), QDate(2024, 3, 16));
        picker.SetCalendarDate(QDate(2024, 3, 15));
        picker.BtnOk->click();
    }));
    EXPECT_EQ(interval.EditEndDate->text(), "15/03/2024");
    // Only the end field changes; the start field keeps its default.
    EXPECT_EQ(interval.EditIniDate->text(), "14/03/2024");
}

// A short date format with a quoted literal (the Bulgarian "d.MM.yy 'г'.", widened): the fields
// show the literal without its quotes, the picker opens on the field's date, and the date it
// writes back is taken at Finish.
TEST_F(SelData, AQuotedLiteralInTheShortDateFormatIsText)
{
    // This format is set after the fixture's dd/MM/yyyy, so the fields below render with the
    // quoted literal as plain text.
    const ShortDateFormat bulgarian("d.MM.yyyy 'г'.");
    TSelDataDlg dlg(windows);
    dlg.PresetSurvey(WriteSurvey());
    TIntervalFields& interval = *dlg.DataPage->Interval;
    EXPECT_EQ(interval.EditIniDate->text().toStdString(), "14.03.2024 г.");
    ASSERT_TRUE(OnModal<TBrDateForm>([&] { interval.BtnIni->click(); }, [&](TBrDateForm& picker) {
        EXPECT_EQ(picker.GetCalendarDate(), QDate(2024, 3, 14));
        picker.SetCalendarDate(QDate(2024, 3, 15));
        picker.BtnOk->click();
    }));
    EXPECT_EQ(interval.EditIniDate->text().toStdString(), "15.03.2024 г.");
    dlg.BtnFinishClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.messages.empty()) << testing::PrintToString(messages.Texts());
    // The date comes from the picker (15/03). The time 23:05 is kept from the default start, so
    // Finish parsed the literal-bearing text back without a message.
    EXPECT_EQ(DecodeDateTime(SurveySelection().Start), (DateTimeParts{2024, 3, 15, 23, 5, 0, 0}));
}

TEST_F(SelData, EveryLayoutIsUpgradedOnDiskAndOffersTheSameMeasures)
{
    // Each pass overwrites the same s.orv with a different layout and opens a fresh wizard on it.
    for (int layout : {10, 13, 18}) {
        std::string path = WriteSurvey(layout);
        TSelDataDlg dlg(windows);
        dlg.SurveyPage->Picker->SelectFile(path);
        ASSERT_TRUE(dlg.BtnNext->isEnabled()) << layout;
        // Whatever layout was on disk, selecting the file leaves 18 lines in memory.
        EXPECT_EQ(dlg.SurveyPage->Lines.size(), 18u) << layout;
        EXPECT_EQ(dlg.SurveyPage->Label2->text(), "Substation") << layout;
        auto lines = LoadSurveyLines(path);
        ASSERT_TRUE(lines);
        EXPECT_EQ(*lines, dlg.SurveyPage->Lines) << layout;  // the upgrade is written
        EXPECT_EQ((*lines)[0], layout == 13 ? kOldSurveyHeader : kSurveyHeader) << layout;  // a 13-line file keeps its own
        dlg.BtnNextClick();
        // Every layout offers the same measures: only 1 and 6 are ticked.
        for (int k = 1; k <= kMeasureCount; ++k) EXPECT_EQ(Checked(dlg, k), k == 1 || k == 6) << layout << " " << k;
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(SelData, MissingDataFileLeavesTheSurveyFileAsItWas)
{
    std::string path = WriteSurvey();
    const std::string before = ReadText(path);
    TSelDataDlg dlg(windows);
    dlg.PresetSurvey(path);
    // Measure 5's file is missing, so its box is disabled.
    EXPECT_FALSE(Enabled(dlg, 5));
    EXPECT_TRUE(DataFileLine(dlg.SurveyPage->Lines, 5).empty());  // emptied in memory only
    EXPECT_EQ(ReadText(path), before);
    // The selection carries no file name for the missing measure either.
    EXPECT_TRUE(SurveySelection().File(5).FileName.empty());
}

TEST_F(SelData, DataFileWithoutRecordsCannotBeTickedNorMoveTheInterval)
{
    std::string path = WriteSurvey();
    // Rewrites the first eight bytes of s.vme so that its header counts no records.
    PatchFile(dir / "s.vme", 0, {8, 0, 0, 0, 0, 0, 0, 0});  // end offset 8, count 0
    TSelDataDlg dlg(windows);
    dlg.PresetSurvey(path);
    // The message names the measure, the file path and the reason it was refused.
    EXPECT_TRUE(messages.Shown("Voltage survey is corrupted. Unable to open the file.\n" + dir / "s.vme" +
                               ": its header counts no records."));
    EXPECT_FALSE(Enabled(dlg, 1));
    EXPECT_FALSE(Checked(dlg, 1));
    // The empty file is recorded with zero records instead of being dropped.
    EXPECT_EQ(SurveySelection().File(1).RecordCount, 0);
    // The interval is the events file's alone.
    EXPECT_EQ(dlg.DataPage->Interval->EditIniDate->text(), "14/03/2024");
    EXPECT_EQ(dlg.DataPage->Interval->rcEdit1TimeStart->text(), "23:05");
    EXPECT_EQ(dlg.DataPage->Interval->EditEndDate->text(), "15/03/2024");
    // 12:00 comes from EventAt(15, 12, 0), the last event, because the voltage file no longer
    // counts.
    EXPECT_EQ(dlg.DataPage->Interval->rcEdit1TimeStop->text(), "12:00");
}

TEST_F(SelData, BackAndNextSwapTheButtonsAndRereadTheSurvey)
{
    std::string path = WriteSurvey();
    TSelDataDlg dlg(windows);
    // Before any file is chosen, Next and Info are off and Finish is hidden.
    EXPECT_FALSE(dlg.BtnNext->isEnabled());
    EXPECT_FALSE(dlg.SurveyPage->BtnInfo->isEnabled());
    EXPECT_TRUE(dlg.BtnFinish->isHidden());
    dlg.SurveyPage->Picker->SelectFile(path);
    dlg.BtnNext->click();
    EXPECT_EQ(dlg.Tabs->currentIndex(), 1);
    EXPECT_TRUE(dlg.BtnNext->isHidden());
    EXPECT_FALSE(dlg.BtnFinish->isHidden());
    EXPECT_TRUE(dlg.BtnBack->isEnabled());
    dlg.DataPage->Box(1)->click();  // untick Voltage
    // With voltage unticked, the end moves back to the last event on 15/03.
    EXPECT_EQ(dlg.DataPage->Interval->EditEndDate->text(), "15/03/2024");

    dlg.BtnBack->click();
    EXPECT_EQ(dlg.Tabs->currentIndex(), 0);
    // Back on the first page, Back is off and Finish is hidden and disabled. Next is on again
    // because a survey is still chosen.
    EXPECT_FALSE(dlg.BtnBack->isEnabled());
    EXPECT_TRUE(dlg.BtnFinish->isHidden());
    EXPECT_FALSE(dlg.BtnFinish->isEnabled());
    EXPECT_TRUE(dlg.BtnNext->isEnabled());
    // The file changes meanwhile: a new voltage record appears on the next visit.
    WriteDataFile(dir / "s.vme", {VoltageAt(15, 10, 0), VoltageAt(17, 8, 0)});
    dlg.BtnNext->click();
    EXPECT_TRUE(Checked(dlg, 1));  // every available measure starts ticked again
    EXPECT_EQ(SurveySelection().File(1).RecordCount, 2);
    // 17/03 08:00 comes from the rewritten VoltageAt(17, 8, 0), which proves the file was read
    // again on this visit.
    EXPECT_EQ(dlg.DataPage->Interval->EditEndDate->text(), "17/03/2024");
    EXPECT_EQ(dlg.DataPage->Interval->rcEdit1TimeStop->text(), "08:00");
}

TEST_F(SelData, SpinButtonsWrapTheirOwnFieldOnly)
{
    TSelDataDlg dlg(windows);
    dlg.PresetSurvey(WriteSurvey());
    // Minute 59 stepped up wraps to 00 without carrying into the hour, so 10:59 becomes 10:00.
    dlg.DataPage->Interval->rcEdit1TimeStart->setText("10:59");
    dlg.DataPage->Interval->BtnMinStart->UpButton->click();
    EXPECT_EQ(dlg.DataPage->Interval->rcEdit1TimeStart->text(), "10:00");
    dlg.DataPage->Interval->rcEdit1TimeStop->setText("00:30");
    // Hour 00 stepped down wraps to 23, and the minute is kept, so 00:30 becomes 23:30.
    dlg.DataPage->Interval->BtnOreStop->DownButton->click();
    EXPECT_EQ(dlg.DataPage->Interval->rcEdit1TimeStop->text(), "23:30");
    // The start field is untouched by the stop field's buttons.
    EXPECT_EQ(dlg.DataPage->Interval->rcEdit1TimeStart->text(), "10:00");
}

TEST_F(SelData, PresetOnAnInvalidFileStaysOnTheFirstPageWithOneMessage)
{
    // A three-line file whose header is not a survey header.
    std::string path = WriteSurveyLines(dir / "bad.orv", {"not a survey", "a", "b"});
    TSelDataDlg dlg(windows);
    dlg.PresetSurvey(path);
    // Exactly one message is shown, and the wizard stays on page 0 with no file selected.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Invalid ORV Survey file format."});
    EXPECT_EQ(dlg.Tabs->currentIndex(), 0);
    EXPECT_FALSE(dlg.BtnNext->isEnabled());
    EXPECT_TRUE(dlg.SelectedFile().empty());
}

TEST_F(SelData, PresetUpgradesAnOlderSurveyItself)
{
    std::string path = WriteSurvey(13);
    TSelDataDlg dlg(windows);
    // PresetSurvey itself writes the 13-line survey back as 18 lines and then moves to the data
    // page.
    dlg.PresetSurvey(path);
    EXPECT_EQ(dlg.Tabs->currentIndex(), 1);
    EXPECT_EQ(LoadSurveyLines(path)->size(), 18u);
    EXPECT_EQ(dlg.SurveyPage->Label1->text(), "Feeder 3");
    EXPECT_TRUE(dlg.BtnFinish->isEnabled());
}

TEST_F(SelData, InvalidSurveyIsReportedAndLeftUnchanged)
{
    std::string path = WriteSurveyLines(dir / "bad.orv", {"not a survey", "a", "b"});
    std::string before = ReadText(path);
    TSelDataDlg dlg(windows);
    dlg.SurveyPage->Picker->SelectFile(path);
    EXPECT_TRUE(messages.Shown("Invalid ORV Survey file format."));
    EXPECT_FALSE(dlg.BtnNext->isEnabled());
    // Rejecting the file must not rewrite it; its text is compared byte for byte.
    EXPECT_EQ(ReadText(path), before);
}

TEST_F(SelData, CorruptStampMakesItsMeasureUnavailable)
{
    std::string path = WriteSurvey();
    // Rewrites one byte inside the first voltage record so that its date no longer decodes.
    PatchFile(dir / "s.vme", 8 + 3, {13});  // month 13 in the first record's date
    TSelDataDlg dlg(windows);
    dlg.PresetSurvey(path);
    EXPECT_TRUE(messages.Shown("Voltage survey is corrupted. Unable to open the file.\n" + dir / "s.vme" +
                               ": its first record's date does not decode."));
    EXPECT_FALSE(Enabled(dlg, 1));
    // Only the corrupt measure is lost; the events box stays ticked.
    EXPECT_TRUE(Checked(dlg, 6));
}

TEST_F(SelData, CancelStillRecordsTheFolder)
{
    WriteSurvey();
    {
        TSelDataDlg dlg(windows);
        dlg.SurveyPage->Picker->SetFolder(dir.Path());
        dlg.reject();
    }
    EXPECT_TRUE(LastPath().DataPathSet);
    EXPECT_EQ(LastPath().DataPath, dir.Path());
    // A new wizard opens on the recorded folder.
    TSelDataDlg again(windows);
    EXPECT_EQ(again.SurveyPage->Picker->Folder(), dir.Path());
}

TEST_F(SelData, EditInfoSavesTheSurveyAndRefreshesTheLabels)
{
    std::string path = WriteSurvey();
    TSelDataDlg dlg(windows);
    dlg.SurveyPage->Picker->SelectFile(path);
    // BtnInfo->click() blocks in the editor's modal loop. The zero-delay timer fires inside that
    // loop, where the editor is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* editor = qobject_cast<TEditSurveyDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->EditSite->text(), "Substation");
        // The pasted "\r\n" shows up as two spaces, one for each of the two characters.
        editor->EditSite->setText("North\r\nyard");  // a pasted line break
        editor->BtnOk->click();
    });
    dlg.SurveyPage->BtnInfo->click();
    EXPECT_EQ(dlg.SurveyPage->Label2->text(), "North  yard");
    auto lines = LoadSurveyLines(path);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 18u);  // the survey keeps its layout
    // Index 16 of the saved survey holds the site text, and the file keeps its 18 lines.
    EXPECT_EQ((*lines)[16], "North  yard");
}

TEST_F(SelData, ModalRoundFromFileListToFinish)
{
    std::string path = WriteSurvey();
    // The remembered folder makes the picker open on dir, where s.orv is the only survey.
    LastPath().DataPathSet = true;
    LastPath().DataPath = dir.Path();
    TSelDataDlg dlg(windows);
    ASSERT_EQ(dlg.SurveyPage->Picker->FileList->count(), 1);
    // exec() blocks, so the whole click-through runs from a timer inside its event loop.
    QTimer::singleShot(0, [&] {
        dlg.SurveyPage->Picker->FileList->setCurrentRow(0);
        dlg.BtnNext->click();
        dlg.BtnFinish->click();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(dlg.SelectedFile(), path);
    EXPECT_TRUE(SurveySelection().File(6).Selected);
    // The stop is the last voltage record's minute, extended to 59.999 seconds.
    EXPECT_EQ(SurveySelection().Stop, FixtureTime(2024, 3, 16, 9, 30, 59, 999));

    TSelDataDlg cancelled(windows);
    // Cancel ends exec with Rejected.
    QTimer::singleShot(0, [&] { cancelled.BtnCancel->click(); });
    EXPECT_EQ(cancelled.exec(), QDialog::Rejected);
}

TEST_F(SelData, PickerListsSurveysWhateverTheCaseOfTheirExtension)
{
    // Extensions match whatever their case. notes.txt is not a survey, and c.Orv sits in a
    // subfolder, so neither is listed at the top.
    dir.Write("B.ORV", "x");
    dir.Write("a.orv", "x");
    dir.Write("notes.txt", "x");
    dir.Write("sub/c.Orv", "x");
    TSurveyPicker picker;
    picker.SetFolder(dir.Path());
    QStringList files, folders;
    for (int i = 0; i < picker.FileList->count(); ++i) files << picker.FileList->item(i)->text();
    for (int i = 0; i < picker.DirList->count(); ++i) folders << picker.DirList->item(i)->text();
    EXPECT_EQ(files, (QStringList{"B.ORV", "a.orv"}));
    EXPECT_TRUE(folders.contains("..") && folders.contains("sub"));
    picker.DirList->setCurrentRow(static_cast<int>(folders.indexOf("sub")));
    // The signal is emitted by hand, standing in for a double click or Enter on the folder entry.
    emit picker.DirList->itemActivated(picker.DirList->currentItem());
    // The folder path ends with a separator after the folder is entered.
    EXPECT_EQ(picker.Folder(), dir / "sub/");
    ASSERT_EQ(picker.FileList->count(), 1);
    EXPECT_EQ(picker.FileList->item(0)->text(), "c.Orv");
}
