// ReadMeasureFileInfo: the one gate of a data file, for each file kind.
#include "survey/measure_file_info.h"

#include "fixtures/data_fixture.h"
#include "fixtures/demo_survey.h"
#include "fixtures/samples_fixture.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/scripted_messages.h"

#include <gtest/gtest.h>

namespace {
// A time on 15/03/2024 at 10:minute:second.ms.
double At(int minute, int second = 0, int ms = 0) { return FixtureTime(2024, 3, 15, 10, minute, second, ms); }
const std::string kVoltageCorrupted = "Voltage survey is corrupted. Unable to open the file.";
// The measure's sentence, then the file and what is wrong with it on a line of its own.
std::string Refused(const std::string& sentence, const std::string& path, const std::string& reason)
{
    // The period is added here, so the reasons in the tests are written without one.
    return sentence + "\n" + path + ": " + reason + ".";
}
}  // namespace

TEST(MeasureFileInfo, OneRecordVoltageFile)
{
    TempProgDir dir;
    ScriptedMessages messages;
    const std::string path = WriteDataFile(dir / "s.vme", {TrendRecord(1, {.time = {2024, 3, 15, 10, 5}, .nominal = 230, .period = -5})});
    // The two-argument call fills the MeasureVoltage slot of SurveySelection, which is read below.
    ASSERT_TRUE(ReadMeasureFileInfo(path, MeasureVoltage));
    const TMeasureFileInfo& info = SurveySelection().File(MeasureVoltage);
    EXPECT_EQ(info.FileName, path);
    EXPECT_EQ(info.RecordCount, 1);
    EXPECT_EQ(info.RecordSize, 60);
    EXPECT_EQ(info.FirstTime, At(5));
    EXPECT_EQ(info.LastTime, At(5));
    EXPECT_EQ(info.NominalValue(), 230.0f);
    EXPECT_EQ(info.Rate, -5);  // sign-extended
    EXPECT_TRUE(messages.messages.empty());
}

// The demo survey's medium-voltage feeder carries the nominal its values are recorded against.
TEST(MeasureFileInfo, DemoSurveyFilesCarryTheirFeedersNominal)
{
    TempProgDir dir;
    ASSERT_FALSE(WriteDemoSurvey(dir.Path(), 1).empty());
    struct Case { const char* file; float nominal; };
    // The medium-voltage feeder's file reads as 11000 and the low-voltage file as 230.
    for (const Case c : {Case{"demo.vme", 230.0f}, Case{"demo_mv.vme", 11000.0f}}) {
        TMeasureFileInfo info;
        ASSERT_TRUE(ReadMeasureFileInfo(dir / c.file, MeasureVoltage, info)) << c.file;
        EXPECT_EQ(info.NominalValue(), c.nominal) << c.file;
    }
}

