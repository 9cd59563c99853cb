// The analysis report file: written from the engine's temporary files and read back field by
// field, the older layout, damaged reports, and writes that fail.
#include "analysis/report_file.h"

#include "fixtures/data_fixture.h"
#include "fixtures/report_fixture.h"
#include "fixtures/temp_prog_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// Builds the head the writer takes from the fixture's survey, parameters, limits and channel
// count. Only the first r.orders.size() order slots are filled, so the fixture may hold at most as
// many orders as HarmonicOrders has slots; ExpectReportOf expects the slots past them to read back
// as 0.
TReportHead HeadOf(const ReportFixture& r)
{
    TReportHead head;
    head.Survey = r.survey;
    head.Params.WindowDays = r.windowDays;
    head.Params.PeriodIndex = r.periodIndex;
    head.Params.Limits = r.limits;
    head.HarmonicChannelCount = r.channelCount;
    for (std::size_t i = 0; i < r.orders.size(); ++i) head.HarmonicOrders[i] = r.orders[i];
    return head;
}

void WriteTempFiles(const std::string& folder, const ReportFixture& r)
{
    for (const auto& m : r.measures) WriteAnalysisTempFiles(folder, m, r.channelCount);
}

// Checks measures 1 to 6, each one's .sta name before its .bar name, so the result lists files in
// measure order; the exact-list comparison after a partial write depends on this order. Slot 0 of
// the name arrays is never read.
std::vector<std::string> TempFilesIn(const std::string& folder)
{
    std::vector<std::string> present;
    for (int k = 1; k <= 6; ++k)
        for (auto name : {AnalysisStaFileNames[static_cast<std::size_t>(k)], AnalysisBarFileNames[static_cast<std::size_t>(k)]})
            if (FileExists(folder + std::string(name))) present.push_back(std::string(name));
    return present;
}

// Sorted because directory_iterator gives no order, so two listings of the same folder compare
// equal only after sorting.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every field the fixture wrote, as the reader returns it.
void ExpectReportOf(const TAnalysisReport& read, const ReportFixture& r)
{
    // A report built from the older layout must read back flagged as Old, every other one as
    // Current.
    EXPECT_EQ(read.Version, r.old ? ReportVersion::Old : ReportVersion::Current);
    const TSurveySelection& s = read.Head.Survey;
    EXPECT_EQ(s.Name, r.survey.Name);
    EXPECT_EQ(s.Description, r.survey.Description);
    EXPECT_EQ(s.Site, r.survey.Site);
    EXPECT_EQ(s.Operator, r.survey.Operator);
    EXPECT_EQ(s.Start, r.survey.Start);
    EXPECT_EQ(s.Stop, r.survey.Stop);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(s.File(k), r.survey.File(k)) << k;
    // Only six data files are written, so slots 7 to 14 must come back default-constructed.
    for (int k = 7; k <= 14; ++k) EXPECT_EQ(s.File(k), TMeasureFileInfo{}) << k;
    EXPECT_EQ(read.Head.Params.WindowDays, r.windowDays);
    EXPECT_EQ(read.Head.Params.PeriodIndex, r.periodIndex);
    TLimitsRecord limits = r.limits;
    // The older layout has no second voltage limit group, so those three fields are expected as
    // zero and not as the fixture's values.
    if (r.old) limits.VLow2 = 0, limits.VHigh2 = 0, limits.VPerc2 = 0;
    EXPECT_EQ(read.Head.Params.Limits, limits);
    EXPECT_EQ(read.Head.HarmonicChannelCount, r.channelCount);
    // All 53 order slots are checked: those past the fixture's list must read as 0.
    for (std::size_t i = 0; i < 53; ++i)
        EXPECT_EQ(read.Head.HarmonicOrders[i], i < r.orders.size() ? r.orders[i] : 0) << i;
    for (int k = 1; k <= 6; ++k) {
        // The fixture's entry for measure k, the last one if several share the number; with no
        // entry the measure must read with neither a summary nor windows.
        const ReportMeasureFields* m = nullptr;
        for (const auto& candidate : r.measures)
            if (candidate.measure == k) m = &candidate;
        const TReportMeasure& got = read.Measure(k);
        EXPECT_EQ(got.HasSummary, m && m->hasSummary) << k;
        EXPECT_EQ(got.HasWindows, m && m->hasWindows) << k;
        if (!m) continue;
        if (m->hasSummary) {
            EXPECT_EQ(got.Summary, m->summary) << k;
            // Failed intervals are compared only with a summary, since they belong to the summary
            // section (WriteRepeatedReport sizes one as the summary section less the packed
            // summary).
            EXPECT_EQ(got.FailedIntervals.All(), m->failed) << k;
        }
        if (m->hasWindows) {
            EXPECT_EQ(got.Windows.All(), m->windows) << k;
        }
    }
}

