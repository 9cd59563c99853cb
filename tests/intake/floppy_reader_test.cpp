// Floppy archive reader: the disk loop over folders standing in for disks, with the prompts
// and results a user meets.
#include "survey/intake/floppy_reader.h"

#include "fixtures/archive_fixture.h"
#include "fixtures/data_fixture.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/prog_dirs.h"
#include "platform/scripted_messages.h"
#include "survey/records.h"

#include <gtest/gtest.h>

#include <deque>

namespace {
// Drive A shows the folders in the order the user "inserts" them; the last stays in.
class FolderDrive : public TDriveAccess {
public:
    // Each DiskFolder call takes the front entry, and the last entry is never popped, so it
    // answers every later look-up; an entry of nullopt stands for an empty drive.
    std::deque<std::optional<std::string>> inserted;
    // When set, this replaces the real free space of the folder; when unset, the base class
    // answers.
    std::optional<std::uint64_t> freeSpace;
    // Counts DiskFolder calls, so a test can see how often the reader looked for a disk, such as
    // two look-ups for an empty drive followed by a retry.
    int lookups = 0;
    int failSliceAt = -1;  // the n-th slice read fails once
    int slices = 0;

    // The drive letter and disk number are ignored, so a wrong disk is simply whichever folder
    // comes next in the queue.
    std::optional<std::string> DiskFolder(char, int) override
    {
        ++lookups;
        auto folder = inserted.front();
        // Popping only while more than one entry is left means that {Disk(1)} serves every prompt,
        // however many there are.
        if (inserted.size() > 1) inserted.pop_front();
        return folder;
    }
    std::optional<std::uint64_t> FreeSpace(const std::string& folder) override
    {
        return freeSpace ? freeSpace : TDriveAccess::FreeSpace(folder);
    }
    std::optional<Bytes> ReadSlice(const std::string& path, std::uint64_t offset, std::size_t count) override
    {
        // The post-increment compares the count from before this call, so failSliceAt = 2 fails
        // the third read. The count keeps rising afterwards, so no later read fails, and -1 never
        // matches.
        if (slices++ == failSliceAt) return std::nullopt;
        return TDriveAccess::ReadSlice(path, offset, count);
    }
};

// Byte i is seed + 7·i, truncated to 8 bits. With seed 9 this gives 9, 16, 23, … and wraps modulo
// 256. The content is arbitrary filler, not a data file.
Bytes Filled(std::size_t size, std::uint8_t seed)
{
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
    return b;
}

// A data file of `records` one-minute records of a measure from 10:00 on a day of March 2024
// (another day, another recording).
template <typename Fields>
Bytes DataFileOf(Bytes (*write)(const Fields&), int records, int day = 15)
{
    // Record i is stamped 10:00 plus i minutes, so i = 75 gives hour 11, minute 15. The day
    // argument keeps two recordings apart, and records past 14 hours would overflow the hour.
    std::vector<Bytes> all;
    for (int i = 0; i < records; ++i) {
        Fields r;
        r.time = {2024, 3, day, 10 + i / 60, i % 60};
        all.push_back(write(r));
    }
    return DataFileBytes(all);
}
// Adapts the two-argument TrendRecord to the one-argument function pointer that DataFileOf takes.
Bytes VoltageRecordOf(const TrendRecordFields& r) { return TrendRecord(MeasureVoltage, r); }
Bytes VoltageFile(int records, int day = 15) { return DataFileOf(VoltageRecordOf, records, day); }
Bytes EventsFile(int records) { return DataFileOf(EventRecord, records); }
Bytes FlickerFile(int records) { return DataFileOf(FlickerRecord, records); }
Bytes EnergyFile(int records) { return DataFileOf(EnergyRecord, records); }

// Narrows to 32 bits for the size lists passed to ArchiveHeaderBytes.
std::uint32_t Size(const Bytes& b) { return static_cast<std::uint32_t>(b.size()); }
// Drops the last `bytes` bytes; `bytes` must not exceed b.size().
Bytes Cut(const Bytes& b, std::size_t bytes) { return Bytes(b.begin(), b.end() - static_cast<std::ptrdiff_t>(bytes)); }

class FloppyReaderTest : public ::testing::Test {
protected:
    // Runs before every test, so each test finds its program folders in place before the reader
    // writes temporary files.
    void SetUp() override { CreateProgramFolders(); }

