// Waveform records: the channel-set tables, a record read and checked whole, the period of a
// time index, and the survey of a samples file.
#include "survey/channel_sets.h"
#include "survey/samples_index.h"
#include "survey/samples_record.h"
#include "survey/samples_survey.h"

#include "fixtures/samples_fixture.h"
#include "fixtures/survey_fixture.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/file_io.h"
#include "platform/little_endian.h"
#include "platform/scripted_messages.h"
#include "survey/measure_file_info.h"
#include "survey/survey_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {
using Trace = TChannelTrace;

// For each set 0 to 7 the test checks the tables both ways. ChannelSetTrace gives a channel's
// trace and ChannelOfTrace turns that trace back into the same channel. ChannelCount and
// ChannelScaleIndex must agree with the same row.
TEST(ChannelSets, EachSetMapsItsChannelsToItemsPhasesAndScales)
{
    // Each trace pair indexes the name list, where 0 is "none" and 1 is the first name, and then a
    // phase from 0. In set 4, {3, 0} is "Aux Current".
    struct Case {
        std::uint8_t set;
        std::vector<std::string> names;  // after "none"
        std::vector<Trace> traces;       // of record channels 0, 1, ...
        // Set 2 puts its voltages on the even scales 0, 2 and 4, and set 3 puts its currents on
        // the odd ones. An aux channel, as in sets 4 to 6, uses scale 6, the seventh.
        std::vector<int> scales;         // 0-based scale of each channel
    };
    const std::vector<Case> cases = {
        {0, {"Voltage", "Current"}, {{1, 0}, {2, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 2}}, {0, 1, 2, 3, 4, 5}},
        {1, {"Voltage", "Current"}, {{1, 0}, {2, 0}}, {0, 1}},
        {2, {"Voltage"}, {{1, 0}, {1, 1}, {1, 2}}, {0, 2, 4}},
        {3, {"Current"}, {{1, 0}, {1, 1}, {1, 2}}, {1, 3, 5}},
        {4, {"Voltage", "Current", "Aux Current"}, {{1, 0}, {2, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 0}},
         {0, 1, 2, 3, 4, 5, 6}},
        {5, {"Voltage", "Aux Current"}, {{1, 0}, {1, 1}, {1, 2}, {2, 0}}, {0, 2, 4, 6}},
        {6, {"Current", "Aux Current"}, {{1, 0}, {1, 1}, {1, 2}, {2, 0}}, {1, 3, 5, 6}},
        {7, {"Voltage"}, {{1, 0}}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("set " + std::to_string(c.set));
        std::vector<std::string> names{"none"};
        names.insert(names.end(), c.names.begin(), c.names.end());
        // The key is {set, content 0, aux sign 1}, the plain samples view that the harmonic test
        // compares against.
        EXPECT_EQ(ChannelSetTraceNames({c.set, 0, 1}), names);
        ASSERT_EQ(ChannelCount(c.set), static_cast<int>(c.traces.size()));
        for (int ch = 0; ch < ChannelCount(c.set); ++ch) {
            const auto i = static_cast<std::size_t>(ch);
            EXPECT_EQ(ChannelSetTrace(c.set, ch), c.traces[i]);
            EXPECT_EQ(ChannelScaleIndex(c.set, ch), c.scales[i]);
            // The round trip catches a table whose forward and reverse entries disagree.
            EXPECT_EQ(ChannelOfTrace(c.set, c.traces[i]), ch);
        }
        // Entries past the set's channels are (0, 0) and show nothing.
        EXPECT_EQ(ChannelSetTrace(c.set, ChannelCount(c.set)), Trace{});
        // No set uses phase 3, because phases run 0 to 2, so this trace maps to no channel.
        EXPECT_FALSE(ChannelOfTrace(c.set, {1, 3}));
    }
    // Set 8 lies outside the tables. It has no channels, and its name list is "none" alone.
    EXPECT_EQ(ChannelCount(8), 0);
    EXPECT_EQ(ChannelSetTraceNames({8, 0, 1}), std::vector<std::string>{"none"});
}

// The key's third field is the aux sign. With 1, channel 6 of set 4 is a current in "A", and with
// -1 it is a voltage in "V". Channel 7 is past set 4's seven channels, so its unit is empty.
TEST(ChannelSets, UnitsNamesAndTitlesFollowTheAuxSign)
{
    const TChannelSetKey samples{4, 0, 1}, auxVoltage{4, 0, -1};
    EXPECT_EQ(ChannelUnit(samples, 0), "V");
    EXPECT_EQ(ChannelUnit(samples, 1), "A");
    EXPECT_EQ(ChannelUnit(samples, 6), "A");
    EXPECT_EQ(ChannelUnit(auxVoltage, 6), "V");
    EXPECT_EQ(ChannelUnit(samples, 7), "");

    // In set 4, channel 3 is trace {2, 1}, that is Current on phase 1, which is named L2.
    EXPECT_EQ(ChannelName(samples, 3), "L2I");
    EXPECT_EQ(ChannelName(samples, 6), "AuxI");
    EXPECT_EQ(ChannelName(auxVoltage, 6), "AuxV");

    EXPECT_EQ(ChannelTitle(samples, 2), "L2 Voltage");
    EXPECT_EQ(ChannelTitle(auxVoltage, 6), "Aux Voltage");
    EXPECT_EQ(ChannelSetTraceNames(auxVoltage).back(), "Aux Voltage");
    // In set 6, channel 1 is trace {1, 1}, Current on L2. Set 6 has no voltages, so L2Voltage
    // finds no channel.
    EXPECT_EQ(ChannelOfInput(6, RecorderInput::L2Current), 1);
    EXPECT_FALSE(ChannelOfInput(6, RecorderInput::L2Voltage));
}

// Second-harmonic records of sets 2 and 7 name their voltages "2d Harmonic"; only set 2's are
// percentages. Every other set and content names and units its channels as its samples do: a
// set-7 or set-0 second-harmonic record shows volts.
TEST(ChannelSets, OnlyTheVoltageSetsNameSecondHarmonicsAndOnlySetTwoInPercent)
{
    struct Harmonic {
        std::vector<std::string> names;  // after "none"
        std::vector<std::string> units, channelNames, titles;
    };
    // Keyed by (set, content). Only these two pairs differ from their content-0 view, and every
    // other pair is checked against content 0 with the same aux sign.
    const std::map<std::pair<int, int>, Harmonic> differing = {
        {{2, 2},
         {{"2d Harmonic"},
          {"%", "%", "%"},
          {"% 2d Harm.L1", "% 2d Harm.L2", "% 2d Harm.L3"},
          {"L1 2d Harmonic", "L2 2d Harmonic", "L3 2d Harmonic"}}},
        {{7, 2}, {{"2d Harmonic"}, {"V"}, {"L1V"}, {"L1 2d Harmonic"}}},
    };
    // Content 0 compares with itself here, so the loop's real checks are contents 1 and 2 of every
    // set, under both aux signs.
    for (std::uint8_t set = 0; set < kChannelSetCount; ++set)
        for (std::uint8_t content = 0; content <= 2; ++content)
            for (int aux : {1, -1}) {
                SCOPED_TRACE("set " + std::to_string(set) + ", content " + std::to_string(content));
                const TChannelSetKey key{set, content, aux}, plain{set, 0, aux};
                const auto d = differing.find({set, content});
                if (d == differing.end()) {
                    EXPECT_EQ(ChannelSetTraceNames(key), ChannelSetTraceNames(plain));
                    for (int c = 0; c < ChannelCount(set); ++c) {
                        EXPECT_EQ(ChannelUnit(key, c), ChannelUnit(plain, c)) << c;
                        EXPECT_EQ(ChannelName(key, c), ChannelName(plain, c)) << c;
                        EXPECT_EQ(ChannelTitle(key, c), ChannelTitle(plain, c)) << c;
                    }
                    continue;
                }
                std::vector<std::string> names{"none"};
                names.insert(names.end(), d->second.names.begin(), d->second.names.end());
                EXPECT_EQ(ChannelSetTraceNames(key), names);
                // The assert keeps units[i], channelNames[i] and titles[i] in range for every
                // channel of the set.
                ASSERT_EQ(ChannelCount(set), static_cast<int>(d->second.units.size()));
                for (int c = 0; c < ChannelCount(set); ++c) {
                    const auto i = static_cast<std::size_t>(c);
                    EXPECT_EQ(ChannelUnit(key, c), d->second.units[i]);
                    EXPECT_EQ(ChannelName(key, c), d->second.channelNames[i]);
                    EXPECT_EQ(ChannelTitle(key, c), d->second.titles[i]);
                }
            }
    // The samples of the sets the table leaves alone, as their second harmonics show them.
    EXPECT_EQ(ChannelUnit({0, 2, 1}, 0), "V");
    // Set 5's channel 2 is trace {1, 2}, Voltage on phase 2, so it reads "L3V" even in a
    // second-harmonic record.
    EXPECT_EQ(ChannelName({5, 2, 1}, 2), "L3V");
    EXPECT_EQ(ChannelTitle({4, 2, 1}, 4), "L3 Voltage");
}

// Builds a record of set `set` at 15/03/2024 10:00:30 plus 50 hundredths, with three samples per
// channel. Channel c holds the counts c*100, -c and 400. The six scales are 1 to 6, and the
// seventh is -0.5.
SamplesRecordFields Capture(std::uint8_t set, std::uint8_t content = 0)
{
    SamplesRecordFields r;
    r.time = {2024, 3, 15, 10, 0, 30, 50};
    r.channelSet = set;
    r.samplesPerChannel = 3;
    r.content = content;
    r.scales = {1, 2, 3, 4, 5, 6};
    r.seventhScale = -0.5f;
    for (int c = 0; c < SamplesChannelCount(set); ++c) r.samples.push_back({c * 100, -c, 400});
    return r;
}

// Set 5's channel 1 uses scale index 2, whose value is 3, so the counts 100, -1, 400 become 300,
// -3, 1200. The aux channel 3 has counts 300, -3, 400 and comes out halved, at the seventh scale's
// size. Its negative sign shows up as AuxSign -1 instead. Channel 4 is past set 5's four channels,
// so it has no values.
TEST(SamplesRecord, ChannelValuesUseTheirOwnScale)
{
    TempProgDir dir;
    // The first record starts at offset 9, and the other tests rely on that as well.
    const std::string path = WriteSamplesFile(dir / "s.tme", 12, {Capture(5)});
    auto r = ReadSamplesRecord(path, 9);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->AuxSign, -1);
    EXPECT_EQ(r->Key().ChannelSet, 5);
    // Set 5: V1, V2, V3 on scales 1, 3, 5 and aux on the seventh.
    EXPECT_EQ(r->ChannelValues(1), (std::vector<double>{300, -3, 1200}));
    EXPECT_EQ(r->ChannelValues(3), (std::vector<double>{150, -1.5, 200}));
    EXPECT_TRUE(r->ChannelValues(4).empty());
}