// Runs the write with files limited to `maxBytes` and exits 0 when it failed as it should.
[[noreturn]] void FailingWrite(const std::string& path, const TReportHead& head, const std::string& tempFolder,
                               rlim_t maxBytes)
{
    // Without this, a write past RLIMIT_FSIZE would end the child through SIGXFSZ, and EXPECT_EXIT
    // would see a signal and not the writer's failure message.
    std::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails instead of ending the process
    // Soft and hard limits are both set, so the child cannot raise the limit again; it bounds
    // every file this process grows, the report included.
    const rlimit limit{maxBytes, maxBytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    const TReportWrite write = WriteReportFile(path, head, tempFolder);
    // _exit leaves the child without running gtest's or static teardown; it exits 0 only when the
    // write was not saved and its message is that exact text with this path.
    _exit(!write.Saved && write.Message == "Unable to write the report file " + path + "." ? 0 : 1);
}

// The fixture with measure k's fields, to change them.
ReportMeasureFields& MeasureOf(ReportFixture& r, int measure)
{
    // Returns a reference into r.measures, which is invalidated once that vector is reassigned or
    // grows; a measure missing from the fixture throws.
    for (auto& m : r.measures)
        if (m.measure == measure) return m;
    throw std::logic_error("measure not in the fixture");
}

// The fixture's windows and failed intervals of a measure repeated to `windows` and `failed`
// records (the first of each copied).
void Repeat(ReportFixture& r, int measure, std::size_t windows, std::size_t failed)
{
    // m.windows.front() needs at least one window in the fixture; shrinking truncates, growing
    // copies the first window.
    ReportMeasureFields& m = MeasureOf(r, measure);
    m.windows.resize(windows, m.windows.front());
    // With no failed interval to copy, growing pads with default TFailedInterval records;
    // Repeat(r, MeasureEvents, 10, 2) keeps the first window and both failed intervals and adds
    // nine copies of the first window.
    m.failed.resize(failed, m.failed.empty() ? TFailedInterval{} : m.failed.front());
}

// Every measure's recording (its data file's first and last records) within `days` days from the
// interval's start.
void RecordingOfDays(ReportFixture& r, double days)
{
    for (int k = 1; k <= 6; ++k) {
        r.survey.File(k).FirstTime = r.survey.Start;
        // LastTime is Start + days - 0.5: days 1 ends the recording half a day after Start, days
        // 30 at Start + 29.5, and days -1 at Start - 1.5, before the interval begins.
        r.survey.File(k).LastTime = r.survey.Start + days - 1 + 0.5;
    }
}

// A harmonics report of 51 channels (orders 0 to 50) over the interval of the fixture.
ReportFixture WidestHarmonics(ReportFixture r)
{
    // 51 is the most channels the reader accepts; 52 is refused among the damaged reports.
    r.channelCount = 51;
    r.orders.clear();
    for (std::uint16_t o = 0; o < 51; ++o) r.orders.push_back(o);
    // Each harmonic window gets one count entry per channel; the entries added by the resize are
    // default values.
    for (auto& w : MeasureOf(r, MeasureVoltageHarmonics).windows) w.Counts.resize(51);
    return r;
}

// Writes the report of `r` holding measure `measure` alone, its first window repeated to
// `windows` records and its first failed interval to `failed`, block by block, so that no copy of
// a large file is held here. Returns the file's size.
std::uint64_t WriteRepeatedReport(const std::string& path, ReportFixture r, int measure, std::size_t windows,
                                  std::size_t failed)
{
    // The measure is copied out before r.measures is replaced, leaving a report of that measure
    // alone.
    r.measures = {MeasureOf(r, measure)};
    // Cut to one window and at most one failed interval, so ReportBytes builds a small file and
    // the rest is streamed by the lambda below.
    Repeat(r, measure, 1, failed ? 1 : 0);
    const ReportMeasureFields& m = r.measures[0];
    const Bytes one = ReportBytes(r);
    const Bytes window = WindowSectionBytes(m, r.channelCount, false);
    // One failed interval's size: its summary section less the packed summary, and 0 when no
    // failed interval is wanted.
    const std::size_t failedSize = failed ? SummarySectionBytes(m, false).size() - TMeasureSummary::kPackedSize : 0;
    // With one window, the window section is the report's last window.size() bytes; everything
    // before it (head, summary and its one failed interval) is kept as head.
    const std::size_t windowAt = one.size() - window.size();
    Bytes head(one.begin(), one.begin() + static_cast<std::ptrdiff_t>(windowAt));
    // The window section moves back by the failed-1 extra failed intervals, which are inserted
    // just before it.
    const std::uint64_t windowOffset = windowAt + (failed ? failed - 1 : 0) * failedSize;
    // Window offsets are 32-bit fields from byte 69, four bytes per measure; measure 3's is at 77.
    // The summary offset needs no patch, since nothing is inserted before the summary section.
    StoreU32(head.data() + 69 + 4 * static_cast<std::size_t>(measure - 1), static_cast<std::uint32_t>(windowOffset));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr) << path;
    if (!file) return 0;
    std::fwrite(head.data(), 1, head.size(), file);
    // Builds a block of 4096 copies of the record once, then writes whole blocks and a final
    // partial one, so memory stays at 4096 records whatever the count: 400000 windows take 97 full
    // blocks and 2688 more records.
    const auto repeat = [file](const std::uint8_t* record, std::size_t size, std::size_t count) {
        Bytes block;
        for (std::size_t i = 0; i < 4096; ++i) block.insert(block.end(), record, record + size);
        for (std::size_t done = 0; done < count; done += 4096)
            std::fwrite(block.data(), 1, std::min<std::size_t>(4096, count - done) * size, file);
    };
    // The failed interval copied is the last failedSize bytes of head, the one ReportBytes placed
    // just before the window section.
    if (failed > 1) repeat(head.data() + windowAt - failedSize, failedSize, failed - 1);
    repeat(window.data(), window.size(), windows);
    std::fclose(file);
    // The fwrite results are not checked; the size is taken from the file on disk.
    return *FileSize(path);
}