TEST(MeasureFileInfo, HeadFieldsOfEachFileKind)
{
    TempProgDir dir;
    struct Case {
        int measure;
        std::vector<Bytes> records;
        double first, last;
        float nominal;
        std::int32_t rate;
    } cases[] = {
        {MeasureFrequency, {TrendRecord(2, {.time = {2024, 3, 15, 10, 0, 10}, .nominal = 50, .period = 10}),
                            TrendRecord(2, {.time = {2024, 3, 15, 10, 0, 20}, .nominal = 50, .period = 10})},
         At(0, 10), At(0, 20), 50, 10},
        {MeasureVoltageHarmonics, {HarmonicsRecord({.time = {2024, 3, 15, 10, 0}, .nominal = 231, .period = 10, .blocks = {{}}})},
         At(0), At(0), 231, 10},
        {MeasureFlicker, {FlickerRecord({.time = {2024, 3, 15, 10, 0}, .nominal = 232, .period = 10}),
                          FlickerRecord({.time = {2024, 3, 15, 10, 10}, .nominal = 1, .period = 1})},
         At(0), At(10), 232, 10},
        {MeasureEvents, {EventRecord({.threshold = 207, .time = {2024, 3, 15, 10, 1, 2, 3}}),
                         EventRecord({.threshold = 1, .time = {2024, 3, 15, 10, 9, 0, 99}})},
         At(1, 2, 3), At(9, 0, 99), 207, 0},
        {MeasurePowers, {PowerRecord({.time = {2024, 3, 15, 10, 0}, .nominal = 233, .period = 15})}, At(0), At(0), 233, 15},
        {MeasureCurrentHarmonics, {CurrentHarmonicsRecord({.time = {2024, 3, 15, 10, 3}, .period = 12, .blocks = {{}}})},
         At(3), At(3), 0, 12},
        {MeasureEnergy, {EnergyRecord({.time = {2024, 3, 15, 10, 4}, .period = 16})}, At(4), At(4), 0, 16},
    };
    for (const auto& c : cases) {
        ScriptedMessages messages;
        TMeasureFileInfo info;
        // Nominal starts non-zero, so the expected 0 for current harmonics and energy shows the
        // reader overwrites it.
        info.Nominal = {1, 2, 3, 4};
        const std::string path = WriteDataFile(dir / ("s" + std::to_string(c.measure)), c.records);
        ASSERT_TRUE(ReadMeasureFileInfo(path, c.measure, info)) << c.measure;
        EXPECT_EQ(info.RecordCount, static_cast<std::int32_t>(c.records.size())) << c.measure;
        EXPECT_EQ(info.RecordSize, static_cast<std::int32_t>(c.records[0].size())) << c.measure;
        EXPECT_EQ(info.FirstTime, c.first) << c.measure;
        EXPECT_EQ(info.LastTime, c.last) << c.measure;
        EXPECT_EQ(info.NominalValue(), c.nominal) << c.measure;
        EXPECT_EQ(info.Rate, c.rate) << c.measure;
    }
}

TEST(MeasureFileInfo, CorruptFilesAreRefusedWithTheMessageTheFileAndTheReason)
{
    TempProgDir dir;
    // The header is 8 bytes: the end offset (128 here) and then the record count.
    const Bytes good = DataFileBytes({TrendRecord(1, {}), TrendRecord(1, {})});  // 2 x 60 bytes
    Bytes truncated = good;
    truncated.resize(100);
    Bytes ragged = good;
    // 127 is 8 + 119, not 8 plus a whole number of 60-byte records.
    StoreU32(ragged.data(), 8 + 119);  // end offset not whole records
    Bytes zero = good;
    // The second header word is the record count, set to 0 here.
    StoreU32(zero.data() + 4, 0);
    struct Case {
        Bytes bytes;  // none: no file
        std::string reason;
    } cases[] = {
        {truncated, "its end offset 128 lies beyond its 100 bytes"},
        {ragged, "its end offset 127 does not end 2 whole records after its 8-byte header"},
        {zero, "its header counts no records"},
        {{1, 2, 3}, "it holds 3 bytes, fewer than its 8-byte header"},
        {{}, "it cannot be read"},
    };
    for (const auto& c : cases) {
        ScriptedMessages messages;
        TMeasureFileInfo info;
        DeleteFile(dir / "s.vme");
        // With no bytes, the file is left deleted, so the path names a file that does not exist.
        const std::string path = c.bytes.empty() ? dir / "s.vme" : WriteBytes(dir / "s.vme", c.bytes);
        EXPECT_FALSE(ReadMeasureFileInfo(path, MeasureVoltage, info)) << c.reason;
        // Every refusal is one error message naming the file and the reason.
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{Refused(kVoltageCorrupted, path, c.reason)});
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].type, MsgType::Error);
    }
}

