// Intake windows: drive choice, the reader window's disk runs, and a repository import saved by
// the save wizard, followed by a two-disk floppy read appended to the survey it made.
#include "dialogs/drive_dlg.h"
#include "dialogs/read_dlg.h"
#include "survey/intake/floppy_reader.h"
#include "app/intake_roads.h"
#include "survey/intake/received_store.h"

#include "fixtures/archive_fixture.h"
#include "fixtures/shared_windows_fixture.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/prog_dirs.h"
#include "fixtures/on_modal.h"
#include "platform/qt_messages.h"
#include "platform/scripted_messages.h"
#include "survey/measure_file_info.h"
#include "wizards/save_read_dlg.h"
#include "wizards/survey_page.h"
#include "wizards/survey_picker.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {
// Builds a stamp with only the hour and minute set. Every other field keeps the stamp type's
// default, so two calls with the same numbers give the same time.
FixtureStamp At(int hour, int minute)
{
    FixtureStamp s;
    s.hour = hour, s.minute = minute;
    return s;
}

// One default voltage record per stamp, in the order given, wrapped by DataFileBytes into a whole
// data file. The tests then cut its bytes to spread the file over several disks.
Bytes VoltageFile(std::vector<FixtureStamp> times)
{
    std::vector<Bytes> records;
    for (auto t : times) records.push_back(TrendRecord(MeasureVoltage, {.time = t}));
    return DataFileBytes(records);
}

// Drive A shows one folder per disk in order.
class FolderDisks : public TDriveAccess {
public:
    // The folder for each disk, first disk first. Leave it empty for a drive that holds no disk.
    std::vector<std::string> folders;
    // Disks count from 1. With two folders, disk 2 gives folders[1] and disk 3 gives no value. The
    // drive letter is never looked at.
    std::optional<std::string> DiskFolder(char, int disk) override
    {
        return disk <= static_cast<int>(folders.size()) ? std::optional(folders[disk - 1]) : std::nullopt;
    }
};

// Every block takes its time, as on a real floppy.
class SlowDisks : public FolderDisks {
public:
    // Waits 25 ms and then reads as FolderDisks does, so a copy of n slices takes at least n × 25
    // ms. The abort test needs that time to press its button while the copy is still running.
    std::optional<Bytes> ReadSlice(const std::string& path, std::uint64_t offset, std::size_t count) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return FolderDisks::ReadSlice(path, offset, count);
    }
};

// Pictures for looking at the windows, when ORV_GRAB_DIR names a folder.
void Grab(QWidget& w, const char* name)
{
    // Nothing happens unless the variable is set. The widget is shown first so that it is laid
    // out, and the picture goes to <folder>/<name>.png.
    if (const char* folder = std::getenv("ORV_GRAB_DIR")) {
        w.show();
        w.grab().save(QString(folder) + "/" + name + ".png");
    }
}

// Each test gets a fresh temporary program folder, scripted messages that record what is shown and
// answer from their script, and shared windows that hand out the progress window.
class IntakeWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Members are built before SetUp runs, in the order declared: dir, then msgs, then
        // windows.
        CreateProgramFolders();
        // Clears the remembered path, so a folder chosen by an earlier test cannot change the
        // folder a file dialog proposes.
        LastPath() = {};
    }
    TempProgDir dir;
    ScriptedMessages msgs;
    TestSharedWindows windows;
};

TEST_F(IntakeWindowsTest, DriveBIsOfferedOnlyWithASecondVolume)
{
    // The second argument says whether a second volume is present. Without one, only A can be
    // chosen and Drive starts at 'A'.
    TDriveDlg one(nullptr, false);
    EXPECT_TRUE(one.RadioA->isChecked());
    EXPECT_FALSE(one.RadioB->isEnabled());
    EXPECT_EQ(one.Drive, 'A');
    TDriveDlg two(nullptr, true);
    EXPECT_TRUE(two.RadioB->isEnabled());
    // Clicking the radio button, not setting Drive by hand, must update Drive.
    two.RadioB->click();
    EXPECT_EQ(two.Drive, 'B');
    Grab(two, "drive_dlg");

    // With no folders, every disk is absent. The reader is built only so that the read window can
    // be created for its picture.
    FolderDisks none;
    TFloppyReader reader('A', none);
    TReadDlg read(nullptr, reader);
    Grab(read, "read_dlg");
}