// Reads the report at `path` (in a child process of its own) and exits 0 when it was accepted
// or refused as `accepted` says and the process's peak memory grew by at most `maxGrowth`.
[[noreturn]] void ReadWithinMemory(const std::string& path, bool accepted, std::uint64_t maxGrowth)
{
    // Peak resident size is read around the read alone, in a child of its own, so growth counts
    // only what the reader adds to the process's peak.
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const TReportRead read = ReadAnalysisReportFile(path);
    getrusage(RUSAGE_SELF, &after);
    // ru_maxrss is in kilobytes on Linux, hence the factor of 1024.
    const auto growth = static_cast<std::uint64_t>(after.ru_maxrss - before.ru_maxrss) * 1024;
    // The line goes to stderr so a failing death test shows what was measured.
    std::fprintf(stderr, "%s: %s (%s); peak grew by %llu bytes, at most %llu allowed\n", path.c_str(),
                 read.Report ? "accepted" : "refused", read.Detail.c_str(), static_cast<unsigned long long>(growth),
                 static_cast<unsigned long long>(maxGrowth));
    _exit(read.Report.has_value() == accepted && growth <= maxGrowth ? 0 : 1);
}

ReportFixture EventsOnly()
{
    ReportFixture r = EveryMeasureReport();
    for (int k = 1; k <= 5; ++k) r.survey.File(k).Selected = false;
    r.measures = {r.measures[5]};
    // No harmonic channels and no orders, so the head's channel count and all 53 order slots are
    // written as zero.
    r.channelCount = 0;
    r.orders = {};
    return r;
}
}  // namespace

TEST(ReportFile, WrittenFromTheTemporaryFilesAndReadBackFieldByField)
{
    TempProgDir dir;
    const ReportFixture fixture = EveryMeasureReport();
    WriteTempFiles(dir.Path(), fixture);
    // Six measures, each with a .sta and a .bar file.
    ASSERT_EQ(TempFilesIn(dir.Path()).size(), 12u);
    const std::string path = dir / "week.rep";
    const TReportWrite write = WriteReportFile(path, HeadOf(fixture), dir.Path());
    ASSERT_TRUE(write.Saved) << write.Message;
    // A saved write removes every temporary file it read.
    EXPECT_TRUE(TempFilesIn(dir.Path()).empty());
    EXPECT_EQ(*ReadWholeFile(path), ReportBytes(fixture));  // the builder's bytes, written field by field

    const TReportRead read = ReadAnalysisReportFile(path);
    ASSERT_EQ(read.Fault, ReportFault::None) << read.Detail;
    ExpectReportOf(*read.Report, fixture);
    // Summaries in measure order from 3359: voltage 617 + 3 failed x 37, frequency and
    // unbalance 617, harmonics 617 + 25, flicker 617, events 617 + 2 x 26; then the windows,
    // five of each: voltage 37, frequency and unbalance 25, harmonics 8 + 51 + 3 x 12 + 4 = 99,
    // flicker 25, events 129.
    EXPECT_EQ(read.Report->SummaryOffsets, (std::array<std::int32_t, 6>{3359, 4087, 4704, 5321, 5963, 6580}));
    EXPECT_EQ(read.Report->WindowOffsets, (std::array<std::int32_t, 6>{7249, 7434, 7559, 7684, 8179, 8304}));
    // The last window section starts at 8304 and holds five events windows of 129 bytes: 8304 +
    // 645 = 8949.
    EXPECT_EQ(*FileSize(path), 8949u);
}

TEST(ReportFile, EventsOnlyReport)
{
    TempProgDir dir;
    const ReportFixture fixture = EventsOnly();
    WriteTempFiles(dir.Path(), fixture);
    const std::string path = dir / "events.rep";
    ASSERT_TRUE(WriteReportFile(path, HeadOf(fixture), dir.Path()).Saved);
    const Bytes bytes = *ReadWholeFile(path);
    FieldView f(bytes);
    // An offset of zero marks a measure as absent: measures 1 to 5 have neither summary nor window
    // section.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(f.I32(45 + 4 * k), 0) << k;
        EXPECT_EQ(f.I32(69 + 4 * k), 0) << k;
    }
    EXPECT_EQ(f.I32(45 + 20), 3359);
    // The events window section follows its summary of 617 bytes and two failed intervals of 26.
    EXPECT_EQ(f.I32(69 + 20), 3359 + 617 + 2 * 26);
    EXPECT_EQ(f.I16(3251), 0);  // no harmonic channels, and 53 zero orders
    for (int i = 0; i < 53; ++i) EXPECT_EQ(f.U16(3253 + 2 * static_cast<std::size_t>(i)), 0) << i;
    const TReportRead read = ReadAnalysisReport(bytes);
    ASSERT_TRUE(read.Report.has_value()) << read.Detail;
    ExpectReportOf(*read.Report, fixture);
}

TEST(ReportFile, OldReportReadsWithoutItsSecondVoltageLimits)
{
    ReportFixture fixture = EveryMeasureReport();
    fixture.old = true;
    // Old voltage windows and failed intervals carry the limit-1 group only.
    for (auto& w : fixture.measures[0].windows) w.Counts.resize(1);
    for (auto& f : fixture.measures[0].failed) f.Counts.resize(1);
    const Bytes bytes = ReportBytes(fixture);
    // Without the second voltage limit group the head ends 10 bytes sooner, so measure 1's summary
    // starts at 3349 and not 3359.
    EXPECT_EQ(FieldView(bytes).I32(45), 3349);
    const TReportRead read = ReadAnalysisReport(bytes);
    ASSERT_EQ(read.Fault, ReportFault::None) << read.Detail;
    ExpectReportOf(*read.Report, fixture);
    EXPECT_EQ(read.Report->Head.Params.Limits.VLow2, 0.0f);
    EXPECT_EQ(read.Report->Head.Params.Limits.VPerc2, 0);
    EXPECT_EQ(read.Report->Head.Params.Limits.HzLow1, 1.0f);  // the fields after the gap in place
    // One group of three phase counts, read as written.
    EXPECT_EQ(read.Report->Measure(1).Windows[0].Counts, (std::vector<TPhaseCounts>{{0, 30, 0}}));
}

