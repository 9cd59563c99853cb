// The save wizard of received data driven offscreen: naming a new survey, choosing a survey to
// extend, and what each way of closing does with the received data.
#include "wizards/save_read_dlg.h"

#include "fixtures/data_fixture.h"
#include "fixtures/key_input.h"
#include "fixtures/selection_fixture.h"
#include "fixtures/shared_windows_fixture.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/file_io.h"
#include "platform/prog_dirs.h"
#include "platform/scripted_messages.h"
#include "survey/intake/temp_file_ops.h"
#include "wizards/survey_page.h"
#include "wizards/survey_picker.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {
// Each test gets fresh members, built before SetUp and destroyed after the test: a temporary
// program folder, scripted message boxes and file picks, and the shared windows that every dialog
// is given.
class SaveRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateProgramFolders();
        // Clearing the remembered paths makes every test start with no survey folder remembered;
        // the last test relies on this to reach the data-folder fallback.
        LastPath() = {};
    }
    // Received voltage data waiting in its temporary file.
    void ReceiveVoltage() { WriteBytes(TempFileName(1), DataFileBytes({TrendRecord(MeasureVoltage, {})})); }

    KeptLastPath keptLastPath;
    TempProgDir dir;
    ScriptedMessages msgs;
    TestSharedWindows windows;
};

}  // namespace

// Answering No leaves no survey file and keeps Finish disabled. Answering Yes takes the existing
// SITE1.orv path as the survey and enables Finish.
TEST_F(SaveRead, NameTypedWithAnotherExtensionAsksBeforeReplacingTheSurveyItBecomes)
{
    // The file dialog asked about SITE1.dat only; the survey written would be SITE1.orv.
    const std::string survey = WriteBytes(dir / "SITE1.orv", Bytes{'x'});
    for (MsgButton answer : {MbNo, MbYes}) {
        SCOPED_TRACE(answer == MbNo ? "kept" : "replaced");
        // Recorded messages are cleared so that Shown only sees the prompt from the current round.
        msgs.Clear();
        TSaveReadDlg save(windows);
        save.ReceivedMask = 0x01;
        // Next with the default choice opens the new-survey page, which is where Browse is used.
        save.BtnNextClick();
        // The file pick and the answer are queued before Browse, because Browse consumes them in
        // that order.
        msgs.PickFile(dir / "SITE1.dat");
        msgs.AnswerNext(answer);
        save.BtnBrowseClick();
        EXPECT_TRUE(msgs.Shown("SITE1.orv already exists.\nDo you want to replace it?"));
        EXPECT_EQ(save.SurveyFile, answer == MbYes ? survey : "");
        EXPECT_EQ(save.BtnFinish->isEnabled(), answer == MbYes);
    }
}

// The page indices are 0 for the choice, 1 for a new survey and 2 for appending when RadioAppend
// is checked, and Back returns to 0 from either page. Finish is hidden on page 0; on page 1 it
// shows but stays disabled until a name is chosen.
TEST_F(SaveRead, EachChoiceLeadsToItsOwnPageAndBackReturnsToTheChoice)
{
    TSaveReadDlg save(windows);
    save.ReceivedMask = 0x01;
    EXPECT_FALSE(save.BtnBack->isEnabled());
    EXPECT_TRUE(save.BtnNext->isEnabled());
    EXPECT_TRUE(save.BtnFinish->isHidden());
    save.BtnNextClick();
    EXPECT_EQ(save.Tabs->currentIndex(), 1);
    EXPECT_TRUE(save.BtnNext->isHidden());
    EXPECT_FALSE(save.BtnFinish->isEnabled());  // no name chosen yet

    save.BtnBackClick();
    EXPECT_EQ(save.Tabs->currentIndex(), 0);
    EXPECT_FALSE(save.BtnBack->isEnabled());
    EXPECT_TRUE(save.BtnFinish->isHidden());
    EXPECT_FALSE(save.BtnFinish->isEnabled());
    EXPECT_TRUE(save.BtnNext->isEnabled());
    save.RadioAppend->setChecked(true);
    save.BtnNextClick();
    EXPECT_EQ(save.Tabs->currentIndex(), 2);
    save.BtnBackClick();
    EXPECT_EQ(save.Tabs->currentIndex(), 0);
}