    // Disk n lives in folder "diskn" under the temporary program directory. The table-driven tests
    // use numbers from 100 and 200 so that their cases never share a folder.
    std::string Disk(int n) { return dir / ("disk" + std::to_string(n)); }
    // Runs the whole loop; each showing steps the reader to its end.
    bool Read(std::uint16_t& mask, std::vector<int>* steps = nullptr)
    {
        // A fresh reader on drive A is built per call, so no state carries from one case to the
        // next. ReadArchiveDisks gets the callback, the reader and the mask, and its return value
        // is the result.
        TFloppyReader reader('A', drive);
        return ReadArchiveDisks(reader, [&] {
            // Because this is a do-while, the step before the first Step call is recorded too,
            // which is why every recorded sequence starts with 0. Recording stops once Step
            // returns false.
            do {
                if (steps) steps->push_back(reader.CurrentStep());
            } while (reader.Step());
        }, mask);
    }
    // A missing file reads as empty Bytes, so a comparison against expected data fails instead of
    // throwing.
    Bytes TempFile(const char* name) { return ReadWholeFile(DataDir() + name).value_or(Bytes{}); }
    int Prompts() const
    {
        int n = 0;
        // rfind with start 0 is a prefix test, so this counts the messages that begin with "Insert
        // disk".
        for (const auto& t : msgs.Texts()) n += t.rfind("Insert disk", 0) == 0;
        return n;
    }

    TempProgDir dir;
    ScriptedMessages msgs;
    FolderDrive drive;
};

// Header mask 0x21 sets bits 0 and 5, meaning measures 1 (vm.tmp) and 6 (al.tmp). Parts are
// written as {measure, part number, part count, bytes}. The expected steps are 0 and 1 once, then
// 2-3-4 for each of the two parts, then 5, which makes nine entries.
TEST_F(FloppyReaderTest, OneDiskOfVoltageAndEventsTakesNineTicks)
{
    const Bytes vm = VoltageFile(3), al = EventsFile(2);
    // The header's size list is indexed by measure: slot 0 is measure 1 and slot 5 is measure 6,
    // and the zeros mark measures that are absent.
    WriteArchiveDisk(Disk(1), {{1, 1, 1, vm}, {6, 1, 1, al}}, ArchiveHeaderBytes(0x21, 1, {Size(vm), 0, 0, 0, 0, Size(al)}));
    drive.inserted = {Disk(1)};

    std::uint16_t mask = 0;
    std::vector<int> steps;
    EXPECT_TRUE(Read(mask, &steps));
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 2, 3, 4, 5}));
    EXPECT_EQ(mask, 0x21);
    EXPECT_EQ(TempFile("vm.tmp"), vm);
    EXPECT_EQ(TempFile("al.tmp"), al);
    // Only the first prompt and the success note appear, with no warning in between.
    ASSERT_EQ(msgs.messages.size(), 2u);
    EXPECT_EQ(msgs.messages[0].text, "Insert disk 1 into drive A:\nand press OK when ready...");
    EXPECT_EQ(msgs.messages[0].buttons, MbOkCancel);
    EXPECT_EQ(msgs.messages[1].text, "Copy completed successfully.");
    EXPECT_EQ(msgs.messages[1].type, MsgType::Information);
}

TEST_F(FloppyReaderTest, SecondPartOnSecondDiskIsAppendedWithoutHeader)
{
    const Bytes vm = VoltageFile(5);
    // Splits vm into two parts of measure 1, which then go onto two folders.
    const auto parts = ArchiveParts(1, vm, 2);
    WriteArchiveDisk(Disk(1), {parts[0]}, ArchiveHeaderBytes(0x01, 2, {Size(vm)}));
    // The second disk is written without a header, and the expected steps show the reader skipping
    // step 1 there.
    WriteArchiveDisk(Disk(2), {parts[1]});
    drive.inserted = {Disk(1), Disk(2)};

    std::uint16_t mask = 0;
    std::vector<int> steps;
    EXPECT_TRUE(Read(mask, &steps));
    // Disk 1: 0 1 2 3 4 5; disk 2: 0 2 3 4 5 (no header step).
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 2, 3, 4, 5}));
    EXPECT_EQ(TempFile("vm.tmp"), vm);
    EXPECT_TRUE(msgs.Shown("Insert disk 2 into drive A:\nand press OK when ready..."));
    EXPECT_EQ(mask, 0x01);
}