TEST(ReportFile, DamagedReportsAreRefusedWithTheirReason)
{
    const ReportFixture good = EveryMeasureReport();
    const std::size_t size = ReportBytes(good).size();
    struct Case {
        const char* name;
        std::function<Bytes()> bytes;
        ReportFault fault;
    } cases[] = {
        {"a text file", [] { return Bytes{'h', 'e', 'l', 'l', 'o'}; }, ReportFault::BadSignature},
        {"signature without its end", [good] {
             Bytes b = ReportBytes(good);
             // Zeroing byte 41 breaks the signature's end while the rest of the file stays whole.
             b[41] = 0;
             return b;
         }, ReportFault::BadSignature},
        {"cut inside the head", [good] {
             Bytes b = ReportBytes(good);
             // 3000 bytes stops short of the 3359-byte head.
             b.resize(3000);
             return b;
         }, ReportFault::Truncated},
        {"cut inside the last section", [good] {
             Bytes b = ReportBytes(good);
             // The last section holds events windows of 129 bytes; cutting 10 leaves a partial
             // window.
             b.resize(b.size() - 10);
             return b;
         }, ReportFault::BadSection},
        {"a byte too many", [good] {
             Bytes b = ReportBytes(good);
             // One extra byte leaves the last section no whole number of windows.
             b.push_back(0);
             return b;
         }, ReportFault::BadSection},
        {"an offset past its end", [good, size] {
             ReportFixture r = good;
             r.windowOffsetPatches = {{6, static_cast<std::int32_t>(size + 100)}};
             return ReportBytes(r);
         }, ReportFault::BadOffset},
        {"an offset inside the head", [good] {
             ReportFixture r = good;
             // 100 lies inside the head, where no section may start.
             r.summaryOffsetPatches = {{1, 100}};
             return ReportBytes(r);
         }, ReportFault::BadOffset},
        {"a negative offset", [good] {
             ReportFixture r = good;
             r.summaryOffsetPatches = {{3, -4}};
             return ReportBytes(r);
         }, ReportFault::BadOffset},
        {"sections out of order", [good] {
             ReportFixture r = good;
             // Measures 1 and 2 swap offsets, so measure 2's section would precede measure 1's.
             r.summaryOffsetPatches = {{2, 3359}, {1, 4087}};
             return ReportBytes(r);
         }, ReportFault::BadOffset},
        {"52 harmonic channels", [good] {
             ReportFixture r = good;
             r.channelCount = 52;
             return ReportBytes(r);
         }, ReportFault::BadValue},
        {"a negative channel count", [good] {
             ReportFixture r = good;
             r.channelCount = -1;
             return ReportBytes(r);
         }, ReportFault::BadValue},
        {"a harmonic order beyond the limits", [good] {
             ReportFixture r = good;
             r.orders = {0, 3, 51};
             return ReportBytes(r);
         }, ReportFault::BadValue},
        {"a window of 32 days", [good] {
             ReportFixture r = good;
             r.windowDays = 32;
             return ReportBytes(r);
         }, ReportFault::BadValue},
        {"no window", [good] {
             ReportFixture r = good;
             r.windowDays = 0;
             return ReportBytes(r);
         }, ReportFault::BadValue},
        {"period index 6", [good] {
             ReportFixture r = good;
             r.periodIndex = 6;
             return ReportBytes(r);
         }, ReportFault::BadValue},
        {"event category 9", [good] {
             ReportFixture r = good;
             // Event tags run to 8 (tag 8 reads back among the legal extremes), so 9 is refused.
             r.measures[5].failed[0].Tag = 9;
             return ReportBytes(r);
         }, ReportFault::BadSection},
        {"more windows than the interval's days and a day either side", [good] {
             ReportFixture r = good;  // 7 days of interval and of recording: at most 9 windows
             // Seven days plus a day either side allows nine windows; ten is one too many.
             Repeat(r, MeasureEvents, 10, 2);
             return ReportBytes(r);
         }, ReportFault::BadSection},
        {"more failed intervals than windows and categories", [good] {
             ReportFixture r = good;  // at most 9 windows of 9 categories
             // Nine windows of nine categories allow 81 failed intervals; 82 is one too many.
             Repeat(r, MeasureEvents, 5, 82);
             return ReportBytes(r);
         }, ReportFault::BadSection},
        {"four windows over one day", [good] {
             ReportFixture r = good;
             // An interval inside one day allows three windows, the day before, the day and the
             // day after, so four is one too many.
             r.survey.Stop = r.survey.Start + 0.5;
             RecordingOfDays(r, 1);
             Repeat(r, MeasureFlicker, 4, 0);
             return ReportBytes(r);
         }, ReportFault::BadSection},
        {"three windows over an interval and a recording the wrong way round", [good] {
             ReportFixture r = EventsOnly();
             // Stop lies two days before Start and the recording ends at Start - 1.5, so the limit
             // falls back to a day either side of them.
             r.survey.Stop = r.survey.Start - 2;  // no day of their own: a day either side
             RecordingOfDays(r, -1);
             Repeat(r, MeasureEvents, 3, 0);
             return ReportBytes(r);
         }, ReportFault::BadSection},
        // The days windows and failed intervals start on lie within the interval's and the
        // recording's days, a day either side (15/03 to 21/03: 14/03 to 22/03).
        {"a window starting on a day that is no number", [good] {
             ReportFixture r = good;
             MeasureOf(r, MeasureVoltage).windows[2].Day = std::nan("");
             return ReportBytes(r);
         }, ReportFault::BadSection},
        {"a window starting a thousand days after the interval", [good] {
             ReportFixture r = good;
             MeasureOf(r, MeasureFrequency).windows[4].Day += 1000;
             return ReportBytes(r);
         }, ReportFault::BadSection},
        {"a window starting two days before the interval", [good] {
             ReportFixture r = good;
             MeasureOf(r, MeasureFlicker).windows[0].Day -= 2;
             return ReportBytes(r);
         }, ReportFault::BadSection},
        {"a window starting two days after the interval", [good] {
             ReportFixture r = good;
             MeasureOf(r, MeasureFlicker).windows[4].Day = r.survey.Start + 8;
             return ReportBytes(r);
         }, ReportFault::BadSection},
        {"a failed interval starting on a day that is no number", [good] {
             ReportFixture r = good;
             MeasureOf(r, MeasureEvents).failed[1].Day = std::nan("");
             return ReportBytes(r);
         }, ReportFault::BadSection},
        {"a failed interval starting on an infinite day", [good] {
             ReportFixture r = good;
             MeasureOf(r, MeasureVoltage).failed[0].Day = HUGE_VAL;
             return ReportBytes(r);
         }, ReportFault::BadSection},
        // Counts lie within the records (or events) they count: 0 to the total, or the mark of a
        // missing phase in L2 and L3.
        {"a window counting one record more than it holds", [good] {
             ReportFixture r = good;
             // An unbalance window holds 432 records, so 433 is one more than it holds.
             MeasureOf(r, MeasureUnbalance).windows[3].Counts[0][0] = 433;
             return ReportBytes(r);
         }, ReportFault::BadSection},
        {"a window counting fewer records than none", [good] {
             ReportFixture r = good;
             MeasureOf(r, MeasureVoltage).windows[0].Counts[1][2] = -2;
             return ReportBytes(r);
         }, ReportFault::BadSection},
        {"a missing phase's mark in L1", [good] {
             ReportFixture r = good;
             // The missing-phase mark is taken only in L2 and L3; in L1 it is a count outside the
             // range.
             MeasureOf(r, MeasureFlicker).windows[0].Counts[0][0] = kMissingPhase;
             return ReportBytes(r);
         }, ReportFault::BadSection},
        {"a window of fewer records than none", [good] {
             ReportFixture r = good;
             MeasureOf(r, MeasureEvents).windows[4].Total = -1;
             return ReportBytes(r);
         }, ReportFault::BadSection},
        {"a harmonic window of fewer records than none, with no harmonic channel to count", [good] {
             ReportFixture r = good;
             r.channelCount = 0;
             r.orders.clear();
             MeasureOf(r, MeasureVoltageHarmonics).failed.clear();
             // With no channels a harmonic window carries no counts, yet its total is still
             // checked.
             MeasureOf(r, MeasureVoltageHarmonics).windows[1].Total = -1;
             return ReportBytes(r);
         }, ReportFault::BadSection},
        {"a failed interval counting more events than it holds", [good] {
             ReportFixture r = good;
             // The events failed interval holds 20 events; 21 is one more.
             MeasureOf(r, MeasureEvents).failed[0].Counts[0][2] = 21;
             return ReportBytes(r);
         }, ReportFault::BadSection},
        {"a summary counting more records than it analysed", [good] {
             ReportFixture r = good;
             // The harmonic summary analysed 1008 records; 1009 is one over.
             MeasureOf(r, MeasureVoltageHarmonics).summary.Totals[2][0] = 1009;
             return ReportBytes(r);
         }, ReportFault::BadSection},
        {"a summary of fewer records than none", [good] {
             ReportFixture r = good;
             MeasureOf(r, MeasureFrequency).summary.Records = -1;
             return ReportBytes(r);
         }, ReportFault::BadSection},
        {"harmonic windows sized for another channel count", [good] {
             Bytes b = ReportBytes(good);  // three channels: 99-byte windows
             b[3251] = 2;                  // two channels would make them 87 bytes
             return b;
         }, ReportFault::BadSection},
    };
    // Each case must be refused with its fault, with no report, and with a message to show.
    for (const auto& c : cases) {
        const TReportRead read = ReadAnalysisReport(c.bytes());
        EXPECT_EQ(read.Fault, c.fault) << c.name << ": " << read.Detail;
        EXPECT_FALSE(read.Report.has_value()) << c.name;
        EXPECT_FALSE(ReportReadMessage(read, "/x/a.rep").empty()) << c.name;
    }
    EXPECT_EQ(ReportReadMessage({ReportFault::BadSignature, "", {}}, "/x/a.rep"), "Invalid ORV Report file format.");
    // Messages for damaged sections name the file they were read from.
    EXPECT_NE(ReportReadMessage({ReportFault::BadOffset, "the window section of measure 6", {}}, "/x/a.rep")
                  .find("/x/a.rep"),
              std::string::npos);
}

