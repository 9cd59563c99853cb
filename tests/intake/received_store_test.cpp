// Save wizard engine: new survey layout, appends, compatibility refusals, skips and failures
// that must leave the survey and the received data as they were.
#include "survey/intake/received_store.h"

#include "fixtures/data_fixture.h"
#include "fixtures/samples_fixture.h"
#include "fixtures/survey_fixture.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/prog_dirs.h"
#include "platform/scripted_messages.h"
#include "survey/intake/append_checks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>

namespace {
// Builds a stamp from hour, minute and second, which defaults to 0. Other fields keep their
// defaults.
FixtureStamp At(int hour, int minute, int second = 0)
{
    FixtureStamp s;
    s.hour = hour, s.minute = minute, s.second = second;
    return s;
}

// A record of the measure at a time, with the head changed by `edit`.
using RecordMaker = std::function<Bytes(FixtureStamp)>;

// The maker copies edit and measure by value, so it stays valid after this call returns. Edit runs
// after the time is set, so it may change any field, the time included. Frequency and unbalance
// records reuse this builder with another measure.
RecordMaker VoltageRecords(std::function<void(TrendRecordFields&)> edit = {}, int measure = MeasureVoltage)
{
    return [=](FixtureStamp t) {
        TrendRecordFields r;
        r.time = t;
        if (edit) edit(r);
        return TrendRecord(measure, r);
    };
}

// Records written by `write` from `base` stamped at the time, changed by `edit`.
template <typename Fields>
RecordMaker Records(Bytes (*write)(const Fields&), std::function<void(Fields&)> edit, Fields base = {})
{
    // Each call starts from a fresh copy of base, so one record's edit never carries over into the
    // next. Write encodes the record kind.
    return [=](FixtureStamp t) {
        Fields r = base;
        r.time = t;
        if (edit) edit(r);
        return write(r);
    };
}

// One record per time, in the given order, in a single data file.
Bytes FileOf(const RecordMaker& make, std::vector<FixtureStamp> times)
{
    std::vector<Bytes> records;
    for (auto t : times) records.push_back(make(t));
    return DataFileBytes(records);
}

// Surveys get a folder of their own, so ListFiles there shows only what a save leaves beside the
// survey.
class ReceivedStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateProgramFolders();
        CreateFolder(dir / "surveys");
    }
    std::string Survey(const char* name) { return dir / (std::string("surveys/") + name); }
    // Puts bytes where the received data of measure k wait: its temp file. A successful save reads
    // that file and leaves none behind.
    void Receive(int k, const Bytes& bytes) { WriteBytes(TempFileName(k), bytes); }
    // A missing file reads as empty bytes, so it can be compared without a separate existence
    // check.
    Bytes Read(const std::string& path) { return ReadWholeFile(path).value_or(Bytes{}); }
    // An 18-line survey "FEED.orv" holding a voltage file from 10:00 to 10:10.
    std::string ExistingSurvey(const Bytes& voltage, int layout = 18)
    {
        // The data file is written first. Then a survey with the given number of lines is written,
        // naming that file on the voltage line.
        WriteBytes(Survey("FEED.vme"), voltage);
        return WriteSurveyFile(Survey("FEED.orv"), {.layout = layout, .dataFiles = {{1, "FEED.vme"}}});
    }

    TempProgDir dir;
    ScriptedMessages msgs;
    // Old records end at 10:10 and new ones start at 11:00. The new data are strictly later, so
    // appending them is accepted.
    const Bytes oldVoltage = FileOf(VoltageRecords(), {At(10, 0), At(10, 10)});
    const Bytes newVoltage = FileOf(VoltageRecords(), {At(11, 0), At(11, 5)});
};

TEST_F(ReceivedStoreTest, NewSurveyNamesItsDataFilesOnTheirLines)
{
    // Mask 0x21 saves voltage (measure 1) and events (measure 6).
    const Bytes events = DataFileBytes({EventRecord({.time = At(10, 2)})});
    Receive(MeasureVoltage, newVoltage);
    Receive(MeasureEvents, events);
    const std::string path = Survey("SITE1.orv");

    // The three strings land on the last three lines, 15 to 17.
    ASSERT_TRUE(CreateSurvey(path, 0x21, {"Feeder", "Site", "Me"}));
    auto lines = LoadSurveyLines(path);
    ASSERT_TRUE(lines);
    // Data files take the survey's own stem with the measure's extension. Each sits on the line of
    // its measure number, and lines that name nothing stay empty.
    SurveyLines expected(18);
    expected[0] = "Tarn - Zidevid Phase Monitor Survey file with Powers and Currents";
    expected[1] = "SITE1.vme";
    expected[6] = "SITE1.ale";
    expected[15] = "Feeder", expected[16] = "Site", expected[17] = "Me";
    EXPECT_EQ(*lines, expected);
    EXPECT_EQ(Read(Survey("SITE1.vme")), newVoltage);
    EXPECT_EQ(Read(Survey("SITE1.ale")), events);
    // On success, no received temp file is left.
    EXPECT_FALSE(FileExists(TempFileName(MeasureVoltage)));
    EXPECT_FALSE(FileExists(TempFileName(MeasureEvents)));
}