TEST_F(IntakeWindowsTest, ReaderWindowReadsTwoDisksThroughItsTimer)
{
    // Three records are split at the middle byte. Disk 1 takes the first half together with the
    // archive header, and disk 2 takes the rest.
    const Bytes vm = VoltageFile({At(10, 0), At(10, 1), At(10, 2)});
    const std::size_t half = vm.size() / 2;
    FolderDisks disks;
    disks.folders = {dir / "disk1", dir / "disk2"};
    // Each part is {measure, part, parts, bytes}; here it is voltage, part 1 of 2. The header
    // gives mask 0x01, two disks, and the full size of the voltage file.
    WriteArchiveDisk(disks.folders[0], {{1, 1, 2, Bytes(vm.begin(), vm.begin() + half)}},
                     ArchiveHeaderBytes(0x01, 2, {static_cast<std::uint32_t>(vm.size())}));
    WriteArchiveDisk(disks.folders[1], {{1, 2, 2, Bytes(vm.begin() + half, vm.end())}});
    std::uint16_t mask = 0;
    // With no parent window the reader runs through both disks. The mask comes back with one bit
    // per measure received, here only voltage.
    EXPECT_TRUE(ReadFloppyArchives(nullptr, 'A', disks, mask));
    EXPECT_EQ(mask, 0x01);
    // Both halves, joined in order, give back the original bytes in the voltage temp file.
    EXPECT_EQ(ReadWholeFile(TempFileName(1)), vm);
    EXPECT_EQ(msgs.messages.back().text, "Copy completed successfully.");
}

TEST_F(IntakeWindowsTest, ReaderWindowGivesTheSameFilesForAnyBudget)
{
    // Disk 1: voltage part 1 of 2 (three copy slices); disk 2: voltage part 2 and the events.
    std::vector<FixtureStamp> minutes;
    for (int m = 0; m < 200; ++m) minutes.push_back(At(10 + m / 60, m % 60));
    const Bytes vm = VoltageFile(minutes);
    // vm1 is two full slices plus 100 bytes, so copying it takes three slices. The file must be a
    // few hundred bytes longer than that, so that disk 2 still holds voltage.
    ASSERT_GT(vm.size(), 2 * TFloppyReader::kSliceBytes + 400);
    const Bytes vm1(vm.begin(), vm.begin() + 2 * TFloppyReader::kSliceBytes + 100), vm2(vm.begin() + vm1.size(), vm.end());
    const Bytes al = DataFileBytes({EventRecord({.time = At(10, 5)}), EventRecord({.time = At(11, 0)})});
    FolderDisks disks;
    disks.folders = {dir / "disk1", dir / "disk2"};
    // Mask 0x21 has bits 0 and 5 set: measures 1 (voltage) and 6 (events). The size list has one
    // slot per measure up to 6, with zeros for the four measures not sent.
    WriteArchiveDisk(disks.folders[0], {{1, 1, 2, vm1}},
                     ArchiveHeaderBytes(0x21, 2, {static_cast<std::uint32_t>(vm.size()), 0, 0, 0, 0,
                                                  static_cast<std::uint32_t>(al.size())}));
    // Disk 2 holds the rest of the voltage and the whole events file, as part 1 of 1.
    WriteArchiveDisk(disks.folders[1], {{1, 2, 2, vm2}, {6, 1, 1, al}});
    // 0: one step per tick, as a timer of one step a tick would run it.
    for (auto budget : {std::chrono::milliseconds(0), kJobTickBudget, std::chrono::milliseconds(3600000)}) {
        SCOPED_TRACE(budget.count());
        msgs.Clear();
        // The previous budget's temp files are removed, so each run must write them again in order
        // to pass.
        DeleteFile(TempFileName(1));
        DeleteFile(TempFileName(6));
        TFloppyReader reader('A', disks);
        TReadDlg dlg(nullptr, reader);
        // The budget is how long the panel may work per timer tick. The files, the mask and the
        // messages must come out the same for every budget.
        dlg.Panel->SetBudget(budget);
        std::vector<int> results;
        std::uint16_t mask = 0;
        // The callback shows the window once per disk. Two Accepted results show that each disk
        // ran through the window and closed it on success.
        EXPECT_TRUE(ReadArchiveDisks(reader, [&] { results.push_back(dlg.exec()); }, mask));
        EXPECT_EQ(results, (std::vector<int>{QDialog::Accepted, QDialog::Accepted}));
        EXPECT_EQ(mask, 0x21);
        EXPECT_EQ(ReadWholeFile(TempFileName(1)), vm);
        EXPECT_EQ(ReadWholeFile(TempFileName(6)), al);
        EXPECT_EQ(msgs.Texts(), (std::vector<std::string>{"Insert disk 1 into drive A:\nand press OK when ready...",
                                                          "Insert disk 2 into drive A:\nand press OK when ready...",
                                                          "Copy completed successfully."}));
        EXPECT_EQ(dlg.Panel->LabelMsg->text(), "Success");
    }
}