// The end offset may reach the file's last byte, and bytes after it are left unread; one byte
// beyond the file is refused.
TEST(MeasureFileInfo, EndOffsetUpToTheFileSizeIsAccepted)
{
    TempProgDir dir;
    const Bytes good = DataFileBytes({TrendRecord(1, {}), TrendRecord(1, {.time = {2024, 3, 15, 10, 1}})});
    Bytes trailing = good;
    // Three bytes after the end offset are never read.
    trailing.insert(trailing.end(), {0xFF, 0xFF, 0xFF});
    Bytes short1 = good;
    // Dropping one byte leaves the end offset of 128 one byte past a 127-byte file.
    short1.pop_back();
    struct Case {
        const char* what;
        Bytes bytes;
        bool accepted;
    } cases[] = {{"ending with the file", good, true}, {"bytes after the last record", trailing, true},
                 {"ending a byte past the file", short1, false}};
    for (const auto& c : cases) {
        ScriptedMessages messages;
        TMeasureFileInfo info;
        EXPECT_EQ(ReadMeasureFileInfo(WriteBytes(dir / "s.vme", c.bytes), MeasureVoltage, info), c.accepted) << c.what;
        if (!c.accepted) continue;
        EXPECT_EQ(info.RecordCount, 2) << c.what;
        EXPECT_EQ(info.LastTime, At(1)) << c.what;
        EXPECT_TRUE(messages.messages.empty()) << c.what;
    }
}

TEST(MeasureFileInfo, BadStampShowsBothMessages)
{
    TempProgDir dir;
    ScriptedMessages messages;
    // 30/02 does not decode. "Invalid Date" is shown first, then the refusal naming the last
    // record.
    const std::string path = WriteDataFile(dir / "s.vme", {TrendRecord(1, {}), TrendRecord(1, {.time = {2024, 2, 30, 1, 0}})});
    TMeasureFileInfo info;
    EXPECT_FALSE(ReadMeasureFileInfo(path, MeasureVoltage, info));
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{
                                    "Invalid Date", Refused(kVoltageCorrupted, path, "its last record's date does not decode")}));
    // The first record's time was stored before the last record failed.
    EXPECT_EQ(info.FirstTime, FixtureTime(2024, 3, 15, 10, 0));  // filled so far
}