// A window or failed interval refused for its counts says which count, in which phase (and
// group, where it holds more than one), beside the total it holds.
TEST(ReportFile, RefusedCountsAreNamedWithTheirPhase)
{
    const ReportFixture good = EveryMeasureReport();
    struct Case {
        std::function<void(ReportFixture&)> change;
        std::string detail;
    } cases[] = {
        {[](ReportFixture& r) { MeasureOf(r, MeasureUnbalance).windows[2].Counts[0][0] = 433; },
         "the window section of measure 3: window 3 counts 433 records in L1 of the 432 it holds"},
        {[](ReportFixture& r) { MeasureOf(r, MeasureVoltage).windows[0].Counts[1][2] = -2; },
         "the window section of measure 1: window 1 counts -2 records in group 2, L3 of the 432 it holds"},
        {[](ReportFixture& r) { MeasureOf(r, MeasureEvents).windows[4].Total = -1; },
         "the window section of measure 6: window 5 holds -1 records"},
        {[](ReportFixture& r) { MeasureOf(r, MeasureEvents).failed[1].Counts[0][2] = 21; },
         "the summary section of measure 6: failed interval 2 counts 21 records in L3 of the 20 it holds"},
    };
    // Each change is made to a fresh copy of the good report, so the cases do not add up. Window
    // and interval numbers in the detail count from 1, and only voltage, with two limit groups,
    // names its group.
    for (const Case& c : cases) {
        ReportFixture r = good;
        c.change(r);
        const TReportRead read = ReadAnalysisReport(ReportBytes(r));
        EXPECT_EQ(read.Fault, ReportFault::BadSection) << c.detail;
        EXPECT_EQ(read.Detail, c.detail);
    }
}

