// Reading and writing analysis report files.
#include "analysis/report_file.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/date_time.h"
#include "platform/file_io.h"

// PackHead writes the survey part and then the parameters with no gap, and ReadAnalysisReport
// reads them back the same way, so the survey part must end exactly where ReportHeadLayout puts
// the parameters.
static_assert(ReportHeadLayout::Survey + TSurveySelection::kReportPartSize == ReportHeadLayout::Params);

namespace {
// Section s is the summary of measure s + 1 when s < kAnalysisMeasures, otherwise the window
// section of measure s - kAnalysisMeasures + 1. For example, section 8 is the window section of
// measure 3.
constexpr int kSections = 2 * kAnalysisMeasures;  // summaries 1 to 6, then windows 1 to 6
// The three characters are appended to both signatures when writing and when comparing. The reader
// stops the signature at the first 0 byte, so signature and end must hold none.
const std::string kSignatureEnd("\r\n\x1a", 3);

// The items of a window that fail on their own, each with its failed interval: one per harmonic
// channel, one per event category, else the window itself.
int JudgedItems(int measure, int harmonicChannels)
{
    // A window holds one judged item per harmonic channel in use, one per event category, or one
    // for any other measure. The window limit is multiplied by this count to bound the failed
    // intervals.
    if (measure == MeasureVoltageHarmonics) return harmonicChannels;
    return measure == MeasureEvents ? kAnalysisEventCategories : 1;
}

// The days a measure's windows and failed intervals may start on: those of the report's
// interval and of the measure's recording, a day either side, as ReportWindowLimit counts them;
// any date when none of the four ends is one (a damaged head then tells nothing).
struct TDayBounds {
    // Both fields are whole day numbers, a day wider than the floored ends. Holds also demands
    // InDateTimeRange, so even the endless bounds reject a day outside the date range.
    double First = 0, Last = 0;
    bool Holds(double day) const { return InDateTimeRange(day) && day >= First && day <= Last; }
};
TDayBounds SectionDays(const TReportHead& head, int measure)
{
    // Infinite starting bounds let min and max take the first usable end directly.
    constexpr double kEndless = std::numeric_limits<double>::infinity();
    const TSurveySelection& survey = head.Survey;
    const TMeasureFileInfo& recording = survey.File(measure);
    TDayBounds days{kEndless, -kEndless};
    // Worked example: Start 45000.3, Stop 45010.7 and a recording from 44999.5 to 45011.2 give
    // First 44998 and Last 45012. An end outside the date range is skipped.
    for (const double end : {survey.Start, survey.Stop, recording.FirstTime, recording.LastTime}) {
        if (!InDateTimeRange(end)) continue;
        days.First = std::min(days.First, std::floor(end) - 1);
        days.Last = std::max(days.Last, std::floor(end) + 1);
    }
    // No usable end leaves First at +infinity and Last at -infinity, so every in-range day is
    // accepted.
    if (days.First > days.Last) return {-kEndless, kEndless};
    return days;
}

// What the head allows one measure's sections to hold.
struct TSectionBounds {
    std::int64_t Windows = 0;
    int Items = 1;
    TDayBounds Days;
    // Example: harmonics with 3 channels and a limit of 12 windows allow 36 failed intervals.
    std::int64_t FailedIntervals() const { return Windows * Items; }
};
TSectionBounds SectionBounds(const TReportHead& head, int measure)
{
    return {ReportWindowLimit(head, measure), JudgedItems(measure, head.HarmonicChannelCount), SectionDays(head, measure)};
}

// A count of a record that holds `total` records (or counted events): 0 to total, or in L2 and
// L3 the mark of a phase a single-phase survey lacks.
bool CountFits(std::int32_t count, std::size_t phase, std::int32_t total)
{
    // Phase index 0 (L1) must always hold a real count; only L2 and L3 may carry kMissingPhase.
    return (count >= 0 && count <= total) || (phase > 0 && count == kMissingPhase);
}

// What is wrong with the day or the counts of a window or failed interval (`what` and its
// number from 1), or "".
template <typename Record>
std::string RecordProblem(const Record& record, const TDayBounds& days, const char* what, std::size_t number)
{
    // Checks run in order: day, then total, then each count by group and phase. The first problem
    // found is the one returned.
    const std::string name = std::string(what) + " " + std::to_string(number);
    if (!days.Holds(record.Day)) return name + " does not start on a day of its interval";
    if (record.Total < 0) return name + " holds " + std::to_string(record.Total) + " records";
    for (std::size_t g = 0; g < record.Counts.size(); ++g)
        for (std::size_t p = 0; p < record.Counts[g].size(); ++p)
            if (const std::int32_t count = record.Counts[g][p]; !CountFits(count, p, record.Total))
                return name + " counts " + std::to_string(count) + " records in " +
                       (record.Counts.size() > 1 ? "group " + std::to_string(g + 1) + ", " : std::string()) + "L" +
                       std::to_string(p + 1) + " of the " + std::to_string(record.Total) + " it holds";
    return {};
}

// What is wrong with the counts of a measure's summary, or "".
std::string SummaryProblem(const TMeasureSummary& summary)
{
    // The summary's per-phase totals are bounded by its analysed record count, just as a window's
    // counts are bounded by its total.
    if (summary.Records < 0) return "its summary holds " + std::to_string(summary.Records) + " records";
    for (const TPhaseCounts& group : summary.Totals)
        for (std::size_t p = 0; p < group.size(); ++p)
            if (!CountFits(group[p], p, summary.Records))
                return "its summary counts more records than the " + std::to_string(summary.Records) +
                       " it analysed, or fewer than none";
    return {};
}

LimitsLayout LimitsLayoutOf(ReportVersion version)
{
    // Any version other than Current is read as lacking the second limits. This matches the
    // smaller parameter block ParamsSize gives it.
    return version == ReportVersion::Current ? LimitsLayout::Current : LimitsLayout::WithoutSecondLimits;
}

std::size_t ParamsSize(ReportVersion version)
{
    // The parameter block's size decides where the head ends, so the head size differs between
    // versions.
    return version == ReportVersion::Current ? TAnalysisParams::kPackedSize
                                             : TAnalysisParams::kPackedSizeWithoutSecondLimits;
}

// What in a head fits no table, or "".
std::string HeadProblem(const TReportHead& head)
{
    const TAnalysisParams& p = head.Params;
    // The window length and period index must fall inside their tables' ranges. Otherwise later
    // lookups by these values would leave the tables.
    if (p.WindowDays < 1 || p.WindowDays > kMaxWindowDays)
        return "a window of " + std::to_string(p.WindowDays) + " days";
    if (p.PeriodIndex < 0 || p.PeriodIndex >= kObservationPeriodChoices)
        return "observation period " + std::to_string(p.PeriodIndex);
    if (head.HarmonicChannelCount < 0 || head.HarmonicChannelCount > kAnalysisGroups)
        return std::to_string(head.HarmonicChannelCount) + " harmonic channels";
    // Only the orders of channels in use are checked; the remaining order slots are read but not
    // judged.
    for (int c = 0; c < head.HarmonicChannelCount; ++c)
        if (head.HarmonicOrders[static_cast<std::size_t>(c)] >= kHarmonicLimitIndexes)
            return "harmonic order " + std::to_string(head.HarmonicOrders[static_cast<std::size_t>(c)]);
    return {};
}

std::string SectionName(int section)
{
    // SectionName uses the same section-to-measure mapping as ReadSection, so messages name the
    // section that was actually read.
    const int measure = section % kAnalysisMeasures + 1;
    return std::string(section < kAnalysisMeasures ? "summary" : "window") + " section of measure " +
           std::to_string(measure);
}

std::string MoreThanAllowed(std::size_t count, const char* what, std::int64_t allowed)
{
    return "it holds " + std::to_string(count) + " " + what + ", more than the " + std::to_string(allowed) +
           " its interval allows";
}

// A summary section's bytes as summary and failed intervals, or what is wrong with them.
std::string ReadSummarySection(std::span<const std::uint8_t> bytes, int measure, ReportVersion version,
                               const TSectionBounds& bounds, TReportMeasure& out)
{
    // A summary section is one packed summary followed by whole failed-interval records of this
    // measure's shape for the version. Example: a summary plus 2.5 records fails the size check.
    const TAnalysisRecordShape shape = FailedIntervalShape(measure, version);
    if (bytes.size() < TMeasureSummary::kPackedSize ||
        (bytes.size() - TMeasureSummary::kPackedSize) % shape.Size() != 0)
        return "it holds " + std::to_string(bytes.size()) + " bytes";
    const std::size_t count = (bytes.size() - TMeasureSummary::kPackedSize) / shape.Size();
    // The count is compared as unsigned after the size checks. The bound comes from the head's
    // days and judged items.
    if (count > static_cast<std::uint64_t>(bounds.FailedIntervals()))
        return MoreThanAllowed(count, "failed intervals", bounds.FailedIntervals());
    // The tag of a failed interval: a harmonic order or an event category.
    const int tags = measure == MeasureEvents ? kAnalysisEventCategories
                     : measure == MeasureVoltageHarmonics ? kHarmonicLimitIndexes
                                                          : 1;
    // Failed intervals follow the summary, so their bytes start after kPackedSize.
    TFailedIntervals failed(Bytes(bytes.begin() + TMeasureSummary::kPackedSize, bytes.end()), shape);
    for (std::size_t i = 0; i < count; ++i) {
        const TFailedInterval interval = failed[i];
        // For events the tag is an event category and for harmonics a harmonic-limit index. For
        // any other measure only tag 0 is accepted.
        if (interval.Tag < 0 || interval.Tag >= tags) return "a failed interval of code " + std::to_string(interval.Tag);
        if (std::string problem = RecordProblem(interval, bounds.Days, "failed interval", i + 1); !problem.empty())
            return problem;
    }
    // The summary sits at the start of the section, so a fresh reader on the whole span unpacks it
    // there.
    ByteReader in(bytes);
    const TMeasureSummary summary = TMeasureSummary::Unpack(in);
    if (std::string problem = SummaryProblem(summary); !problem.empty()) return problem;
    // `out` is written only after every check passes, so a rejected section leaves the target
    // measure untouched.
    out.HasSummary = true;
    out.Summary = summary;
    out.FailedIntervals = std::move(failed);
    return {};
}

// Window records have one fixed shape, so the section must be a non-empty whole number of them.
std::string ReadWindowSection(std::span<const std::uint8_t> bytes, const TAnalysisRecordShape& shape,
                              const TSectionBounds& bounds, TReportMeasure& out)
{
    // An analysed measure closes at least one window.
    if (bytes.empty() || bytes.size() % shape.Size() != 0) return "it holds " + std::to_string(bytes.size()) + " bytes";
    const std::size_t count = bytes.size() / shape.Size();
    if (count > static_cast<std::uint64_t>(bounds.Windows)) return MoreThanAllowed(count, "windows", bounds.Windows);
    TWindowResults windows(Bytes(bytes.begin(), bytes.end()), shape);
    for (std::size_t i = 0; i < count; ++i)
        if (std::string problem = RecordProblem(windows[i], bounds.Days, "window", i + 1); !problem.empty())
            return problem;
    out.HasWindows = true;
    out.Windows = std::move(windows);
    return {};
}

// One section of a measure, by its kind: s < kAnalysisMeasures summaries, then windows.
std::string ReadSection(std::span<const std::uint8_t> bytes, int section, const TReportHead& head,
                        ReportVersion version, TReportMeasure& out)
{
    // The record shape depends on the head's harmonic channel count, so the head must be validated
    // before any section is read.
    const int measure = section % kAnalysisMeasures + 1;
    const TSectionBounds bounds = SectionBounds(head, measure);
    if (section < kAnalysisMeasures) return ReadSummarySection(bytes, measure, version, bounds, out);
    return ReadWindowSection(bytes, WindowResultShape(measure, head.HarmonicChannelCount, version), bounds, out);
}

// Fail returns no report, so callers check Fault before using one.
TReportRead Fail(ReportFault fault, std::string detail) { return {fault, std::move(detail), std::nullopt}; }

// The head is always written in the Current layout. The zero padding after the signature is what
// ends the signature text for the reader.
void PackHead(ByteWriter& out, const TReportHead& head, const std::array<std::int32_t, kSections>& offsets)
{
    out.Chars(std::string(kReportSignature) + kSignatureEnd);
    out.Zeros(ReportHeadLayout::SignatureSize - kReportSignature.size() - kSignatureEnd.size());
    // Offsets are written in section order, with 0 for a section the file lacks.
    for (std::int32_t offset : offsets) out.I32(offset);
    head.Survey.PackPart(out, kAnalysisMeasures);
    head.Params.Pack(out);
    out.I16(head.HarmonicChannelCount);
    for (std::uint16_t order : head.HarmonicOrders) out.U16(order);
}

// WithTrailingSlash ensures the folder and the file name are joined by exactly one separator.
std::string TempPath(const std::string& folder, std::string_view name) { return WithTrailingSlash(folder) + std::string(name); }
}  // namespace