TEST_F(ReceivedStoreTest, NewSurveyAsksBeforeReplacingADataFileItsNameTakes)
{
    // replaced says whether the new voltage is expected to end up in SITE1.vme.
    struct Case {
        const char* name;
        bool replacingSite1;  // SITE1.orv exists and names SITE1.vme: the user agreed to replace it
        MsgButton answer;
        bool replaced;
    };
    const Case cases[] = {
        {"another survey's file kept", false, MbNo, false},
        {"another survey's file replaced", false, MbYes, true},
        {"the replaced survey's own file", true, MbNo, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.Clear();
        // SITE1.orv from an earlier case is deleted, so only the case's own flag decides whether
        // the survey being replaced names the file.
        DeleteFile(Survey("SITE1.orv"));
        WriteBytes(Survey("SITE1.vme"), oldVoltage);
        // In every case OTHER.orv names SITE1.vme, so the file also belongs to another survey.
        WriteSurveyFile(Survey("OTHER.orv"), {.dataFiles = {{1, "SITE1.vme"}}});
        if (c.replacingSite1) WriteSurveyFile(Survey("SITE1.orv"), {.dataFiles = {{1, "SITE1.vme"}}});
        Receive(MeasureVoltage, newVoltage);
        // In the third case this answer is never asked for: a file that the replaced survey
        // already names is taken over without a question.
        msgs.AnswerNext(c.answer);

        // No keeps the old file and creates no survey, and the received data stay in the temp
        // file.
        EXPECT_EQ(CreateSurvey(Survey("SITE1.orv"), 0x01, {}), c.replaced);
        EXPECT_EQ(msgs.Shown("The data file SITE1.vme already exists.\nDo you want to replace it?"), !c.replacingSite1);
        EXPECT_EQ(Read(Survey("SITE1.vme")), c.replaced ? newVoltage : oldVoltage);
        EXPECT_EQ(FileExists(Survey("SITE1.orv")), c.replaced || c.replacingSite1);
        EXPECT_EQ(FileExists(TempFileName(MeasureVoltage)), !c.replaced);
    }
}

TEST_F(ReceivedStoreTest, AppendJoinsRecordsAndAddsNewMeasures)
{
    const std::string path = ExistingSurvey(oldVoltage);
    const Bytes events = DataFileBytes({EventRecord({.time = At(11, 2)})});
    Receive(MeasureVoltage, newVoltage);
    Receive(MeasureEvents, events);
    auto lines = *LoadSurveyLines(path);

    ASSERT_TRUE(AppendToSurvey(path, lines, 0x21));
    EXPECT_EQ(Read(Survey("FEED.vme")), FileOf(VoltageRecords(), {At(10, 0), At(10, 10), At(11, 0), At(11, 5)}));
    EXPECT_EQ(Read(Survey("FEED.ale")), events);
    EXPECT_EQ(LoadSurveyLines(path)->at(6), "FEED.ale");
    EXPECT_EQ(LoadSurveyLines(path)->size(), 18u);
    // A compatible append asks nothing and shows nothing.
    EXPECT_TRUE(msgs.messages.empty());
}

TEST_F(ReceivedStoreTest, SamplesAppendKeepsTypeAndSumsTheHeader)
{
    // Two records of sample type 6; the second has a length of 400.
    const Bytes r1 = SamplesRecord(6, {.time = At(10, 0)}), r2 = SamplesRecord(6, {.time = At(11, 0), .length = 400});
    WriteBytes(Survey("FEED.tme"), SamplesFileBytes(6, {r1}));
    const std::string path = WriteSurveyFile(Survey("FEED.orv"), {.dataFiles = {{8, "FEED.tme"}}});
    Receive(MeasureSamples, SamplesFileBytes(6, {r2}));
    auto lines = *LoadSurveyLines(path);
    // Mask 0x80 is measure 8, the samples. The result must equal a file written once with both
    // records, so its type stays 6 and its head accounts for both records.
    ASSERT_TRUE(AppendToSurvey(path, lines, 0x80));
    EXPECT_EQ(Read(Survey("FEED.tme")), SamplesFileBytes(6, {r1, r2}));
}

TEST_F(ReceivedStoreTest, AppendGoesToTheFileTheSurveyNames)
{
    WriteBytes(Survey("OLDNAME.vme"), oldVoltage);
    const std::string path = WriteSurveyFile(Survey("FEED.orv"), {.dataFiles = {{1, "OLDNAME.vme"}}});
    Receive(MeasureVoltage, newVoltage);
    auto lines = *LoadSurveyLines(path);
    ASSERT_TRUE(AppendToSurvey(path, lines, 0x01));
    // The name on the voltage line is used even though it differs from the survey's stem. The size
    // shows the join: the received file's 8-byte head is dropped and only its records are added.
    // For example, a 100-byte file plus a 60-byte file gives 100 + 60 − 8 = 152 bytes.
    EXPECT_EQ(Read(Survey("OLDNAME.vme")).size(), oldVoltage.size() + newVoltage.size() - 8);
    // No file is created under the survey's own name.
    EXPECT_FALSE(FileExists(Survey("FEED.vme")));
}

TEST_F(ReceivedStoreTest, EnergyOntoThirteenLineSurveyUpgradesItFirst)
{
    // A 13-line survey; mask 0x200 is measure 10, energy.
    const std::string path = ExistingSurvey(oldVoltage, 13);
    const Bytes energy = DataFileBytes({EnergyRecord({.time = At(11, 0)})});
    Receive(MeasureEnergy, energy);
    auto lines = *LoadSurveyLines(path);
    ASSERT_TRUE(AppendToSurvey(path, lines, 0x200));
    auto saved = *LoadSurveyLines(path);
    ASSERT_EQ(saved.size(), 18u);
    EXPECT_EQ(saved[10], "FEED.ene");
    EXPECT_EQ(saved[15], "Feeder 3");  // the description was line 10
    EXPECT_EQ(Read(Survey("FEED.ene")), energy);
}

// One refused append: the measure number, the existing and received file bytes, and the full error
// text expected.
struct Refusal {
    const char* name;
    int measure;
    Bytes existing, received;
    std::string message;
};

std::vector<Refusal> Refusals()
{
    // Every error first names the measure's data file, then gives the reason on a new line.
    auto prefix = [](const char* m) { return std::string("Error during append of ") + m + " data file.\n"; };
    // Harmonics records start with two blocks, orders 0 and 3, so the count and the orders can
    // each be changed on their own.
    const HarmonicsRecordFields twoBlocks{.blocks = {{.flags = 2, .order = 0}, {.flags = 2, .order = 3}}};
    auto harmonics = [&](std::function<void(HarmonicsRecordFields&)> edit) { return Records(HarmonicsRecord, edit, twoBlocks); };
    auto flicker = [](std::function<void(FlickerRecordFields&)> edit) { return Records(FlickerRecord, edit); };
    auto power = [](std::function<void(PowerRecordFields&)> edit) { return Records(PowerRecord, edit); };
    auto energy = [](std::function<void(EnergyRecordFields&)> edit) { return Records(EnergyRecord, edit); };
    // Existing records are at 10:00 and 10:10 and received ones at 11:00 and 11:05. The received
    // data are later, so only the edited field can cause a refusal.
    const std::vector<FixtureStamp> before = {At(10, 0), At(10, 10)}, after = {At(11, 0), At(11, 5)};
    auto pair = [&](const RecordMaker& e, const RecordMaker& r) { return std::pair(FileOf(e, before), FileOf(r, after)); };
    std::vector<Refusal> cases;
    auto add = [&](const char* name, int k, std::pair<Bytes, Bytes> files, const char* measure, std::string_view reason) {
        cases.push_back({name, k, files.first, files.second, prefix(measure) + std::string(reason)});
    };
    const auto plain = VoltageRecords();
    add("voltage flags", 1, pair(plain, VoltageRecords([](auto& r) { r.flags = 2 | 4; })), "Voltage", kIncompatibleReason);
    add("voltage wiring", 1, pair(plain, VoltageRecords([](auto& r) { r.wiring = 1; })), "Voltage", kWiringReason);
    // Overlapping: received starts before the existing file ends (the first record is older).
    add("voltage overlap", 1, {FileOf(plain, before), FileOf(plain, {At(10, 5), At(11, 0)})}, "Voltage", kNotNewerReason);
    // Same flags and wiring, longer records (as from another firmware): still not one file.
    const RecordMaker padded = [plain](FixtureStamp t) {
        Bytes r = plain(t);
        r.resize(r.size() + 2);
        return r;
    };
    add("voltage record size", 1, pair(plain, padded), "Voltage", kIncompatibleReason);
    add("frequency flags", 2,
        pair(VoltageRecords({}, MeasureFrequency), VoltageRecords([](auto& r) { r.flags = 2 | 16; }, MeasureFrequency)),
        "Frequency", kIncompatibleReason);
    // For harmonics, wiring, block count and block orders each have their own reason, while
    // changed block flags count as incompatible.
    add("harmonics wiring", 4, pair(harmonics({}), harmonics([](auto& r) { r.wiring = 1; })), "Voltage Harmonics", kWiringReason);
    add("harmonics count", 4, pair(harmonics({}), harmonics([](auto& r) { r.blocks.pop_back(); })), "Voltage Harmonics",
        kHarmonicCountReason);
    add("harmonics orders", 4, pair(harmonics({}), harmonics([](auto& r) { r.blocks[1].order = 5; })), "Voltage Harmonics",
        kHarmonicsReason);
    add("harmonics flags", 4, pair(harmonics({}), harmonics([](auto& r) { r.blocks[1].flags = 2 | 4; })),
        "Voltage Harmonics", kIncompatibleReason);
    add("flicker flags", 5, pair(flicker({}), flicker([](auto& r) { r.flags = 1; })), "Flicker", kIncompatibleReason);
    add("flicker mode", 5, pair(flicker({}), flicker([](auto& r) { r.mode = 2; })), "Flicker", kIncompatibleReason);
    add("flicker wiring", 5, pair(flicker({}), flicker([](auto& r) { r.wiring = 1; })), "Flicker", kWiringReason);
    // The existing events end at 11:00 and the received one is at 11:00. An equal time is refused
    // too, so received data must start strictly after the existing last record.
    add("events not newer", 6,
        {DataFileBytes({EventRecord({.time = At(10, 0)}), EventRecord({.time = At(11, 0)})}),
         DataFileBytes({EventRecord({.time = At(11, 0)})})},
        "Events", kNotNewerReason);
    // Current harmonics blocks carry indexes 2 and 4, and the cases mirror those of voltage
    // harmonics.
    const CurrentHarmonicsRecordFields twoCurrentBlocks{.blocks = {{.index = 2}, {.index = 4}}};
    auto currents = [&](std::function<void(CurrentHarmonicsRecordFields&)> edit) {
        return Records(CurrentHarmonicsRecord, edit, twoCurrentBlocks);
    };
    add("current harmonics wiring", 9, pair(currents({}), currents([](auto& r) { r.wiring = 1; })), "Current Harmonics",
        kWiringReason);
    add("current harmonics count", 9, pair(currents({}), currents([](auto& r) { r.blocks.pop_back(); })),
        "Current Harmonics", kHarmonicCountReason);
    add("current harmonics orders", 9, pair(currents({}), currents([](auto& r) { r.blocks[1].index = 5; })),
        "Current Harmonics", kHarmonicsReason);
    add("current harmonics flags", 9, pair(currents({}), currents([](auto& r) { r.blocks[0].flags = 2 | 4; })),
        "Current Harmonics", kIncompatibleReason);
    add("power flags", 7, pair(power({}), power([](auto& r) { r.flags = 2 | 4; })), "Powers and Currents",
        kIncompatibleReason);
    add("power wiring", 7, pair(power({}), power([](auto& r) { r.wiring = 1; })), "Powers and Currents", kWiringReason);
    // For powers, a changed current wiring counts as incompatible, not as a wiring mismatch.
    add("power current wiring", 7, pair(power({}), power([](auto& r) { r.currentWiring = 1; })), "Powers and Currents",
        kIncompatibleReason);
    add("energy period", 10, pair(energy({}), energy([](auto& r) { r.period = 30; })), "Energy", kIncompatibleReason);
    // For energy, setting per-phase to 0 gives the wiring reason, while a changed period is
    // incompatible.
    add("energy per phase", 10, pair(energy({}), energy([](auto& r) { r.perPhase = 0; })), "Energy", kWiringReason);
    // Samples files are built with a type both for the file and for each record, so they have
    // their own builder.
    auto samples = [](std::uint8_t type, std::vector<FixtureStamp> times) {
        std::vector<Bytes> records;
        for (auto t : times) records.push_back(SamplesRecord(type, {.time = t}));
        return SamplesFileBytes(type, records);
    };
    // Existing type 4 with received type 6 is refused.
    add("samples type", 8, {samples(4, before), samples(6, after)}, "Voltage Samples", kIncompatibleReason);
    // The received samples start at 10:05, before the existing last record at 10:10.
    add("samples not newer", 8, {samples(4, before), samples(4, {At(10, 5), At(12, 0)})}, "Voltage Samples",
        kNotNewerReason);
    return cases;
}

TEST_F(ReceivedStoreTest, IncompatibleFilesAreRefusedWithTheirReasonAndNoWritesNothing)
{
    for (const auto& c : Refusals()) {
        SCOPED_TRACE(c.name);
        msgs.Clear();
        // Each case's file is FEED plus its measure's extension, named on that measure's line.
        const std::string ext = DataFileExt(c.measure);
        WriteBytes(Survey(("FEED" + ext).c_str()), c.existing);
        const std::string path = WriteSurveyFile(Survey("FEED.orv"), {.dataFiles = {{c.measure, "FEED" + ext}}});
        // The survey's text is kept in order to show it is not rewritten.
        const std::string surveyText = ReadText(path);
        Receive(c.measure, c.received);
        // The answers are used in order: OK closes the reason, and No to skipping stops the save.
        msgs.AnswerNext(MbOk);  // the reason
        msgs.AnswerNext(MbNo);
        auto lines = *LoadSurveyLines(path);

        // The mask holds only the case's measure, at bit measure − 1; for example, measure 9 gives
        // 0x100.
        EXPECT_FALSE(AppendToSurvey(path, lines, static_cast<std::uint16_t>(1u << (c.measure - 1))));
        ASSERT_EQ(msgs.messages.size(), 2u);
        EXPECT_EQ(msgs.messages[0].text, c.message);
        EXPECT_EQ(msgs.messages[0].type, MsgType::Error);
        EXPECT_EQ(msgs.messages[1].text, "Skip this file and continue ?");
        EXPECT_EQ(msgs.messages[1].buttons, MbYesNo);
        // A refusal writes nothing. The data file, the survey text and the received temp file are
        // all as they were.
        EXPECT_EQ(Read(Survey(("FEED" + ext).c_str())), c.existing);
        EXPECT_EQ(ReadText(path), surveyText);
        EXPECT_TRUE(FileExists(TempFileName(c.measure)));
    }
}

TEST_F(ReceivedStoreTest, SkippedMeasureIsLeftOutAndTheOthersAppended)
{
    const std::string path = ExistingSurvey(oldVoltage);
    // Voltage with another wiring is refused, while events are new to the survey and are accepted.
    Receive(MeasureVoltage, FileOf(VoltageRecords([](auto& r) { r.wiring = 1; }), {At(11, 0)}));
    const Bytes events = DataFileBytes({EventRecord({.time = At(11, 2)})});
    Receive(MeasureEvents, events);
    msgs.AnswerNext(MbOk);
    // Yes skips the voltage and the save goes on with events, so the call succeeds.
    msgs.AnswerNext(MbYes);
    auto lines = *LoadSurveyLines(path);
    ASSERT_TRUE(AppendToSurvey(path, lines, 0x21));
    EXPECT_EQ(Read(Survey("FEED.vme")), oldVoltage);
    EXPECT_EQ(Read(Survey("FEED.ale")), events);
    // After DeleteTempFiles, no voltage temp file is left.
    DeleteTempFiles();
    EXPECT_FALSE(FileExists(TempFileName(MeasureVoltage)));
}

TEST_F(ReceivedStoreTest, AllSkippedIsAFailure)
{
    const std::string path = ExistingSurvey(oldVoltage);
    // The old data again: the first record, 10:00, is not after the existing last one, 10:10, so
    // voltage is refused. Skipping the only measure leaves nothing to save, and that is an error.
    Receive(MeasureVoltage, oldVoltage);
    msgs.AnswerNext(MbOk);
    msgs.AnswerNext(MbYes);
    auto lines = *LoadSurveyLines(path);
    EXPECT_FALSE(AppendToSurvey(path, lines, 0x01));
    EXPECT_EQ(msgs.messages.back().text, "All the files have been skipped.");
    EXPECT_EQ(msgs.messages.back().type, MsgType::Error);
}

TEST_F(ReceivedStoreTest, FailedCopyLeavesSurveyAndReceivedDataAsTheyWere)
{
    // The events data cannot be stored (its temporary file is gone): nothing may change.
    const std::string path = ExistingSurvey(oldVoltage);
    const std::string surveyText = ReadText(path);
    // Mask 0x21 asks for events too, but only voltage was received.
    Receive(MeasureVoltage, newVoltage);
    auto lines = *LoadSurveyLines(path);
    EXPECT_FALSE(AppendToSurvey(path, lines, 0x21));
    EXPECT_EQ(msgs.messages.back().type, MsgType::Error);
    // The message says the received data are kept. The data file, the survey text and the voltage
    // temp file all show that nothing moved.
    EXPECT_NE(msgs.messages.back().text.find("The received data are kept."), std::string::npos);
    EXPECT_EQ(Read(Survey("FEED.vme")), oldVoltage);
    EXPECT_EQ(ReadText(path), surveyText);
    EXPECT_TRUE(FileExists(TempFileName(MeasureVoltage)));

    msgs.Clear();
    // The same missing events stop a new survey: neither the survey file nor its voltage file
    // appears.
    EXPECT_FALSE(CreateSurvey(Survey("NEW.orv"), 0x21, {}));
    EXPECT_FALSE(FileExists(Survey("NEW.orv")));
    EXPECT_FALSE(FileExists(Survey("NEW.vme")));
    EXPECT_TRUE(FileExists(TempFileName(MeasureVoltage)));
    // Nothing staged is left behind.
    EXPECT_EQ(ListFiles(dir / "surveys", "*.new*").size(), 0u);
}

TEST_F(ReceivedStoreTest, MeasureIsNotAppendedToTheFileOfAnotherMeasure)
{
    // Frequency and unbalance records share one layout, so the checks alone cannot tell the files apart.
    const Bytes unbalance = FileOf(VoltageRecords({}, MeasureUnbalance), {At(10, 0), At(10, 10)});
    struct Case {
        const char* name;
        std::map<int, std::string> dataFiles;
        std::uint16_t mask;
    };
    const Case cases[] = {
        {"the frequency file's own name on the unbalance line", {{3, "FEED.hze"}}, 0x02},
        {"one file on two lines", {{2, "FEED.hze"}, {3, "FEED.hze"}}, 0x06},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.Clear();
        WriteBytes(Survey("FEED.hze"), unbalance);
        const std::string path = WriteSurveyFile(Survey("FEED.orv"), {.dataFiles = c.dataFiles});
        const std::string surveyText = ReadText(path);
        Receive(MeasureFrequency, FileOf(VoltageRecords({}, MeasureFrequency), {At(11, 0)}));
        Receive(MeasureUnbalance, FileOf(VoltageRecords({}, MeasureUnbalance), {At(11, 0)}));
        auto lines = *LoadSurveyLines(path);

        // Refused with an error naming both measures, and nothing is written.
        EXPECT_FALSE(AppendToSurvey(path, lines, c.mask));
        ASSERT_FALSE(msgs.messages.empty());
        EXPECT_EQ(msgs.messages.back().text, "Unable to append the Frequency data: FEED.hze is the Unbalance data file.");
        EXPECT_EQ(msgs.messages.back().type, MsgType::Error);
        EXPECT_EQ(Read(Survey("FEED.hze")), unbalance);
        EXPECT_EQ(ReadText(path), surveyText);
        EXPECT_TRUE(FileExists(TempFileName(MeasureFrequency)));
    }
}

// A folder where a data or survey file should go: its rename fails, as on a write error.
void BlockWith(const std::string& path)
{
    // The file inside keeps the folder from being empty.
    CreateFolder(path);
    WriteBytes(path + "/keep", Bytes{1});
}

TEST_F(ReceivedStoreTest, FailedRenameOrSurveySaveLeavesEveryFileAsItWas)
{
    struct Case {
        const char* name;
        int layout;           // of the existing survey FEED.orv (0: a new survey NEW.orv)
        std::uint16_t mask;
        const char* blocked;  // the file whose rename fails
    };
    // Mask 0x201 is voltage and energy. In each case the blocked file comes after the voltage file
    // has been placed, and the expectations require the voltage to be put back.
    const Case cases[] = {
        {"events after voltage appended", 18, 0x21, "FEED.ale"},
        {"energy onto a 13-line survey", 13, 0x201, "FEED.ene"},
        {"new survey file after its data files", 0, 0x21, "NEW.orv"},
    };
    const Bytes events = DataFileBytes({EventRecord({.time = At(11, 2)})});
    const Bytes energy = DataFileBytes({EnergyRecord({.time = At(11, 0)})});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.Clear();
        const std::string path = c.layout ? ExistingSurvey(oldVoltage, c.layout) : Survey("NEW.orv");
        const std::string surveyText = c.layout ? ReadText(path) : "";
        Receive(MeasureVoltage, newVoltage);
        Receive(MeasureEvents, events);
        // All three measures are received in every case; the mask picks which ones are saved.
        Receive(MeasureEnergy, energy);
        BlockWith(Survey(c.blocked));
        auto lines = c.layout ? *LoadSurveyLines(path) : SurveyLines{};

        EXPECT_FALSE(c.layout ? AppendToSurvey(path, lines, c.mask) : CreateSurvey(path, c.mask, {}));
        EXPECT_NE(msgs.messages.back().text.find("The received data are kept."), std::string::npos);
        if (c.layout) {
            EXPECT_EQ(Read(Survey("FEED.vme")), oldVoltage);
            EXPECT_EQ(ReadText(path), surveyText);
        } else {
            EXPECT_FALSE(FileExists(Survey("NEW.vme")));
        }
        // No events file appears under either name.
        EXPECT_FALSE(FileExists(Survey("FEED.ale")) || FileExists(Survey("NEW.ale")));
        EXPECT_TRUE(FileExists(TempFileName(MeasureVoltage)));
        EXPECT_TRUE(FileExists(TempFileName(MeasureEvents)));
        // Nothing staged or kept aside is left behind.
        EXPECT_EQ(ListFiles(dir / "surveys", "*.*.*").size(), 0u);
        // The blocking folder is removed, so the next case starts without it.
        std::filesystem::remove_all(Survey(c.blocked));
    }
}