// Beside each refusal above, the largest and smallest values a report may hold read back whole.
TEST(ReportFile, LegalExtremesReadBack)
{
    const ReportFixture good = EveryMeasureReport();
    struct Case {
        const char* name;
        std::function<void(ReportFixture&)> change;
    } cases[] = {
        {"a window of 1 day", [](ReportFixture& r) { r.windowDays = 1; }},
        {"a window of 31 days", [](ReportFixture& r) { r.windowDays = 31; }},
        {"period index 0", [](ReportFixture& r) { r.periodIndex = 0; }},
        {"period index 5", [](ReportFixture& r) { r.periodIndex = 5; }},
        {"51 harmonic channels of orders 0 to 50", [](ReportFixture& r) {
             r = WidestHarmonics(r);
             // A failed interval tagged 50, the highest order present.
             MeasureOf(r, MeasureVoltageHarmonics).failed[0].Tag = 50;
         }},
        {"no harmonic channel", [](ReportFixture& r) {
             r.channelCount = 0;
             r.orders.clear();
             for (auto& w : MeasureOf(r, MeasureVoltageHarmonics).windows) w.Counts.clear();
             MeasureOf(r, MeasureVoltageHarmonics).failed.clear();
         }},
        {"event category 8", [](ReportFixture& r) { MeasureOf(r, MeasureEvents).failed[1].Tag = 8; }},
        {"the most windows and failed intervals of a 7-day interval", [](ReportFixture& r) {
             // Exactly the limits of the refused cases: 9 windows and 9 × 9 = 81 failed intervals
             // for events, 9 and 9 for voltage.
             Repeat(r, MeasureEvents, 9, 81);
             Repeat(r, MeasureVoltage, 9, 9);
         }},
        {"one window without a failed interval", [](ReportFixture& r) {
             // Repeat looks m up again by its number; r.measures keeps its size, so the loop's
             // reference stays valid.
             for (auto& m : r.measures) Repeat(r, m.measure, 1, 0);
         }},
        {"a one-day interval and recording with their most windows, from the day before to the day after", [](ReportFixture& r) {
             // Stop one minute short of a full day after Start keeps the interval inside one day,
             // which allows three windows.
             r.survey.Stop = r.survey.Start + 1439.0 / 1440;
             RecordingOfDays(r, 1);
             for (auto& m : r.measures) {
                 Repeat(r, m.measure, 3, m.failed.empty() ? 0 : 3);
                 for (std::size_t i = 0; i < 3; ++i) {
                     // Windows start on Start - 1, Start and Start + 1, the day before to the day
                     // after, and each failed interval on its window's day.
                     m.windows[i].Day = r.survey.Start - 1 + static_cast<double>(i);
                     if (!m.failed.empty()) m.failed[i].Day = m.windows[i].Day;
                 }
             }
         }},
        {"an interval and recording the wrong way round with a day either side", [](ReportFixture& r) {
             r.survey.Stop = r.survey.Start - 2;
             RecordingOfDays(r, -1);
             for (auto& m : r.measures) {
                 // Two windows each, with failed intervals on the same days as their windows.
                 Repeat(r, m.measure, 2, m.failed.empty() ? 0 : 2);
                 for (std::size_t i = 0; i < m.failed.size(); ++i) m.failed[i].Day = m.windows[i].Day;
             }
         }},
        {"windows on the day before and the day after the interval", [](ReportFixture& r) {
             MeasureOf(r, MeasureFlicker).windows[0].Day = r.survey.Start - 1;
             MeasureOf(r, MeasureFlicker).windows[4].Day = r.survey.Start + 7;
             MeasureOf(r, MeasureEvents).failed[1].Day = r.survey.Start + 7;
         }},
        {"counts of all the records a window, failed interval or summary holds, and missing phases", [](ReportFixture& r) {
             ReportMeasureFields& volt = MeasureOf(r, MeasureVoltage);
             // Both voltage groups count all 432 records in L1, with L2 and L3 marked missing; the
             // failed interval and the summary do the same with their own totals.
             volt.windows[0].Counts = {{432, kMissingPhase, kMissingPhase}, {432, kMissingPhase, kMissingPhase}};
             volt.failed[0].Counts = volt.windows[0].Counts;
             volt.summary.Totals[0] = {1008, kMissingPhase, kMissingPhase};
             // Events category index 8, the ninth, counts all 20 events in every phase.
             MeasureOf(r, MeasureEvents).windows[0].Counts[8] = {20, 20, 20};
         }},
        {"an interval and recording without a date: windows on their days", [](ReportFixture& r) {
             // With infinite bounds and recording times of 1e12, windows on their own days must
             // still read back whole.
             r.survey.Start = -HUGE_VAL;
             r.survey.Stop = HUGE_VAL;
             for (int k = 1; k <= 6; ++k) r.survey.File(k).FirstTime = r.survey.File(k).LastTime = 1e12;
         }},
        // Older programs took the events nearest to the interval's ends, which may lie weeks
        // outside it: their windows run over the recording.
        {"events windows over a 30-day recording of a 7-day interval", [](ReportFixture& r) {
             RecordingOfDays(r, 30);
             // A 30-day recording allows 30 days plus one either side, 32 windows, even over a
             // 7-day interval.
             Repeat(r, MeasureEvents, 32, 2);
         }},
    };
    for (const Case& c : cases) {
        ReportFixture r = good;
        c.change(r);
        const TReportRead read = ReadAnalysisReport(ReportBytes(r));
        ASSERT_EQ(read.Fault, ReportFault::None) << c.name << ": " << read.Detail;
        ExpectReportOf(*read.Report, r);
    }
    // Seven days of interval plus a day either side: nine windows.
    EXPECT_EQ(ReportWindowLimit(HeadOf(good), MeasureVoltage), 9);
}