TEST(MeasureFileInfo, SamplesDescriptor)
{
    TempProgDir dir;
    SamplesRecordFields first, last;
    first.time = {2024, 3, 15, 10, 1, 2, 3};
    last.time = {2024, 3, 15, 11, 0, 0, 0};
    // The second argument is the file type. Types 12 and 4 pass the type check, while type 9 below
    // does not.
    const std::string path = WriteSamplesFile(dir / "s.tme", 12, {first, SamplesRecordFields{}, last});
    TMeasureFileInfo info;
    ASSERT_TRUE(ReadMeasureFileInfo(path, MeasureSamples, info));
    EXPECT_EQ(info.RecordCount, 3);
    // Samples records vary in length, so RecordSize is 0, and the rate is 0.
    EXPECT_EQ(info.RecordSize, 0);
    EXPECT_EQ(info.FirstTime, At(1, 2, 3));
    EXPECT_EQ(info.LastTime, FixtureTime(2024, 3, 15, 11, 0));
    EXPECT_EQ(info.Rate, 0);

    const std::string samplesCorrupted = "Voltage Samples survey is corrupted. Unable to open the file.";
    Bytes cut = *ReadWholeFile(path);
    cut.resize(cut.size() - 10);
    SamplesRecordFields badStamp;
    badStamp.time.hour = 30;
    // The most records the end offset can hold, each no more than its 62-byte head, and one more.
    const std::uint32_t most = (*FileSize(path) - 9) / 62;
    Bytes full = *ReadWholeFile(path);
    StoreU32(full.data() + 5, most);
    ASSERT_TRUE(ReadMeasureFileInfo(WriteBytes(dir / "most.tme", full), MeasureSamples, info));
    EXPECT_EQ(info.RecordCount, static_cast<std::int32_t>(most));
    // One record more than most must be refused with the count reason.
    StoreU32(full.data() + 5, most + 1);
    const std::uint64_t size = *FileSize(path);
    const std::string end = std::to_string(size);
    Bytes firstLength = *ReadWholeFile(path);
    StoreU32(firstLength.data() + 9, 1);
    Bytes lastLength = *ReadWholeFile(path);
    // The file's last 4 bytes hold the last record's length, set far too large here.
    StoreU32(lastLength.data() + size - 4, 0x7FFFFFFF);
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {WriteBytes(dir / "cut.tme", cut), "its end offset " + end + " lies beyond its " + std::to_string(size - 10) + " bytes"},
        {WriteSamplesFile(dir / "empty.tme", 4, {}), "its header counts no records"},
        {WriteSamplesFile(dir / "type.tme", 9, {first}), "its file type 9 is not a samples file's"},
        {WriteSamplesFile(dir / "stamp.tme", 4, {first, badStamp}), "its last record's time does not decode"},
        {WriteBytes(dir / "count.tme", full),
         "its header counts " + std::to_string(most + 1) + " records, more than its end offset " + end + " can hold"},
        {WriteBytes(dir / "first.tme", firstLength),
         "its first record's length 1 does not fit between its head and its end offset " + end},
        {WriteBytes(dir / "last.tme", lastLength), "its last record's length, in its last 4 bytes, does not fit"},
        {WriteBytes(dir / "head.tme", {12, 1, 2}), "it holds 3 bytes, fewer than its 9-byte header"},
    };
    for (const auto& c : cases) {
        ScriptedMessages messages;
        TMeasureFileInfo slot;
        EXPECT_FALSE(ReadMeasureFileInfo(c.path, MeasureSamples, slot)) << c.reason;
        ASSERT_FALSE(messages.messages.empty()) << c.reason;
        // A bad stamp shows a message before the refusal, so only the last message is compared.
        EXPECT_EQ(messages.Texts().back(), Refused(samplesCorrupted, c.path, c.reason));
    }
}

TEST(MeasureFileInfo, SlotsBeyondTheMeasuresAreIgnored)
{
    ScriptedMessages messages;
    // Slot 12 is past the measures, so the call returns true without opening the path or telling
    // anything.
    EXPECT_TRUE(ReadMeasureFileInfo("/nowhere", 12));
    EXPECT_TRUE(messages.messages.empty());
}

TEST(MeasureFileInfo, RecordsSmallerThanTheHeadAreRefused)
{
    TempProgDir dir;
    ScriptedMessages messages;
    // Two 12-byte records: the end offset fits the file, but no 18-byte head fits a record.
    Bytes bytes(8 + 2 * 12, 0);
    StoreU32(bytes.data(), 8 + 2 * 12);
    StoreU32(bytes.data() + 4, 2);
    TMeasureFileInfo info;
    const std::string small = WriteBytes(dir / "s.vme", bytes);
    EXPECT_FALSE(ReadMeasureFileInfo(small, MeasureVoltage, info));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{Refused(
                                    kVoltageCorrupted, small, "its records of 12 bytes are shorter than a record's 18-byte head")});

    // The smallest legal record is the head alone: two 18-byte records are read.
    TrendRecordFields f;
    f.flags = 0;
    f.time = StampOf(At(1));
    Bytes first = TrendRecord(MeasureVoltage, f);
    f.time = StampOf(At(2));
    Bytes second = TrendRecord(MeasureVoltage, f);
    // Both records are cut to their 18-byte head, the smallest size accepted.
    first.resize(18), second.resize(18);
    messages.Clear();
    ASSERT_TRUE(ReadMeasureFileInfo(WriteDataFile(dir / "h.vme", {first, second}), MeasureVoltage, info));
    EXPECT_EQ(info.RecordSize, 18);
    EXPECT_EQ(info.LastTime, At(2));
    EXPECT_TRUE(messages.Texts().empty());
}