std::size_t ReportHeadSize(ReportVersion version)
{
    // The head ends after the parameters, a 2-byte channel count and a 2-byte order for each of
    // the kReportOrderSlots.
    return ReportHeadLayout::Params + ParamsSize(version) + 2 + 2 * kReportOrderSlots;
}

namespace {
// Calendar days from the day of `first` to that of `last`: none when the wrong way round, the
// most an analysis counts when they are no numbers (a damaged head tells nothing then).
double DaysSpanned(double first, double last)
{
    // Whole days are counted inclusively. Example: 45000.9 to 45002.1 gives 45002 - 45000 + 1 = 3.
    // A reversed pair comes out negative and is clamped to 0. Infinite ends either yield NaN
    // (taking the maximum) or are clamped to kMaxAnalysisDays.
    const double days = std::floor(last) - std::floor(first) + 1;
    return std::isnan(days) ? kMaxAnalysisDays : std::clamp(days, 0.0, double{kMaxAnalysisDays});
}
}  // namespace

std::int64_t ReportWindowLimit(const TReportHead& head, int measure)
{
    const TSurveySelection& survey = head.Survey;
    const TMeasureFileInfo& recording = survey.File(measure);
    // The longer of the report's interval and the measure's recording decides the limit. The 2
    // extra windows allow a partial window at each end. Example: 3 days allow 5 windows.
    const double days = std::max(DaysSpanned(survey.Start, survey.Stop), DaysSpanned(recording.FirstTime, recording.LastTime));
    return static_cast<std::int64_t>(days) + 2;
}