// The largest report there can be, the longest interval with 51 harmonic channels failing in
// every window (64 MB), is read within three times its size; a 100 MB report of unbalance
// windows is refused unread, one of 10 MB over a week refused once its windows are counted.
TEST(ReportFile, LargeReportsAreReadWithinThreeTimesTheirSizeOrRefused)
{
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool kMeasured = false;  // the sanitizer's own memory hides the reader's
#else
    constexpr bool kMeasured = true;
#endif
    // Unmeasured runs allow any growth, so only acceptance or refusal is checked.
    const auto allowed = [&](std::uint64_t bytes) { return kMeasured ? bytes : ~std::uint64_t(0); };
    TempProgDir dir;
    ReportFixture longest = WidestHarmonics(EveryMeasureReport());
    longest.survey.Stop = longest.survey.Start + kMaxAnalysisDays - 1 + 0.5;
    // The longest interval's days plus a day either side.
    const std::size_t windows = kMaxAnalysisDays + 2;
    // Every window fails in all 51 channels: windows × 51 failed intervals.
    const std::uint64_t size = WriteRepeatedReport(dir / "longest.rep", longest, MeasureVoltageHarmonics, windows, windows * 51);
    // The largest report less the five other measures' summaries of 617 bytes and, 32769 times
    // over, their windows and failed intervals: voltage 37 + 37, frequency, unbalance and flicker
    // 25 + 25 each, events 129 plus nine failed intervals of 26.
    EXPECT_EQ(size, LargestReportSize() - 5 * 617 - 32769 * (37 + 37 + 3 * (25 + 25) + 129 + 9 * 26));
    EXPECT_EXIT(ReadWithinMemory(dir / "longest.rep", true, allowed(3 * size)), ::testing::ExitedWithCode(0), "");
    const TReportRead read = ReadAnalysisReportFile(dir / "longest.rep");
    ASSERT_TRUE(read.Report.has_value()) << read.Detail;
    const TReportMeasure& harmonics = read.Report->Measure(MeasureVoltageHarmonics);
    EXPECT_EQ(harmonics.Windows.size(), windows);
    EXPECT_EQ(harmonics.FailedIntervals.size(), windows * 51);
    // The last window and failed interval are copies of the fixture's first, so they show the
    // whole file was read.
    EXPECT_EQ(harmonics.Windows[windows - 1], MeasureOf(longest, MeasureVoltageHarmonics).windows[0]);
    EXPECT_EQ(harmonics.FailedIntervals[windows * 51 - 1], MeasureOf(longest, MeasureVoltageHarmonics).failed[0]);
    DeleteFile(dir / "longest.rep");

    // 4,000,000 unbalance windows of 25 bytes make 100 MB, beyond the largest report, and the
    // reader must refuse it with at most 1 MiB of peak growth, without reading its sections.
    const std::uint64_t huge = WriteRepeatedReport(dir / "huge.rep", longest, MeasureUnbalance, 4'000'000, 0);
    EXPECT_GT(huge, LargestReportSize());
    EXPECT_EQ(ReadAnalysisReportFile(dir / "huge.rep").Fault, ReportFault::TooLarge);
    EXPECT_EXIT(ReadWithinMemory(dir / "huge.rep", false, allowed(1 << 20)), ::testing::ExitedWithCode(0), "");
    DeleteFile(dir / "huge.rep");

    // 400,000 windows of 25 bytes are 10 MB, within the largest size, so the reader goes on to
    // count the windows and refuses them against the week's nine.
    const std::uint64_t week = WriteRepeatedReport(dir / "week.rep", EveryMeasureReport(), MeasureUnbalance, 400'000, 0);
    const TReportRead refused = ReadAnalysisReportFile(dir / "week.rep");
    EXPECT_EQ(refused.Fault, ReportFault::BadSection);
    EXPECT_EQ(refused.Detail, "the window section of measure 3: it holds 400000 windows, more than the 9 its interval allows");
    EXPECT_EXIT(ReadWithinMemory(dir / "week.rep", false, allowed(3 * week)), ::testing::ExitedWithCode(0), "");
}

TEST(ReportFile, EveryCutOfAReportIsRefusedUnlessItEndsBetweenTheLastSectionsRecords)
{
    // Events only: the head (3359), the summary with two failed intervals (669), five windows of 129.
    const Bytes bytes = ReportBytes(EventsOnly());
    ASSERT_EQ(bytes.size(), 3359u + 669 + 5 * 129);
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
        const TReportRead read = ReadAnalysisReport(std::span<const std::uint8_t>(bytes.data(), n));
        // 4028 is the head (3359) plus the events summary (669), where the window section starts;
        // a cut at exactly 4028 leaves no window and is refused, while 4157 holds one whole window
        // and is accepted.
        const bool wholeWindows = n > 4028 && (n - 4028) % 129 == 0;
        ASSERT_EQ(read.Report.has_value(), wholeWindows) << n;
        if (wholeWindows) {
            EXPECT_EQ(read.Report->Measure(6).Windows.size(), (n - 4028) / 129) << n;
        }
    }
}