// Measure 6 is listed in disk 1's header but lies only on disk 2. The reader must go on to disk 2
// and accept it as the right disk.
TEST_F(FloppyReaderTest, MeasureWhoseFirstPartIsOnDiskTwoIsRead)
{
    const Bytes vm = VoltageFile(2), al = EventsFile(3);
    WriteArchiveDisk(Disk(1), {{1, 1, 1, vm}}, ArchiveHeaderBytes(0x21, 2, {Size(vm), 0, 0, 0, 0, Size(al)}));
    WriteArchiveDisk(Disk(2), {{6, 1, 1, al}});
    drive.inserted = {Disk(1), Disk(2)};

    std::uint16_t mask = 0;
    EXPECT_TRUE(Read(mask));
    EXPECT_EQ(mask, 0x21);
    EXPECT_EQ(TempFile("al.tmp"), al);
    EXPECT_FALSE(msgs.Shown("Wrong disk number. Retry ?"));
}

TEST_F(FloppyReaderTest, FirstDiskAgainIsTheWrongDiskAndRetryAsksForTheDisk)
{
    const Bytes vm = VoltageFile(4);
    const auto parts = ArchiveParts(1, vm, 2);
    WriteArchiveDisk(Disk(1), {parts[0]}, ArchiveHeaderBytes(0x01, 2, {Size(vm)}));
    WriteArchiveDisk(Disk(2), {parts[1]});
    // The second look-up returns disk 1 again while disk 2 is wanted. The retry then prompts a
    // third time and gets disk 2.
    drive.inserted = {Disk(1), Disk(1), Disk(2)};
    // Answers are consumed in the order the messages appear.
    msgs.AnswerNext(MbOk);   // disk 1
    msgs.AnswerNext(MbOk);   // disk 2 (disk 1 inserted)
    msgs.AnswerNext(MbYes);  // wrong disk: retry

    std::uint16_t mask = 0;
    EXPECT_TRUE(Read(mask));
    EXPECT_TRUE(msgs.Shown("Wrong disk number. Retry ?"));
    EXPECT_EQ(Prompts(), 3);
    EXPECT_EQ(TempFile("vm.tmp"), vm);
}

TEST_F(FloppyReaderTest, DiskOfAnotherSetIsTheWrongDisk)
{
    const Bytes vm = VoltageFile(4);
    const auto parts = ArchiveParts(1, vm, 2);
    WriteArchiveDisk(Disk(1), {parts[0]}, ArchiveHeaderBytes(0x01, 2, {Size(vm)}));
    // This folder holds part 2 of a three-part set, which does not fit the two-disk set being
    // read, so it counts as a wrong disk rather than an unknown one.
    WriteArchiveDisk(Disk(3), {{1, 2, 3, Filled(60, 9)}});  // part 2 of a three-disk set
    WriteArchiveDisk(Disk(2), {parts[1]});
    drive.inserted = {Disk(1), Disk(3), Disk(2)};
    msgs.AnswerNext(MbOk);
    msgs.AnswerNext(MbOk);
    msgs.AnswerNext(MbYes);  // wrong disk: retry

    std::uint16_t mask = 0;
    EXPECT_TRUE(Read(mask));
    EXPECT_TRUE(msgs.Shown("Wrong disk number. Retry ?"));
    EXPECT_EQ(TempFile("vm.tmp"), vm);
}