TEST_F(IntakeWindowsTest, AbortButtonStopsASlowCopyAndKeepsNoHalfPart)
{
    SlowDisks disks;
    disks.folders = {dir / "disk1"};
    // Forty slices, all of one byte value. With SlowDisks the copy takes at least a second, which
    // is long enough to abort it midway.
    const Bytes vm(40 * TFloppyReader::kSliceBytes, 7);
    WriteArchiveDisk(disks.folders[0], {{1, 1, 1, vm}}, ArchiveHeaderBytes(0x01, 1, {static_cast<std::uint32_t>(vm.size())}));
    TFloppyReader reader('A', disks);
    TReadDlg dlg(nullptr, reader);
    QString shown;
    std::uint64_t copiedBeforeAbort = 0;
    // Abort once the copy (at least 40 x 25 ms) has begun.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Sampled on every tick, so when the button is pressed it holds the size already written.
        copiedBeforeAbort = FileSize(TempFileName(1)).value_or(0);
        // Waits until the window is up and the temp file has bytes, so the abort lands while the
        // voltage copy is running.
        if (!dlg.isVisible() || copiedBeforeAbort == 0) return;
        watch.stop();
        shown = dlg.Panel->LabelMsg->text();
        Grab(dlg, "read_dlg_copying");
        dlg.Panel->BtnAbort->click();
    });
    watch.start(10);
    // Starts with every bit set, so the expected 0 shows that the reader clears the mask when it
    // is stopped.
    std::uint16_t mask = 0xFFFF;
    EXPECT_FALSE(ReadArchiveDisks(reader, [&] { dlg.exec(); }, mask));
    EXPECT_EQ(shown, "Copying Voltage file...");
    EXPECT_GT(copiedBeforeAbort, 0u);
    EXPECT_EQ(msgs.messages.back().text, "Function interrupted by user.");
    // The partly written voltage temp file is removed, not kept.
    EXPECT_FALSE(FileExists(TempFileName(1)));
    EXPECT_EQ(mask, 0);
}

TEST_F(IntakeWindowsTest, ImportedRepositoryBecomesANewSurveyThatOpensAndTakesAFloppyAppend)
{
    // Repository: voltage 10:00-10:02 and events.
    const Bytes vm = VoltageFile({At(10, 0), At(10, 1), At(10, 2)});
    const Bytes al = DataFileBytes({EventRecord({.time = At(10, 1)})});
    // The repository holds voltage and events, so the wizard's received mask gets bits for
    // measures 1 and 6.
    const std::string rpy = WriteBytes(dir / "site1.rpy", RepositoryBytes(9, {{1, vm}, {6, al}}));

    TSaveReadDlg save(windows);
    ASSERT_TRUE(save.ImportRepository(rpy));
    EXPECT_EQ(save.ReceivedMask, 0x21);
    // The import showed its progress on the progress window its creator handed, and hid it.
    EXPECT_EQ(windows.ProgressWindow().windowTitle(), "Import Archives...");
    EXPECT_EQ(windows.ProgressWindow().Percent(), 100);
    EXPECT_FALSE(windows.ProgressWindow().isVisible());
    Grab(save, "save_read_page1");
    // Page 2 keeps Finish disabled until a survey name is chosen.
    save.BtnNextClick();
    EXPECT_EQ(save.Tabs->currentIndex(), 1);
    EXPECT_FALSE(save.BtnFinish->isEnabled());
    // The scripted file dialog answers the next request with SITE1.orv. The request itself
    // proposes the repository's name in lower case, in the data folder.
    msgs.PickFile(dir / "SITE1.orv");
    save.BtnBrowseClick();
    ASSERT_FALSE(msgs.fileRequests.empty());
    EXPECT_EQ(msgs.fileRequests.back().fileName, "site1.orv");  // the repository's name proposed
    EXPECT_EQ(msgs.fileRequests.back().folder, DataDir());
    EXPECT_TRUE(save.BtnFinish->isEnabled());
    save.EditDescr->setText("Feeder 7");
    Grab(save, "save_read_page2");
    save.BtnFinishClick();
    EXPECT_EQ(save.result(), QDialog::Accepted);
    EXPECT_EQ(save.SurveyFile, dir / "SITE1.orv");
    EXPECT_TRUE(msgs.Shown("Copy completed successfully."));
    // Finishing stores the survey's folder as the last data path.
    EXPECT_EQ(LastPath().DataPath, dir.Path());

    // The survey opens: every named data file passes the one check of the selection.
    auto lines = LoadSurveyLines(save.SurveyFile);
    // The new survey has 18 lines. Each data file it names must be found and must read as a file
    // of its measure.
    ASSERT_TRUE(lines && lines->size() == 18);
    for (int k : {1, 6}) {
        auto file = FindSurveyDataFile(save.SurveyFile, *lines, k);
        ASSERT_TRUE(file);
        TMeasureFileInfo info;
        EXPECT_TRUE(ReadMeasureFileInfo(*file, k, info));
    }

    // A two-disk archive of later voltage is read and appended to that survey.
    const Bytes later = VoltageFile({At(11, 0), At(11, 1)});
    FolderDisks disks;
    disks.folders = {dir / "a", dir / "b"};
    // The first 20 bytes go on disk a and the rest on disk b.
    WriteArchiveDisk(disks.folders[0], {{1, 1, 2, Bytes(later.begin(), later.begin() + 20)}},
                     ArchiveHeaderBytes(0x01, 2, {static_cast<std::uint32_t>(later.size())}));
    WriteArchiveDisk(disks.folders[1], {{1, 2, 2, Bytes(later.begin() + 20, later.end())}});
    std::uint16_t mask = 0;
    ASSERT_TRUE(ReadFloppyArchives(nullptr, 'A', disks, mask));

    // A second wizard does the append. It is given the floppy's mask by hand, and Next on the
    // append page goes to tab 2, which shows the survey's description.
    TSaveReadDlg append(windows);
    append.ReceivedMask = mask;
    append.RadioAppend->setChecked(true);
    append.AppendPage->Picker->SelectFile(dir / "SITE1.orv");
    append.BtnNextClick();
    EXPECT_EQ(append.Tabs->currentIndex(), 2);
    EXPECT_EQ(append.AppendPage->Label1->text(), "Feeder 7");
    ASSERT_TRUE(append.BtnFinish->isEnabled());
    Grab(append, "save_read_page3");
    append.BtnFinishClick();
    EXPECT_EQ(append.result(), QDialog::Accepted);
    TMeasureFileInfo info;
    ASSERT_TRUE(ReadMeasureFileInfo(dir / "SITE1.vme", 1, info));
    // Three records from the repository plus two from the disks make five. The temp file is gone
    // once the data are appended.
    EXPECT_EQ(info.RecordCount, 5);
    EXPECT_FALSE(FileExists(TempFileName(1)));
}