// The values 1 for a count of 100 and 2 for a count of 400 show that a second-harmonic value
// follows the square root of its count. Negative counts give 0, not NaN.
TEST(SamplesRecord, SecondHarmonicValuesNeverTakeTheRootOfANegativeNumber)
{
    TempProgDir dir;
    const std::string path = WriteSamplesFile(dir / "s.tme", 4, {Capture(7, 2)});
    auto r = ReadSamplesRecord(path, 9);
    ASSERT_TRUE(r);
    // Capture's channel 0 holds 0*100, -0 and 400.
    const std::vector<double> v = r->ChannelValues(0);  // counts 0, 0, 400 on scale 1
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[2], 2.0);
    for (double x : v) EXPECT_FALSE(std::isnan(x));
    SamplesRecordFields negative = Capture(7, 2);
    negative.samples = {{-400, -1, 100}};
    auto n = ReadSamplesRecord(WriteSamplesFile(dir / "n.tme", 4, {negative}), 9);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->ChannelValues(0), (std::vector<double>{0, 0, 1}));
}

// Each refused head beside the smallest or largest head that is still read.
TEST(SamplesRecord, AnUnusableHeadIsRefused)
{
    struct Case {
        const char* name;
        SamplesRecordFields record;
        bool usable;
    };
    auto with = [](auto change) {
        SamplesRecordFields r = Capture(0);
        change(r);
        return r;
    };
    // Each refused case sits next to the nearest accepted one. Zero samples against one sample,
    // set 8 against set 7, no trigger span against a post-trigger of 1, and a head 6 bytes short
    // of the channel blocks against one that ends exactly with them.
    const std::vector<Case> cases = {
        {"no samples", with([](SamplesRecordFields& r) { r.samplesPerChannel = 0; }), false},
        {"one sample", with([](SamplesRecordFields& r) { r.samplesPerChannel = 1; }), true},
        {"channel set outside the tables", with([](SamplesRecordFields& r) { r.channelSet = 8; }), false},
        {"the last channel set of the tables", Capture(7), true},
        {"no time span", with([](SamplesRecordFields& r) { r.preTrigger = 0, r.postTrigger = 0; }), false},
        {"a post-trigger time alone", with([](SamplesRecordFields& r) { r.preTrigger = 0, r.postTrigger = 1; }), true},
        // Six channels of 3 samples need 36 bytes after head and table; the head claims fewer.
        {"channel blocks beyond the record", with([](SamplesRecordFields& r) { r.headLength = 58 + 190 + 30; }), false},
        {"channel blocks ending with the record", with([](SamplesRecordFields& r) { r.headLength = 58 + 190 + 36; }), true},
    };
    TempProgDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tested record goes second, after a good one. A refusal then shows the reader judges
        // each record at its own offset, because the first must still read.
        const std::string path = WriteSamplesFile(dir / "s.tme", 6, {Capture(0), c.record});
        // The second record's offset is the first's start, 9, plus the length of the first
        // record's bytes.
        const std::uint32_t second = static_cast<std::uint32_t>(9 + SamplesRecord(6, Capture(0)).size());
        EXPECT_TRUE(ReadSamplesRecord(path, 9));
        const auto read = ReadSamplesRecord(path, second);
        ASSERT_EQ(read.has_value(), c.usable);
        if (c.usable) {
            // An accepted record gives exactly samplesPerChannel values per channel.
            EXPECT_EQ(read->ChannelValues(0).size(), c.record.samplesPerChannel);
        }
    }
    // Offsets outside the records.
    const std::string path = WriteSamplesFile(dir / "s.tme", 6, {Capture(0)});
    // Offset 0 falls before the first record at 9. An offset equal to the file size starts past
    // the end.
    EXPECT_FALSE(ReadSamplesRecord(path, 0));
    EXPECT_FALSE(ReadSamplesRecord(path, static_cast<std::uint32_t>(*FileSize(path))));
    // The last record cut short: its length runs past the file.
    Bytes cut = *ReadWholeFile(path);
    // Cutting 10 bytes leaves the record's stated length longer than what remains of the file.
    cut.resize(cut.size() - 10);
    EXPECT_FALSE(ReadSamplesRecord(WriteBytes(dir / "cut.tme", cut), 9));
}