TEST_F(FloppyReaderTest, NoDiskInDriveRetriesWithoutPrompt)
{
    const Bytes vm = VoltageFile(1);
    WriteArchiveDisk(Disk(1), {{1, 1, 1, vm}}, ArchiveHeaderBytes(0x01, 1, {Size(vm)}));
    // The first look-up finds no disk. Answering Yes to "Drive not ready" looks again without a
    // new "Insert disk" prompt, which is why there is one prompt and two look-ups.
    drive.inserted = {std::nullopt, Disk(1)};
    msgs.AnswerNext(MbOk);
    msgs.AnswerNext(MbYes);

    std::uint16_t mask = 0;
    EXPECT_TRUE(Read(mask));
    EXPECT_TRUE(msgs.Shown("Drive not ready. Retry ?"));
    EXPECT_EQ(Prompts(), 1);
    EXPECT_EQ(drive.lookups, 2);
}

TEST_F(FloppyReaderTest, EndingRunsReportAndFail)
{
    struct Case {
        const char* name;
        std::vector<MsgButton> answers;
        std::optional<std::uint64_t> freeSpace;
        const char* message;
    };
    const Case cases[] = {
        {"cancel at the prompt", {MbCancel}, std::nullopt, "Function interrupted by user."},
        {"too little space", {MbOk}, 100, "Insufficient disk space."},
        {"no to drive not ready", {MbOk, MbNo}, std::nullopt, "Drive not ready. Retry ?"},
    };
    // A declared size of 100000 bytes for measure 1 is what the 100 bytes of free space in the
    // second case fall short of.
    WriteArchiveDisk(Disk(1), {{1, 1, 1, Filled(40, 9)}}, ArchiveHeaderBytes(0x01, 1, {100000}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.Clear();
        for (auto a : c.answers) msgs.AnswerNext(a);
        drive.freeSpace = c.freeSpace;
        // The drive-not-ready case queues only nullopt. That entry repeats at every look-up, so
        // only the scripted No ends the run.
        drive.inserted = {std::string(c.message).starts_with("Drive") ? std::nullopt : std::optional(Disk(1))};
        // The mask starts at all ones, so each failing run must clear it to 0 rather than leave it
        // untouched.
        std::uint16_t mask = 0xFFFF;
        EXPECT_FALSE(Read(mask));
        EXPECT_EQ(msgs.messages.back().text, c.message);
        EXPECT_EQ(mask, 0);
    }
}

TEST_F(FloppyReaderTest, UpperCaseArchiveNamesAreFound)
{
    const Bytes vm = VoltageFile(2);
    // The final true argument writes the archive files with upper-case names.
    WriteArchiveDisk(Disk(1), {{1, 1, 1, vm}}, ArchiveHeaderBytes(0x01, 1, {Size(vm)}), true);
    drive.inserted = {Disk(1)};
    std::uint16_t mask = 0;
    EXPECT_TRUE(Read(mask));
    EXPECT_EQ(TempFile("vm.tmp"), vm);
}

TEST_F(FloppyReaderTest, ReadErrorMidCopyLeavesNoHalfPartBeforeRetry)
{
    // Part 2 takes three slices.
    const Bytes vm = VoltageFile(200);
    // Part 2 must be longer than two slices so that copying it takes three reads.
    ASSERT_GT(vm.size(), 1000 + 2 * TFloppyReader::kSliceBytes);
    const Bytes p1(vm.begin(), vm.begin() + 1000), p2(vm.begin() + 1000, vm.end());
    WriteArchiveDisk(Disk(1), {{1, 1, 2, p1}}, ArchiveHeaderBytes(0x01, 2, {Size(vm)}));
    WriteArchiveDisk(Disk(2), {{1, 2, 2, p2}});
    drive.inserted = {Disk(1), Disk(2)};
    // The failed read leaves part 2 half copied. After Yes, vm.tmp must still equal vm byte for
    // byte, so the half-copied bytes are not kept before the retry.
    drive.failSliceAt = 2;  // slice 0: part 1; slices 1, 2: part 2, the second fails
    msgs.AnswerNext(MbOk);
    msgs.AnswerNext(MbOk);
    msgs.AnswerNext(MbYes);

    std::uint16_t mask = 0;
    EXPECT_TRUE(Read(mask));
    EXPECT_TRUE(msgs.Shown("Drive not ready. Retry ?"));
    EXPECT_EQ(TempFile("vm.tmp"), vm);
}

TEST_F(FloppyReaderTest, AbortDuringCopyStopsAndCutsThePartBack)
{
    const Bytes p1 = Filled(3 * TFloppyReader::kSliceBytes, 13);
    // One part three slices long; the header's size of 0 for measure 1 is what this test passes.
    WriteArchiveDisk(Disk(1), {{1, 1, 1, p1}}, ArchiveHeaderBytes(0x01, 1, {0}));
    drive.inserted = {Disk(1)};
    TFloppyReader reader('A', drive);
    std::uint16_t mask = 0;
    EXPECT_FALSE(ReadArchiveDisks(reader, [&] {
        while (reader.Step()) {
            // Aborts at the first StepCopyPart at which vm.tmp already holds bytes, that is,
            // partway through the copy. The loop breaks at once instead of calling Step again.
            if (reader.CurrentStep() == StepCopyPart && FileSize(DataDir() + "vm.tmp").value_or(0) > 0) {
                reader.Abort();
                break;
            }
        }
    }, mask));
    EXPECT_EQ(msgs.messages.back().text, "Function interrupted by user.");
    // The partly written temporary file must be gone, not merely truncated.
    EXPECT_FALSE(FileExists(DataDir() + "vm.tmp"));
}

TEST_F(FloppyReaderTest, FinishesAsSoonAsEveryMeasureIsComplete)
{
    const Bytes vm = VoltageFile(1);
    // The header declares three disks, but measure 1 is complete on disk 1, so only one "Insert
    // disk" prompt may appear before success.
    WriteArchiveDisk(Disk(1), {{1, 1, 1, vm}}, ArchiveHeaderBytes(0x01, 3, {Size(vm)}));
    drive.inserted = {Disk(1)};
    std::uint16_t mask = 0;
    EXPECT_TRUE(Read(mask));
    EXPECT_EQ(Prompts(), 1);
    EXPECT_TRUE(msgs.Shown("Copy completed successfully."));
}

TEST_F(FloppyReaderTest, IncompleteMeasureOnLastDiskIsNoSuccess)
{
    // The header says one disk, yet the only part is numbered 1 of 2. The measure stays
    // incomplete, and a fresh look-up yields the same folder, which is then not recognized; No
    // ends the run.
    WriteArchiveDisk(Disk(1), {{1, 1, 2, Filled(40, 15)}}, ArchiveHeaderBytes(0x01, 1, {80}));
    drive.inserted = {Disk(1)};
    msgs.AnswerNext(MbOk);
    msgs.AnswerNext(MbNo);
    std::uint16_t mask = 0xFFFF;
    EXPECT_FALSE(Read(mask));
    EXPECT_FALSE(msgs.Shown("Copy completed successfully."));
    EXPECT_TRUE(msgs.Shown("Disk not recognized. Retry ?"));
    EXPECT_EQ(mask, 0);
}

TEST_F(FloppyReaderTest, UnusableDisksAreNotRecognized)
{
    struct Case {
        const char* name;
        std::optional<Bytes> header;
        std::vector<ArchivePart> parts;
        const char* message;
    };
    const Bytes vm = Filled(40, 16);
    // One zero byte past a valid header is enough to make the header too long.
    Bytes longHeader = ArchiveHeaderBytes(0x01, 1);
    longHeader.push_back(0);
    // Header and disk-count faults and a listed measure with no part give "Disk not recognized". A
    // part numbered or counted 0 gives "File not recognized", and a part 2 where part 1 is due
    // gives "Wrong disk". Mask 0x0C00 sets only bits 10 and 11, measures 11 and 12, which lie
    // outside measures 1 to 10. All of these are warnings.
    const Case cases[] = {
        {"no header", std::nullopt, {{1, 1, 1, vm}}, "Disk not recognized. Retry ?"},
        {"header over 40 bytes", longHeader, {{1, 1, 1, vm}}, "Disk not recognized. Retry ?"},
        {"disk count 0", ArchiveHeaderBytes(0x01, 0), {{1, 1, 1, vm}}, "Disk not recognized. Retry ?"},
        {"negative disk count", ArchiveHeaderBytes(0x01, -2), {{1, 1, 1, vm}}, "Disk not recognized. Retry ?"},
        {"only measures past 10", ArchiveHeaderBytes(0x0C00, 1), {{1, 1, 1, vm}}, "Disk not recognized. Retry ?"},
        {"part missing", ArchiveHeaderBytes(0x01, 1), {{6, 1, 1, vm}}, "Disk not recognized. Retry ?"},
        {"part number 0", ArchiveHeaderBytes(0x01, 1), {{1, 0, 1, vm}}, "File not recognized. Retry ?"},
        {"part count 0", ArchiveHeaderBytes(0x01, 1), {{1, 1, 0, vm}}, "File not recognized. Retry ?"},
        {"part 2 first", ArchiveHeaderBytes(0x01, 1), {{1, 2, 2, vm}}, "Wrong disk number. Retry ?"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.Clear();
        msgs.AnswerNext(MbOk);
        msgs.AnswerNext(MbNo);
        // Each case gets its own folder, so the files of one case never leak into the next.
        const std::string folder = Disk(100 + n++);
        WriteArchiveDisk(folder, c.parts, c.header);
        drive.inserted = {folder};
        std::uint16_t mask = 0xFFFF;
        EXPECT_FALSE(Read(mask));
        EXPECT_EQ(msgs.messages.back().text, c.message);
        EXPECT_EQ(msgs.messages.back().type, MsgType::Warning);
        EXPECT_EQ(mask, 0);
    }
}

TEST_F(FloppyReaderTest, ForeignOrCutPartsAreADamagedReadAndNothingIsReceived)
{
    struct Case {
        const char* name;
        std::vector<std::vector<ArchivePart>> disks;  // in the order inserted
        Bytes header;
        std::string message;
    };
    // One recording's voltage over three disks, and another's (a day later, longer).
    const Bytes vm = VoltageFile(30), otherVm = VoltageFile(33, 16);
    // Both recordings are split into three parts, so part 2 of the other recording can be swapped
    // in.
    const auto parts = ArchiveParts(1, vm, 3), otherParts = ArchiveParts(1, otherVm, 3);
    const Bytes fl = FlickerFile(12), al = EventsFile(2);
    Bytes miscounted = vm;  // one record more in its header than the bytes hold
    // The header bump turns the record count of 30 into 31, as the expected message shows, while
    // the bytes still hold 30 records.
    miscounted[4] = static_cast<std::uint8_t>(miscounted[4] + 1);
    const Bytes en = EnergyFile(3);
    auto cutLast = parts;
    // Only the third part is cut, so the first two disks read normally and the fault shows only
    // once the measure is complete.
    cutLast[2].bytes = Cut(cutLast[2].bytes, 37);
    const auto damaged = [](const char* measure, const char* disks, const std::string& reason) {
        return std::string("The ") + measure + " file read from " + disks + " is damaged: " + reason + ".";
    };
    // Builds the size mismatch phrase, for instance "it holds N-37 bytes, not the N the archive
    // header gives".
    const auto holds = [](std::size_t size, std::size_t given) {
        return "it holds " + std::to_string(size) + " bytes, not the " + std::to_string(given) + " the archive header gives";
    };
    const Case cases[] = {
        {"disk 2 of another recording",
         {{parts[0]}, {otherParts[1]}, {parts[2]}},
         ArchiveHeaderBytes(0x01, 3, {Size(vm)}),
         damaged("Voltage", "disks 1 to 3", holds(vm.size() - parts[1].bytes.size() + otherParts[1].bytes.size(), vm.size()))},
        {"a voltage part 37 bytes short",
         {{cutLast[0]}, {cutLast[1]}, {cutLast[2]}},
         ArchiveHeaderBytes(0x01, 3, {Size(vm)}),
         damaged("Voltage", "disks 1 to 3", holds(vm.size() - 37, vm.size()))},
        {"a flicker part 1000 bytes short beside sound events",
         {{{5, 1, 1, Cut(fl, 1000)}, {6, 1, 1, al}}},
         ArchiveHeaderBytes(0x30, 1, {0, 0, 0, 0, Size(fl), Size(al)}),
         damaged("Flicker", "disk 1", holds(fl.size() - 1000, fl.size()))},
        {"a header counting more records than the file holds",
         {{{1, 1, 1, miscounted}}},
         ArchiveHeaderBytes(0x01, 1, {Size(vm)}),
         damaged("Voltage", "disk 1",
                 "its end offset " + std::to_string(vm.size()) + " does not end 31 whole records after its 8-byte header")},
        {"energy, which the header gives no size, cut by a record",
         {{{10, 1, 1, Cut(en, (en.size() - 8) / 3)}}},
         ArchiveHeaderBytes(0x200, 1),
         damaged("Energy", "disk 1",
                 "its end offset " + std::to_string(en.size()) + " lies beyond its " +
                     std::to_string(en.size() - (en.size() - 8) / 3) + " bytes")},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.Clear();
        drive.inserted.clear();
        for (std::size_t d = 0; d < c.disks.size(); ++d) {
            const std::string folder = Disk(200 + n++);
            // Only the first disk of a set carries the header.
            WriteArchiveDisk(folder, c.disks[d], d == 0 ? std::optional(c.header) : std::nullopt);
            drive.inserted.push_back(folder);
        }
        std::uint16_t mask = 0xFFFF;
        EXPECT_FALSE(Read(mask));
        EXPECT_EQ(mask, 0);
        EXPECT_FALSE(msgs.Shown("Copy completed successfully."));
        ASSERT_FALSE(msgs.messages.empty());
        EXPECT_EQ(msgs.messages.back().text, c.message);
        EXPECT_EQ(msgs.messages.back().type, MsgType::Error);
        // Not even the sound events wait for the save wizard.
        EXPECT_EQ(ListFiles(DataDir(), "*.tmp"), std::vector<std::string>{});
    }
}

TEST_F(FloppyReaderTest, AReadEndedBeforeItsLastDiskLeavesNoTemporaryFiles)
{
    const Bytes vm = VoltageFile(2), al = EventsFile(2);
    WriteArchiveDisk(Disk(1), {{1, 1, 1, vm}}, ArchiveHeaderBytes(0x21, 2, {Size(vm), 0, 0, 0, 0, Size(al)}));
    // Disk 2 holds no part of measure 6, so it is not recognized.
    WriteArchiveDisk(Disk(2), {});  // the events are not on it
    struct Case {
        const char* name;
        std::vector<MsgButton> answers;
        const char* message;
    };
    // Both cases end after disk 1 has already copied vm.tmp, and the checks below require it to be
    // gone.
    const Case cases[] = {
        {"cancel at the prompt for disk 2", {MbOk, MbCancel}, "Function interrupted by user."},
        {"no to an unknown disk 2", {MbOk, MbOk, MbNo}, "Disk not recognized. Retry ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.Clear();
        for (auto a : c.answers) msgs.AnswerNext(a);
        drive.inserted = {Disk(1), Disk(2)};
        std::uint16_t mask = 0xFFFF;
        EXPECT_FALSE(Read(mask));
        EXPECT_EQ(msgs.messages.back().text, c.message);
        EXPECT_EQ(mask, 0);
        EXPECT_FALSE(FileExists(DataDir() + "vm.tmp"));
    }
}

TEST_F(FloppyReaderTest, MaskKeepsOnlyMeasuresOneToTen)
{
    const Bytes vm = VoltageFile(1);
    // Bit 15 is set along with bit 0. Only bit 0 survives in the mask the reader hands back.
    WriteArchiveDisk(Disk(1), {{1, 1, 1, vm}}, ArchiveHeaderBytes(0x8001, 1, {Size(vm)}));
    drive.inserted = {Disk(1)};
    std::uint16_t mask = 0;
    EXPECT_TRUE(Read(mask));
    EXPECT_EQ(mask, 0x0001);
}

TEST(SystemDrives, VolumesAreLookedUpForEveryDiskAndAFolderIsAskedWhenNoneIsMounted)
{
    TempProgDir dir;
    // Gives the folder picked for disk 4 a file.
    dir.Write("copied disk 4/archive.hdr", "x");
    ScriptedMessages msgs;
    // What is mounted at each look-up: each disk mounts at its own path.
    const std::vector<std::vector<std::string>> mounted = {
        {"/media/u/DISK1/"}, {"/media/u/DISK2/", "/media/u/STICK/"}, {"/media/u/DISK3/", "/media/u/STICK/"}, {}, {}};
    std::size_t lookup = 0;
    // Each DiskFolder call reads the mount list once. The index is clamped at the last entry, so
    // extra calls see an empty list.
    TSystemDriveAccess access([&] { return mounted[std::min(lookup++, mounted.size() - 1)]; });
    EXPECT_EQ(access.DiskFolder('A', 1), "/media/u/DISK1/");
    EXPECT_EQ(access.DiskFolder('A', 2), "/media/u/DISK2/");
    EXPECT_EQ(access.DiskFolder('B', 3), "/media/u/STICK/");
    msgs.PickFolder(dir / "copied disk 4");
    // With nothing mounted, the reader asks for a folder, and the picked path comes back with a
    // trailing slash.
    EXPECT_EQ(access.DiskFolder('A', 4), dir / "copied disk 4/");
    // No folder was scripted for this request, so the choice counts as cancelled.
    EXPECT_EQ(access.DiskFolder('A', 5), std::nullopt);  // folder choice cancelled: drive not ready
    // Five calls were made and five mount look-ups happened, so a list is never cached from one
    // disk to the next.
    EXPECT_EQ(lookup, 5u);
}

// Copied disks lie in folders side by side. The folder choice for a disk opens in the folder
// that holds the disk before's folder, so that the next disk's folder is one click away, and
// opens there again when that disk is retried: opened in the disk before's folder, Enter read
// that disk again. That folder, chosen as it opened, holds no file and is no disk: the drive is
// not ready, rather than a disk without the measure, which would send the read on to the next.
TEST(SystemDrives, TheFolderChoiceOpensInTheFolderHoldingTheDiskBefore)
{
    TempProgDir dir;
    // Each disk folder holds a file; the parent "copies" folder holds none.
    for (const char* disk : {"disk 1", "disk 2", "disk 3"}) dir.Write(std::string("copies/") + disk + "/part.001", "x");
    ScriptedMessages msgs;
    TSystemDriveAccess access([] { return std::vector<std::string>{}; });
    const std::string copies = dir / "copies/";
    struct Ask {
        int disk;
        std::string picked;
        std::optional<std::string> folder;  // the disk's folder, as the reader gets it
        std::string opensIn;
    } asks[] = {
        {1, copies + "disk 1", copies + "disk 1/", ""},
        {2, copies, std::nullopt, copies},                    // Enter at once
        {2, copies + "disk 1", copies + "disk 1/", copies},   // the disk before again
        {2, copies + "disk 2", copies + "disk 2/", copies},
        {3, copies + "disk 3/", copies + "disk 3/", copies},
    };
    for (const Ask& ask : asks) msgs.PickFolder(ask.picked);
    for (std::size_t k = 0; k < std::size(asks); ++k) {
        EXPECT_EQ(access.DiskFolder('A', asks[k].disk), asks[k].folder) << k;
        // Exactly one folder request is made per look-up, since no volume is ever mounted.
        ASSERT_EQ(msgs.folderRequests.size(), k + 1);
        EXPECT_EQ(msgs.folderRequests[k].title, "Folder holding disk " + std::to_string(asks[k].disk)) << k;
        EXPECT_EQ(msgs.folderRequests[k].folder, asks[k].opensIn) << k;
    }
}

TEST(RemovableMounts, VolumesUnderMediaAndRunMediaInMountOrder)
{
    // The fifth field of each line is the mount point; "\040" is an escaped space.
    const std::string info =
        "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
        "40 22 8:17 / /media/user/FLOPPY\\040A rw - vfat /dev/sdb1 rw\n"
        "41 22 0:5 / /proc rw - proc proc rw\n"
        "42 22 8:33 / /run/media/user/DISK2 rw - vfat /dev/sdc1 rw\n"
        "43 22 8:49 / /mnt rw - ext4 /dev/sdd1 rw\n"
        "44 22 0:60 / /mnt/iso rw - iso9660 /dev/loop0 ro\n";
    // Only mount points under /media and /run/media are kept, in line order. /mnt and /proc are
    // dropped, whatever their file system.
    EXPECT_EQ(RemovableMountPoints(info),
              (std::vector<std::string>{"/media/user/FLOPPY A", "/run/media/user/DISK2"}));
}
}  // namespace