TEST_F(SaveRead, HasTheSurveyWizardsFixedSizeSoNoResizeBorder)
{
    TSaveReadDlg save(windows);
    save.show();
    // The size is checked after show(), and equal minimum and maximum sizes mean the user cannot
    // resize the window.
    EXPECT_EQ(save.size(), QSize(592, 332));
    EXPECT_EQ(save.minimumSize(), save.maximumSize());
}

// A file holding only one short line fails the survey header check. Picking it shows the error and
// leaves no survey file and no lines loaded.
TEST_F(SaveRead, SurveyFailingTheHeaderCheckCannotBeChosenForAppend)
{
    WriteBytes(dir / "NOTASURVEY.orv", Bytes{'x', '\r', '\n'});
    TSaveReadDlg dlg(windows);
    dlg.ReceivedMask = 0x01;
    dlg.RadioAppend->setChecked(true);
    dlg.BtnNextClick();
    dlg.AppendPage->Picker->SelectFile(dir / "NOTASURVEY.orv");
    EXPECT_TRUE(msgs.Shown("Invalid ORV Survey file format."));
    EXPECT_FALSE(dlg.BtnFinish->isEnabled());
    EXPECT_TRUE(dlg.SurveyFile.empty());
    EXPECT_TRUE(dlg.AppendPage->Lines.empty());
}

// Cancel rejects the dialog and deletes the temporary file holding the received data.
TEST_F(SaveRead, CancelDiscardsTheReceivedData)
{
    ReceiveVoltage();
    TSaveReadDlg dlg(windows);
    dlg.ReceivedMask = 0x01;
    dlg.show();
    dlg.BtnCancel->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(FileExists(TempFileName(1)));
}

TEST_F(SaveRead, EscapeIsCancelAndTheCloseBoxClosesNothingUntilFinishOrCancel)
{
    ReceiveVoltage();
    {
        TSaveReadDlg dlg(windows);
        dlg.ReceivedMask = 0x01;
        dlg.BtnNextClick();  // on any page
        dlg.show();
        // The close box is refused, so the dialog stays visible and the received data is kept.
        dlg.close();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(FileExists(TempFileName(1)));
        PressKey(&dlg, Qt::Key_Escape);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_FALSE(FileExists(TempFileName(1)));
    }
    // After Finish the close box has nothing left to refuse.
    ReceiveVoltage();
    TSaveReadDlg dlg(windows);
    dlg.ReceivedMask = 0x01;
    dlg.BtnNextClick();
    dlg.show();
    msgs.PickFile(dir / "SITE1.orv");
    dlg.BtnBrowseClick();
    dlg.close();
    EXPECT_TRUE(dlg.isVisible());
    dlg.BtnFinish->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Finishing writes the received voltage data as SITE1.vme beside the new SITE1.orv and removes
    // the temporary file.
    EXPECT_TRUE(FileExists(dir / "SITE1.vme"));
    EXPECT_FALSE(FileExists(TempFileName(1)));
}

TEST_F(SaveRead, AppendPageStartsInTheFolderOfTheSurveyLastSavedOrOpened)
{
    CreateFolder(dir / "surveys");
    CreateFolder(dir / "repos");
    // A survey is saved; then a repository is chosen in a folder of repositories.
    ReceiveVoltage();
    {
        TSaveReadDlg create(windows);
        create.ReceivedMask = 0x01;
        create.BtnNextClick();
        msgs.PickFile(dir / "surveys/SITE1.orv");
        create.BtnBrowseClick();
        create.BtnFinishClick();
        ASSERT_EQ(create.result(), QDialog::Accepted);
    }
    // DataPath is pointed at repos/, yet the picker still opens surveys/. This shows that the
    // folder of the saved survey is remembered apart from DataPath.
    LastPath().DataPath = dir / "repos/";
    {
        TSaveReadDlg append(windows);
        EXPECT_EQ(append.AppendPage->Picker->Folder(), dir / "surveys/");
        // Only SITE1.orv is listed; the SITE1.vme written beside it is not.
        ASSERT_EQ(append.AppendPage->Picker->FileList->count(), 1);
        EXPECT_EQ(append.AppendPage->Picker->FileList->item(0)->text(), "SITE1.orv");
    }
    // None saved or opened in this run, or its folder gone: the data folder.
    for (bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "folder gone" : "none");
        LastPath() = {};
        // The remembered path lies in a folder that was never created.
        if (gone) RememberSurveyFolder(dir / "gone/SITE2.orv");
        TSaveReadDlg append(windows);
        EXPECT_EQ(append.AppendPage->Picker->Folder(), DataDir());
    }
}