// Index entries at 10:00, 10:10, 10:20 (30 s and 50 hundredths, taken as 50 ms) on 15/03/2024.
std::string ThreeCaptureFile(const TempProgDir& dir)
{
    // Three set-7 records that differ only in their minute, so the index times come out 10 minutes
    // apart.
    std::vector<SamplesRecordFields> records;
    for (int minute : {0, 10, 20}) {
        SamplesRecordFields r = Capture(7);
        r.time.minute = minute;
        records.push_back(r);
    }
    return WriteSamplesFile(dir / "s.tme", 4, records);
}

// FindIndexEntriesInPeriod gives the first and last index entries whose stamps lie in [start,
// stop], both ends included, or nothing when none do. Moving each end by 1 ms inward, from
// 10:00:30.050 to .051 and from 10:20:30.050 to .049, drops entries 0 and 2 and leaves 1..1.
TEST(SamplesIndex, PeriodHoldsTheRecordsInsideItsEnds)
{
    TempProgDir dir;
    const std::string path = ThreeCaptureFile(dir);
    TMeasureFileInfo info;
    // The file info is read first because the period search needs it beside the index.
    ASSERT_TRUE(ReadMeasureFileInfo(path, MeasureSamples, info));
    auto index = BuildSamplesIndexEntries(path);
    ASSERT_TRUE(index);
    auto at = [](int hour, int minute, int second, int ms) { return FixtureTime(2024, 3, 15, hour, minute, second, ms); };
    struct Case {
        const char* name;
        double start, stop;
        std::optional<std::pair<std::int64_t, std::int64_t>> range;
    };
    const std::vector<Case> cases = {
        {"before the records", at(9, 0, 0, 0), at(9, 59, 59, 999), std::nullopt},
        {"after the records", at(10, 21, 0, 0), at(11, 0, 0, 0), std::nullopt},
        {"between two records", at(10, 1, 0, 0), at(10, 9, 59, 999), std::nullopt},
        {"all of them", at(9, 0, 0, 0), at(11, 0, 0, 0), std::pair<std::int64_t, std::int64_t>{0, 2}},
        {"ends on the stamps", at(10, 10, 30, 50), at(10, 20, 30, 50), std::pair<std::int64_t, std::int64_t>{1, 2}},
        {"ends a millisecond inside", at(10, 0, 30, 51), at(10, 20, 30, 49), std::pair<std::int64_t, std::int64_t>{1, 1}},
        {"stop before start", at(10, 20, 0, 0), at(10, 0, 0, 0), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto range = FindIndexEntriesInPeriod(*index, info, c.start, c.stop);
        ASSERT_EQ(range.has_value(), c.range.has_value());
        if (!range) continue;
        EXPECT_EQ(range->First, c.range->first);
        EXPECT_EQ(range->Last, c.range->second);
    }
}

// The survey named "S.ORV" is found for "s.tme" despite the case. Start and Stop come from the
// arguments, and RecordCount counts the three captures. The operator is cut to 255 characters. The
// survey's own entry for measure 1 does not fill File(1).
TEST(SamplesSurvey, FillsTheSelectionFromTheSurveyBesideTheSamples)
{
    TempProgDir dir;
    const std::string samples = ThreeCaptureFile(dir);
    // A 10-line survey file is saved as 13 lines first; its name is found ignoring case. An
    // operator line longer than a short string is cut, as for the wizards.
    WriteSurveyFile(dir / "S.ORV", {.layout = 10, .dataFiles = {{1, "s.vme"}}, .op = std::string(300, 'o')});
    TSurveySelection selection;
    selection.Name = "old.orv";
    // Any message shown during loading would be captured here, and none is expected.
    ScriptedMessages messages;
    ASSERT_TRUE(LoadSurveyForSamples(samples, 100.25, 101.5, selection));
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(selection.Name, "S.ORV");
    EXPECT_EQ(selection.Description, "Feeder 3");
    EXPECT_EQ(selection.Operator, std::string(255, 'o'));
    EXPECT_EQ(selection.Start, 100.25);
    EXPECT_EQ(selection.Stop, 101.5);
    EXPECT_EQ(selection.File(MeasureSamples).FileName, samples);
    EXPECT_EQ(selection.File(MeasureSamples).RecordCount, 3);
    EXPECT_TRUE(selection.File(1).FileName.empty());
    // Loading rewrote the 10-line survey on disk as 13 lines that begin with the header.
    auto lines = LoadSurveyLines(dir / "S.ORV");
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 13u);
    EXPECT_EQ((*lines)[0], kSurveyHeader);
}