TEST_F(ReceivedStoreTest, ASaveStoppedAtAnyStepIsSettledByTheNextSaveIntoThatSurvey)
{
    // The first save takes voltage onto FEED.vme and new events; it stops after `stopAfter` steps
    // (the program killed). The next save appends later voltage records to the same survey.
    const Bytes events = DataFileBytes({EventRecord({.time = At(11, 2)})});
    // Later voltage for the second append, and another voltage file for the second create.
    const Bytes laterVoltage = FileOf(VoltageRecords(), {At(12, 0), At(12, 5)});
    const Bytes newVoltage2 = FileOf(VoltageRecords(), {At(13, 0)});
    const auto joined = [](std::vector<FixtureStamp> t) { return FileOf(VoltageRecords(), t); };
    int steps = 0;
    for (bool create : {false, true}) {
        for (int stopAfter = 0;; ++stopAfter) {
            SCOPED_TRACE(std::string(create ? "create" : "append") + ", stopped after step " + std::to_string(stopAfter));
            // Each run starts from an empty surveys folder.
            std::filesystem::remove_all(dir / "surveys");
            CreateFolder(dir / "surveys");
            msgs.Clear();
            const std::string path = create ? Survey("FEED.orv") : ExistingSurvey(oldVoltage);
            Receive(MeasureVoltage, newVoltage);
            Receive(MeasureEvents, events);
            auto lines = create ? SurveyLines{} : *LoadSurveyLines(path);
            {
                // The save is planned, then run step by step. Leaving this block drops it after
                // stopAfter steps, as if the program had stopped there.
                auto save = create ? PlanCreateSurvey(path, 0x21, {"Feeder", "", ""}) : PlanAppendToSurvey(path, lines, 0x21);
                ASSERT_TRUE(save);
                // StepCount must be 8, as checked at the end. stopAfter runs from 0 up to every
                // step.
                steps = save->StepCount();
                for (int i = 0; i < stopAfter; ++i) save->Step();
            }
            // With 8 steps, stopping after 7 or 8 counts as done. Stopping after 6 or fewer must
            // be undone by the next save.
            const bool stood = stopAfter >= steps - 1;  // its list gone: the first save stands

            Receive(MeasureVoltage, create ? newVoltage2 : laterVoltage);
            if (create) {
                // The second create writes FEED.orv again, with voltage only and a new
                // description.
                ASSERT_TRUE(CreateSurvey(path, 0x01, {"Again", "", ""}));
            } else {
                auto again = *LoadSurveyLines(path);
                ASSERT_TRUE(AppendToSurvey(path, again, 0x01));
            }
            // No question: what the stopped save left is either undone or the survey's own.
            EXPECT_TRUE(msgs.messages.empty());
            std::vector<std::string> expected = {"FEED.orv", "FEED.vme"};
            // A first save that stood leaves its events file; one that was undone leaves only the
            // survey and its voltage.
            if (stood) expected = {"FEED.ale", "FEED.orv", "FEED.vme"};
            if (create) {
                EXPECT_EQ(Read(Survey("FEED.vme")), newVoltage2);
                EXPECT_EQ(ReadSurveyInfo(*LoadSurveyLines(path)).Description, "Again");
            } else if (stood) {
                // The first save stood: its voltage and events are kept, then 12:00 and 12:05
                // follow 11:05.
                EXPECT_EQ(Read(Survey("FEED.vme")), joined({At(10, 0), At(10, 10), At(11, 0), At(11, 5), At(12, 0), At(12, 5)}));
                EXPECT_EQ(Read(Survey("FEED.ale")), events);
                EXPECT_EQ(LoadSurveyLines(path)->at(6), "FEED.ale");
            } else {
                EXPECT_EQ(Read(Survey("FEED.vme")), joined({At(10, 0), At(10, 10), At(12, 0), At(12, 5)}));
                EXPECT_EQ(LoadSurveyLines(path)->at(6), "");
            }
            // Nothing of the stopped save is left beside the survey.
            EXPECT_EQ(ListFiles(dir / "surveys", "*"), expected);
            // The loop ends after the run that did every step, giving StepCount + 1 runs per mode.
            if (stopAfter == steps) break;
        }
    }
    EXPECT_EQ(steps, 8);
}