// The size is built from a head with the most harmonic channels, so each measure's section bound
// uses the widest window records. Every measure gets both its summary with the most failed
// intervals and its most windows.
std::uint64_t LargestReportSize()
{
    TReportHead head;
    head.Survey.Stop = kMaxAnalysisDays - 1;
    head.HarmonicChannelCount = kAnalysisGroups;
    std::uint64_t size = ReportHeadSize(ReportVersion::Current);
    for (int measure = 1; measure <= kAnalysisMeasures; ++measure) {
        const TSectionBounds bounds = SectionBounds(head, measure);
        size += TMeasureSummary::kPackedSize +
                static_cast<std::uint64_t>(bounds.FailedIntervals()) *
                    FailedIntervalShape(measure, ReportVersion::Current).Size() +
                static_cast<std::uint64_t>(bounds.Windows) *
                    WindowResultShape(measure, kAnalysisGroups, ReportVersion::Current).Size();
    }
    return size;
}

TReportRead ReadAnalysisReport(std::span<const std::uint8_t> bytes)
{
    // The signature is the text up to its first 0 byte.
    std::string signature;
    // The signature is the text up to the first 0 byte, read from no more than SignatureSize
    // bytes. A file shorter than that simply gives a shorter signature that matches nothing.
    for (std::size_t i = 0; i < bytes.size() && i < ReportHeadLayout::SignatureSize && bytes[i] != 0; ++i)
        signature += static_cast<char>(bytes[i]);
    TAnalysisReport report;
    if (signature == std::string(kReportSignature) + kSignatureEnd)
        report.Version = ReportVersion::Current;
    else if (signature == std::string(kOldReportSignature) + kSignatureEnd)
        report.Version = ReportVersion::Old;
    else
        return Fail(ReportFault::BadSignature, "no report signature");
    const std::size_t headSize = ReportHeadSize(report.Version);
    // The size is checked before unpacking. The Ok check below still catches a reader that ran
    // short.
    if (bytes.size() < headSize)
        return Fail(ReportFault::Truncated, "it holds " + std::to_string(bytes.size()) + " bytes, its head " +
                                                std::to_string(headSize));

    ByteReader in(bytes);
    // The offsets table of kSections 32-bit values starts here, followed by the survey part, the
    // parameters, the channel count and the orders.
    in.Seek(ReportHeadLayout::SummaryOffsets);
    std::array<std::int32_t, kSections> offsets{};
    for (auto& offset : offsets) offset = in.I32();
    report.Head.Survey = TSurveySelection::Unpack(in, kAnalysisMeasures);
    report.Head.Params = TAnalysisParams::Unpack(in, LimitsLayoutOf(report.Version));
    report.Head.HarmonicChannelCount = in.I16();
    for (auto& order : report.Head.HarmonicOrders) order = in.U16();
    if (!in.Ok()) return Fail(ReportFault::Truncated, "its head cannot be read");
    // The head is validated before the sections, because their bounds and shapes are derived from
    // it.
    if (std::string problem = HeadProblem(report.Head); !problem.empty()) return Fail(ReportFault::BadValue, problem);

    // Sections follow the head in the order of their offsets; each ends where the next
    // non-zero offset starts, the last at the end of the file.
    std::size_t previous = headSize;
    // Non-zero offsets must not decrease, must lie past the head and must lie within the file.
    // Example: offsets 300, 0, 250 fail at 250. Equal offsets are allowed here, but they give an
    // empty section, which both section readers reject.
    for (int s = 0; s < kSections; ++s) {
        const std::int32_t offset = offsets[static_cast<std::size_t>(s)];
        if (offset == 0) continue;
        if (offset < 0 || static_cast<std::size_t>(offset) < previous || static_cast<std::size_t>(offset) > bytes.size())
            return Fail(ReportFault::BadOffset, "the " + SectionName(s) + " at offset " + std::to_string(offset));
        previous = static_cast<std::size_t>(offset);
    }
    for (int s = 0; s < kSections; ++s) {
        const std::int32_t offset = offsets[static_cast<std::size_t>(s)];
        if (offset == 0) continue;
        // A section runs to the next non-zero offset, or to the end of the file for the last one.
        // The ordering check above keeps `end` at or past `offset`, so the subtraction cannot
        // wrap.
        std::size_t end = bytes.size();
        for (int next = s + 1; next < kSections; ++next)
            if (offsets[static_cast<std::size_t>(next)] != 0) {
                end = static_cast<std::size_t>(offsets[static_cast<std::size_t>(next)]);
                break;
            }
        const auto section = bytes.subspan(static_cast<std::size_t>(offset), end - static_cast<std::size_t>(offset));
        // The summary and window sections of one measure fill the same TReportMeasure.
        TReportMeasure& target = report.Measures[static_cast<std::size_t>(s % kAnalysisMeasures)];
        const std::string problem = ReadSection(section, s, report.Head, report.Version, target);
        if (!problem.empty()) return Fail(ReportFault::BadSection, "the " + SectionName(s) + ": " + problem);
    }
    // The raw offsets are kept, with 0 marking a section the file lacks.
    for (int k = 0; k < kAnalysisMeasures; ++k) {
        report.SummaryOffsets[static_cast<std::size_t>(k)] = offsets[static_cast<std::size_t>(k)];
        report.WindowOffsets[static_cast<std::size_t>(k)] = offsets[static_cast<std::size_t>(k + kAnalysisMeasures)];
    }
    return {ReportFault::None, {}, std::move(report)};
}