TEST_F(IntakeWindowsTest, InvalidRepositoryOpensNoWizard)
{
    // Thirty zero bytes are not taken as a repository. The call fails before any wizard opens, and
    // it says why.
    const std::string rpy = WriteBytes(dir / "bad.rpy", Bytes(30, 0));
    EXPECT_FALSE(ImportRepositoryFile(nullptr, windows, rpy));
    EXPECT_TRUE(msgs.Shown("Invalid repository file."));
}

// The progress window stays on top while an import works; the error of a damaged repository
// (its offset table, or a record cut short) comes up while it is shown, and must come up above
// it: under it, the box's OK button was covered.
TEST_F(IntakeWindowsTest, ADamagedRepositorysErrorShowsAboveTheProgressWindow)
{
    // Two damaged files are made. table.rpy has an offset entry for measure 1 that points 100
    // bytes past the end of the file. cut.rpy is a whole repository short of its last 20 bytes.
    const Bytes file = VoltageFile({At(10, 0), At(10, 1), At(10, 2)});
    const Bytes whole = RepositoryBytes(9, {{1, file}});
    const auto pastTheEnd = static_cast<std::uint32_t>(whole.size() + 100);
    const std::string table = WriteBytes(dir / "table.rpy", RepositoryBytes(9, {{1, file}}, {{1, pastTheEnd}}));
    const std::string cut = WriteBytes(dir / "cut.rpy", Bytes(whole.begin(), whole.end() - 20));
    QtMessages boxes;
    // Real message boxes replace the scripted ones here, so that window flags can be checked. The
    // scripted seam is put back at the end.
    SetMessageSeam(&boxes);
    for (const std::string& rpy : {table, cut}) {
        bool progressOnTop = false, boxOnTop = false;
        std::string text;
        // OnModal runs the import. When a message box comes up, it checks both windows while the
        // box is open, then presses OK. It returns whether a box came up at all.
        const bool shown = OnModal<QMessageBox>([&] { EXPECT_FALSE(ImportRepositoryFile(nullptr, windows, rpy)); }, [&](QMessageBox& box) {
            const TAlarmBarForm& progress = windows.ProgressWindow();
            progressOnTop = progress.isVisible() && progress.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            boxOnTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            text = box.text().toStdString();
            box.button(QMessageBox::Ok)->click();
        });
        EXPECT_TRUE(shown) << rpy;
        EXPECT_EQ(text, "Invalid repository file.") << rpy;
        EXPECT_TRUE(progressOnTop) << rpy;
        EXPECT_TRUE(boxOnTop) << rpy;
        // Once the error is closed, the import hides the progress window.
        EXPECT_FALSE(windows.ProgressWindow().isVisible()) << rpy;
    }
    SetMessageSeam(&msgs);
}
}  // namespace