TEST(ReportFile, MissingOrUnselectedTemporaryFilesLeaveTheMeasureOut)
{
    TempProgDir dir;
    ReportFixture fixture = EveryMeasureReport();
    WriteTempFiles(dir.Path(), fixture);
    // Flicker's two files, named as the writer looks for them, are removed, so measure 5 is left
    // out of the report.
    DeleteFile(dir / "ficker.sta");
    DeleteFile(dir / "ficker.bar");
    fixture.survey.File(3).Selected = false;  // its files stay for the next analysis to delete
    const std::string path = dir / "part.rep";
    ASSERT_TRUE(WriteReportFile(path, HeadOf(fixture), dir.Path()).Saved);
    // Only the deselected measure 3's files remain; every file the write read was removed.
    EXPECT_EQ(TempFilesIn(dir.Path()), (std::vector<std::string>{"unbalan.sta", "unbalan.bar"}));
    const TReportRead read = ReadAnalysisReportFile(path);
    ASSERT_TRUE(read.Report.has_value()) << read.Detail;
    // Offsets are indexed from 0: slot 2 is measure 3 and slot 4 is measure 5.
    EXPECT_EQ(read.Report->SummaryOffsets[2], 0);
    EXPECT_EQ(read.Report->SummaryOffsets[4], 0);
    EXPECT_EQ(read.Report->WindowOffsets[4], 0);
    EXPECT_FALSE(read.Report->Measure(3).HasSummary);
    EXPECT_FALSE(read.Report->Measure(5).HasWindows);
    EXPECT_EQ(read.Report->Measure(6).Windows.All(), fixture.measures[5].windows);
}

TEST(ReportFile, WriteThatFailsHalfWayKeepsTheOldReportAndTheTemporaryFiles)
{
    TempProgDir dir;
    const ReportFixture fixture = EveryMeasureReport();
    WriteTempFiles(dir.Path(), fixture);
    // The old contents must survive a failed write.
    const std::string path = dir.Write("week.rep", "the old report");
    const std::vector<std::string> before = FilesIn(dir.Path());
    // In a child process whose files may not grow beyond 5000 bytes: the new report (8949
    // bytes) fails after its head and some of its sections are written.
    EXPECT_EXIT(FailingWrite(path, HeadOf(fixture), dir.Path(), 5000), ::testing::ExitedWithCode(0), "");
    const std::string old = "the old report";
    EXPECT_EQ(*ReadWholeFile(path), Bytes(old.begin(), old.end()));
    EXPECT_EQ(FilesIn(dir.Path()), before);  // all twelve temporary files, and nothing left half-written
}

TEST(ReportFile, DamagedOrTooLongInputIsRefusedBeforeAnythingIsWritten)
{
    TempProgDir dir;
    const ReportFixture fixture = EveryMeasureReport();
    WriteTempFiles(dir.Path(), fixture);
    const std::string path = dir.Write("week.rep", "the old report");
    const std::vector<std::string> before = FilesIn(dir.Path());

    Bytes harm = *ReadWholeFile(dir / "harm.sta");
    // A temporary file cut to 600 bytes must be refused, with its path in the message.
    harm.resize(600);
    WriteBytes(dir / "harm.sta", harm);
    TReportWrite write = WriteReportFile(path, HeadOf(fixture), dir.Path());
    EXPECT_FALSE(write.Saved);
    EXPECT_NE(write.Message.find(dir / "harm.sta"), std::string::npos) << write.Message;

    TReportHead head = HeadOf(fixture);
    // A data file name of more than 255 characters is refused.
    head.Survey.File(2).FileName = "/data/" + std::string(300, 'f') + ".hze";
    write = WriteReportFile(path, head, dir.Path());
    EXPECT_FALSE(write.Saved);
    EXPECT_NE(write.Message.find("longer than 255"), std::string::npos) << write.Message;

    head = HeadOf(fixture);
    // 40 days exceeds the 31-day window limit.
    head.Params.WindowDays = 40;
    EXPECT_FALSE(WriteReportFile(path, head, dir.Path()).Saved);

    // No refusal wrote, renamed or deleted any file.
    EXPECT_EQ(FilesIn(dir.Path()), before);
    EXPECT_EQ(ReadWholeFile(path)->size(), std::string("the old report").size());
}

TEST(ReportFile, DeleteAnalysisTempFilesDeletesOnlyThoseTwelve)
{
    TempProgDir dir;
    WriteTempFiles(dir.Path(), EveryMeasureReport());
    // A file with a temporary file's extension but another name must stay.
    dir.Write("other.sta", "x");
    DeleteAnalysisTempFiles(dir.Path());
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"other.sta"});
}