TReportRead ReadAnalysisReportFile(const std::string& path)
{
    // When the size cannot be learned, the file is still read, but the read itself is capped at
    // the largest report size.
    const auto size = FileSize(path);
    if (size && *size > LargestReportSize())
        return Fail(ReportFault::TooLarge, "it holds " + std::to_string(*size) + " bytes, more than any report");
    const auto bytes = ReadWholeFile(path, LargestReportSize());
    if (!bytes) return Fail(ReportFault::Unreadable, "it cannot be read");
    return ReadAnalysisReport(*bytes);
}

std::string ReportReadMessage(const TReportRead& read, const std::string& path)
{
    // A file with no signature gets the general invalid-report message. Every other fault names
    // the file and carries its detail.
    if (read.Fault == ReportFault::BadSignature) return std::string(kInvalidReportMessage);
    return "The report file " + path + " is damaged (" + read.Detail + "). Unable to open the file.";
}

TReportWrite WriteReportFile(const std::string& path, const TReportHead& head, const std::string& tempFolder)
{
    // The survey part first: a text it cannot hold is refused before anything is gathered.
    if (ByteWriter survey; !head.Survey.PackPart(survey, kAnalysisMeasures))
        return {false, ShortStringTooLongMessage(survey.TooLong())};
    if (std::string problem = HeadProblem(head); !problem.empty())
        return {false, "The analysis parameters cannot be stored in a report: " + problem + "."};

    // Sections in file order: the summaries, then the windows.
    std::array<Bytes, kSections> sections;
    std::array<std::string, kSections> gathered;
    // Unselected measures and missing temporary files are skipped. This leaves their section empty
    // and their offset 0.
    for (int s = 0; s < kSections; ++s) {
        const int measure = s % kAnalysisMeasures + 1;
        if (!head.Survey.File(measure).Selected) continue;
        const std::string temp = TempPath(tempFolder, s < kAnalysisMeasures ? AnalysisStaFileNames[static_cast<std::size_t>(measure)]
                                                                            : AnalysisBarFileNames[static_cast<std::size_t>(measure)]);
        if (!FileExists(temp)) continue;
        auto bytes = ReadWholeFile(temp, LargestReportSize());
        if (!bytes) return {false, "Unable to read the temporary file " + temp + "."};
        TReportMeasure check;
        // Each temporary file is checked as a Current-version section against this head, the same
        // way the reader will later check it.
        const std::string problem = ReadSection(*bytes, s, head, ReportVersion::Current, check);
        if (!problem.empty()) return {false, "The temporary file " + temp + " is damaged: " + problem + "."};
        sections[static_cast<std::size_t>(s)] = std::move(*bytes);
        gathered[static_cast<std::size_t>(s)] = temp;
    }

    std::array<std::int32_t, kSections> offsets{};
    std::uint64_t position = ReportHeadSize(ReportVersion::Current);
    for (int s = 0; s < kSections; ++s) {
        if (gathered[static_cast<std::size_t>(s)].empty()) continue;
        // The start is checked before it is stored, because offsets are 32-bit and a later section
        // could otherwise start beyond their range.
        if (position > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return {false, "The report would be too large to be written."};
        offsets[static_cast<std::size_t>(s)] = static_cast<std::int32_t>(position);
        position += sections[static_cast<std::size_t>(s)].size();
    }
    ByteWriter out;
    PackHead(out, head, offsets);
    AtomicFileWriter file(path);
    // Once a write fails, `written` stays false and the later writes are skipped. An empty section
    // writes no bytes.
    bool written = file.Write(out.Data().data(), out.Size());
    for (const Bytes& section : sections) written = written && file.Write(section.data(), section.size());
    if (!written || !file.Commit()) return {false, "Unable to write the report file " + path + "."};
    // Temporary files are deleted only after the commit succeeds, so a failed write leaves them in
    // place for another attempt.
    for (const std::string& temp : gathered)
        if (!temp.empty()) DeleteFile(temp);
    return {true, {}};
}

void DeleteAnalysisTempFiles(const std::string& tempFolder)
{
    // Both temporary files of every measure are deleted, whether or not that measure was selected
    // or its files exist.
    for (int measure = 1; measure <= kAnalysisMeasures; ++measure) {
        DeleteFile(TempPath(tempFolder, AnalysisStaFileNames[static_cast<std::size_t>(measure)]));
        DeleteFile(TempPath(tempFolder, AnalysisBarFileNames[static_cast<std::size_t>(measure)]));
    }
}