// Both failures must leave the selection exactly as it was before the calls.
TEST(SamplesSurvey, ASurveyOrSamplesFileThatDoesNotCheckLeavesTheSelection)
{
    TempProgDir dir;
    const std::string samples = ThreeCaptureFile(dir);
    TSurveySelection selection;
    selection.Name = "old.orv";
    selection.Start = 7;
    const TSurveySelection before = selection;
    {
        ScriptedMessages messages;
        // Ten lines whose first is not the survey header are refused with a message, and the file
        // is left unchanged on disk.
        WriteSurveyLines(dir / "s.orv", {"Some other file", "", "", "", "", "", "", "", "", ""});
        EXPECT_FALSE(LoadSurveyForSamples(samples, 1, 2, selection));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Invalid ORV Survey file format."});
        EXPECT_EQ(ReadText(dir / "s.orv").substr(0, 15), "Some other file");
    }
    {
        ScriptedMessages messages;
        // A default survey file that passes its check. The failure here must come from the samples
        // file.
        WriteSurveyFile(dir / "s.orv", {});
        Bytes bytes = *ReadWholeFile(samples);
        // Byte 11 of the first record, which starts at 9, is its month. A month of 13 makes the
        // first record's date fail to decode.
        bytes[9 + 11] = 13;  // the first capture's month
        WriteBytes(samples, bytes);
        EXPECT_FALSE(LoadSurveyForSamples(samples, 1, 2, selection));
        ASSERT_FALSE(messages.Texts().empty());
        EXPECT_EQ(messages.Texts().back(), "Voltage Samples survey is corrupted. Unable to open the file.\n" + samples +
                                               ": its first record's date does not decode.");
    }
    // The whole selection is compared, covering Name, Start and every other field, after both
    // refused loads.
    EXPECT_EQ(selection, before);
}
}  // namespace