TEST_F(ReceivedStoreTest, PiecesWithoutAListAreSettledByWhatTheyShow)
{
    // Saves that kept no list: one stopped while putting its files in place (voltage replaced,
    // events still waiting, the survey half written), one stopped after its survey was saved, and
    // that one again beside a later write of the survey file that was stopped.
    struct Case {
        const char* name;
        bool placing;
        bool surveyPart;
        std::vector<FixtureStamp> voltage;  // after the next save's append at 12:00
    };
    const Case cases[] = {
        {"stopped while placing", true, true, {At(10, 0), At(10, 10), At(12, 0)}},
        {"stopped after saving", false, false, {At(10, 0), At(10, 10), At(11, 0), At(11, 5), At(12, 0)}},
        {"stopped after saving, a survey write stopped later", false, true, {At(10, 0), At(10, 10), At(11, 0), At(11, 5), At(12, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "surveys");
        CreateFolder(dir / "surveys");
        // FEED.vme already holds the first save's four records, and FEED.vme.old holds the two it
        // had before.
        const std::string path = ExistingSurvey(FileOf(VoltageRecords(), {At(10, 0), At(10, 10), At(11, 0), At(11, 5)}));
        WriteBytes(Survey("FEED.vme.old"), oldVoltage);
        // A waiting FEED.ale.new marks a save that stopped while placing files.
        if (c.placing) WriteBytes(Survey("FEED.ale.new"), DataFileBytes({EventRecord({.time = At(11, 2)})}));
        // A half-written survey, FEED.orv.part, is present in cases 1 and 3.
        if (c.surveyPart) WriteBytes(Survey("FEED.orv.part"), Bytes{'T'});
        Receive(MeasureVoltage, FileOf(VoltageRecords(), {At(12, 0)}));
        auto lines = *LoadSurveyLines(path);
        // The cases show the rule. With a .new file, the .old voltage is put back, so 12:00
        // follows 10:10. Without one, the placed file stands, even with a .orv.part beside it. In
        // both cases every piece is cleared.
        ASSERT_TRUE(AppendToSurvey(path, lines, 0x01));
        EXPECT_EQ(Read(Survey("FEED.vme")), FileOf(VoltageRecords(), c.voltage));
        EXPECT_EQ(ListFiles(dir / "surveys", "*"), (std::vector<std::string>{"FEED.orv", "FEED.vme"}));
    }
}

// A list that cannot be read whole says nothing of what to put back: the next save is refused,
// naming it, and every file stays as the stopped save left it.
TEST_F(ReceivedStoreTest, ADamagedListOfAStoppedSaveKeepsEveryFile)
{
    const Bytes events = DataFileBytes({EventRecord({.time = At(11, 2)})});
    // The list is cut to 0 bytes, then to 3 bytes.
    for (std::size_t kept : {0u, 3u}) {
        SCOPED_TRACE(kept);
        std::filesystem::remove_all(dir / "surveys");
        CreateFolder(dir / "surveys");
        msgs.Clear();
        const std::string path = ExistingSurvey(oldVoltage);
        Receive(MeasureVoltage, newVoltage);
        Receive(MeasureEvents, events);
        auto lines = *LoadSurveyLines(path);
        {
            auto save = PlanAppendToSurvey(path, lines, 0x21);
            ASSERT_TRUE(save);
            for (int i = 0; i < 5; ++i) save->Step();  // both data files in place, the survey not saved
        }
        const Bytes placed = Read(Survey("FEED.vme"));
        // The stopped save's list sits beside the survey as <survey>.saving, and here it is cut to
        // its first kept bytes.
        const Bytes list = Read(path + ".saving");
        WriteBytes(path + ".saving", Bytes(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(kept)));

        Receive(MeasureVoltage, FileOf(VoltageRecords(), {At(12, 0)}));
        auto again = *LoadSurveyLines(path);
        // The append is refused with one message naming the list. The placed voltage, the .old
        // copy, the events file and the list all stay.
        EXPECT_FALSE(AppendToSurvey(path, again, 0x01));
        ASSERT_EQ(msgs.messages.size(), 1u);
        EXPECT_NE(msgs.messages[0].text.find(path + ".saving, is damaged"), std::string::npos) << msgs.messages[0].text;
        EXPECT_EQ(Read(Survey("FEED.vme")), placed);
        EXPECT_EQ(Read(Survey("FEED.vme.old")), oldVoltage);
        EXPECT_TRUE(FileExists(Survey("FEED.ale")));
        EXPECT_TRUE(FileExists(path + ".saving"));
    }
}

TEST_F(ReceivedStoreTest, AFailedSaveSaysTheSystemsReason)
{
    struct Case {
        const char* name;
        bool create;
        std::string failingEnd;  // the end of the path that fails
        WriteAct act;
        int error;
        std::string message;
    };
    const std::string kept = ". The received data are kept.";
    // Each case makes one kind of write fail with an errno. The message gives the path of the file
    // being saved and the system's text for that error.
    const Case cases[] = {
        {"append into a read-only folder", false, "", WriteAct::Open, EROFS,
         "Unable to save the Voltage data file " + Survey("FEED.vme") + ": Read-only file system" + kept},
        {"create in a folder the user may not write", true, "", WriteAct::Open, EACCES,
         "Unable to save the Voltage data file " + Survey("NEW.vme") + ": Permission denied" + kept},
        {"append onto a full disk", false, "", WriteAct::Write, ENOSPC,
         "Unable to save the Voltage data file " + Survey("FEED.vme") + ": No space left on device" + kept},
        {"create on a full disk", true, "", WriteAct::Write, ENOSPC,
         "Unable to save the Voltage data file " + Survey("NEW.vme") + ": No space left on device" + kept},
        {"the survey file onto a full disk", false, ".orv.part", WriteAct::Write, ENOSPC,
         "Unable to save the survey file " + Survey("FEED.orv") + ": No space left on device" + kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.Clear();
        // ExistingSurvey runs in every case, so the create cases also check that FEED.orv and
        // FEED.vme stay untouched.
        const std::string existing = ExistingSurvey(oldVoltage);
        const std::string path = c.create ? Survey("NEW.orv") : existing;
        const std::string surveyText = ReadText(existing);
        Receive(MeasureVoltage, newVoltage);
        auto lines = *LoadSurveyLines(existing);
        {
            // Failures are injected only while this object lives. The callback returns the errno
            // to fail with, or 0 to let the write go ahead.
            ScriptedWriteFailures failures([&](const std::string& file, WriteAct act) {
                // An empty failingEnd matches every file in the surveys folder, while ".orv.part"
                // matches only the staged survey file.
                const bool there = file.starts_with(dir / "surveys/") && file.ends_with(c.failingEnd);
                return there && act == c.act ? c.error : 0;
            });
            EXPECT_FALSE(c.create ? CreateSurvey(path, 0x01, {}) : AppendToSurvey(path, lines, 0x01));
        }
        ASSERT_EQ(msgs.messages.size(), 1u);
        EXPECT_EQ(msgs.messages[0].text, c.message);
        EXPECT_EQ(msgs.messages[0].type, MsgType::Error);
        EXPECT_EQ(Read(Survey("FEED.vme")), oldVoltage);
        EXPECT_EQ(ReadText(existing), surveyText);
        EXPECT_TRUE(FileExists(TempFileName(MeasureVoltage)));
        // Nothing else is left: no NEW files and no staged copies.
        EXPECT_EQ(ListFiles(dir / "surveys", "*"), (std::vector<std::string>{"FEED.orv", "FEED.vme"}));
    }
}

TEST(SurveyPath, ExtensionBecomesOrv)
{
    // An .orv extension is kept whatever its case; any other extension is replaced, and a missing
    // one is added.
    EXPECT_EQ(SurveyPathFor("/d/SITE1.orv"), "/d/SITE1.orv");
    EXPECT_EQ(SurveyPathFor("/d/SITE1.ORV"), "/d/SITE1.ORV");
    EXPECT_EQ(SurveyPathFor("/d/SITE1.vme"), "/d/SITE1.orv");
    EXPECT_EQ(SurveyPathFor("/d/SITE1"), "/d/SITE1.orv");
}
}  // namespace
