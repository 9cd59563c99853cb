// The setup print's values and the template's filling.
#include "setup/setup_print.h"

#include "platform/file_io.h"
#include "setup/setup_rules.h"
#include "setup/setup_texts.h"
#include "survey/text_tables.h"

namespace {
// Lines of the template: the first of each run of values.
constexpr int kPathLine = 3, kTitleLine = 4, kNominalLine = 7, kWiringLine = 8;
constexpr int kVoltagePeriodLine = 14, kVoltageSwitchLine = 19, kSamplesLine = 27;
constexpr int kFrequencyPeriodLine = 30, kFrequencySwitchLine = 34;
constexpr int kUnbalancePeriodLine = 43, kUnbalanceSwitchLine = 46;
constexpr int kHarmonicPeriodLine = 55, kHarmonicLimitLine = 57, kHarmonicGlobalLine = 83, kHarmonicSwitchLine = 85;
constexpr int kCurrentPeriodLine = 137, kCurrentLimitLine = 139, kCurrentGlobalLine = 166, kCurrentSwitchLine = 168;
constexpr int kFlickerPeriodLine = 196, kFlickerSwitchLine = 200;
constexpr int kPowerPeriodLine = 207, kPowerSwitchLine = 214;
constexpr int kStartLine = 225;

FormatValue Text(std::string_view text) { return std::string(text); }
FormatValue Number(float value) { return static_cast<double>(value); }
FormatValue YesNo(bool set) { return Text(YesNoNames[set ? 1 : 0]); }
// Bit 0 is the word's lowest bit: for word 5 (binary 101), bits 0 and 2 give "Yes" and bit 1 gives
// "No".
FormatValue Switch(std::uint16_t word, int bit) { return YesNo((word >> bit) & 1u); }
FormatValue Period(std::int16_t index) { return ChoiceText(ObservationPeriodNames, index); }

class Lines {
public:
    // Entries keep the order they are added in, and FillSetupTemplate fills them in that order.
    void Add(int line, std::vector<FormatValue> values) { lines_.push_back({line, std::move(values)}); }
    // One line per switch bit, from `line` on.
    void AddSwitches(int line, std::uint16_t word, int bits)
    {
        for (int bit = 0; bit < bits; ++bit) Add(line + bit, {Switch(word, bit)});
    }
    // One line per harmonic index but the fundamental, from `line` on.
    template <typename Values>
    void AddHarmonics(int line, int count, int fundamental, Values values)
    {
        for (int index = 0; index < count; ++index)
            if (index != fundamental) Add(line++, values(static_cast<std::size_t>(index)));
    }
    // Moves the entries out, so a second call would return what is left in the moved-from vector
    // rather than the entries.
    std::vector<TTemplateLine> Take() { return std::move(lines_); }

private:
    std::vector<TTemplateLine> lines_;
};

// The date and time texts of a recorder stamp; both empty without a date.
std::vector<FormatValue> StampTexts(const TPackedDate& date, const TPackedTimeEx& time)
{
    const std::optional<TDateTime> stamp = RecorderStamp(date, time);
    // Two empty texts rather than none, so the line's pattern still gets its two values.
    if (!stamp) return {Text(""), Text("")};
    return {FormatShortDate(*stamp), FormatLongTime(*stamp)};
}
}  // namespace

std::vector<TTemplateLine> SetupPrintValues(const TSetupRecord& s, const TSetupPrintInputs& inputs)
{
    Lines lines;
    lines.Add(kPathLine, {inputs.Path});
    lines.Add(kTitleLine, {inputs.Title});
    lines.Add(kNominalLine, {Number(s.VNom)});
    lines.Add(kWiringLine, {ChoiceText(WiringNames, s.Wiring)});
    lines.Add(kWiringLine + 1, {ChoiceText(PrinterNames, s.Printer)});
    lines.Add(kWiringLine + 2, {ChoiceText(MeterModeNames, s.MeterMode)});
    lines.Add(kWiringLine + 3, {ChoiceText(NominalFrequencyNames, s.Frequency)});

    lines.Add(kVoltagePeriodLine, {Period(s.VPeriod)});
    lines.Add(kVoltagePeriodLine + 1, {Number(s.VLow)});
    lines.Add(kVoltagePeriodLine + 2, {Number(s.VHigh)});
    lines.Add(kVoltagePeriodLine + 3, {Number(s.VDelta)});
    lines.AddSwitches(kVoltageSwitchLine, s.VFlags, 8);
    // The samples choice comes from the editor's inputs, not from the record.
    lines.Add(kSamplesLine, {ChoiceText(VoltageSamplesNames, inputs.SamplesChoice)});

    lines.Add(kFrequencyPeriodLine, {Period(s.HzPeriod)});
    lines.Add(kFrequencyPeriodLine + 1, {Number(s.HzLow)});
    lines.Add(kFrequencyPeriodLine + 2, {Number(s.HzHigh)});
    lines.AddSwitches(kFrequencySwitchLine, s.HzFlags, 7);

    lines.Add(kUnbalancePeriodLine, {Period(s.UnbPeriod)});
    lines.Add(kUnbalancePeriodLine + 1, {Number(s.UnbHigh)});
    lines.AddSwitches(kUnbalanceSwitchLine, s.UnbFlags, 7);

    lines.Add(kHarmonicPeriodLine, {Period(s.HPeriod)});
    lines.Add(kHarmonicPeriodLine + 1, {ChoiceText(EstimationModeNames, s.HMode)});
    lines.AddHarmonics(kHarmonicLimitLine, kVoltageHarmonicLimits, kVoltageFundamental,
                       [&](std::size_t i) { return std::vector<FormatValue>{Number(s.HHigh[i])}; });
    lines.Add(kHarmonicGlobalLine, {YesNo(s.HGlobal != 0)});
    // Each voltage harmonic switch line takes seven values, bits 0 to 6 of that harmonic's word,
    // so its pattern must hold seven places.
    lines.AddHarmonics(kHarmonicSwitchLine, kVoltageHarmonicSwitches, kVoltageFundamental, [&](std::size_t i) {
        std::vector<FormatValue> values;
        for (int bit = 0; bit < 7; ++bit) values.push_back(Switch(s.HFlags[i], bit));
        return values;
    });

    lines.Add(kCurrentPeriodLine, {Period(s.HiPeriod)});
    lines.Add(kCurrentPeriodLine + 1, {Number(s.HiThreshold)});
    lines.AddHarmonics(kCurrentLimitLine, kCurrentHarmonicEntries, kCurrentFundamental,
                       [&](std::size_t i) { return std::vector<FormatValue>{Number(s.HiHigh[i])}; });
    lines.Add(kCurrentGlobalLine, {YesNo(s.HiGlobal != 0)});
    // A current harmonic switch line takes only bits 0 to 2 of its word.
    lines.AddHarmonics(kCurrentSwitchLine, kCurrentHarmonicEntries, kCurrentFundamental, [&](std::size_t i) {
        return std::vector<FormatValue>{Switch(s.HiFlags[i], 0), Switch(s.HiFlags[i], 1), Switch(s.HiFlags[i], 2)};
    });

    lines.Add(kFlickerPeriodLine, {Period(s.FlkPeriod)});
    lines.Add(kFlickerPeriodLine + 1, {Number(s.FlkHigh)});
    // Passed as a whole number, not through Number, so the Plt window prints without decimals.
    lines.Add(kFlickerPeriodLine + 2, {std::int64_t{s.FlkPlt}});
    lines.AddSwitches(kFlickerSwitchLine, s.FlkFlags, 5);

    lines.Add(kPowerPeriodLine, {Period(s.WPeriod)});
    for (int k = 0; k < kPowerLimits; ++k) lines.Add(kPowerPeriodLine + 1 + k, {Number(s.WHigh[static_cast<std::size_t>(k)])});
    lines.Add(kPowerPeriodLine + 5, {ChoiceText(CurrentWiringNames, s.WCurrent)});
    lines.AddSwitches(kPowerSwitchLine, s.WFlags, 9);

    lines.Add(kStartLine, StampTexts(s.StartDate, s.StartTime));
    lines.Add(kStartLine + 1, StampTexts(s.StopDate, s.StopTime));
    return lines.Take();
}

// The lines are taken by value, filled in place and returned. The first entry that fails stops the
// fill, and the reason is written only when `error` is given.
std::optional<std::vector<std::string>> FillSetupTemplate(std::vector<std::string> lines, const TSetupRecord& setup,
                                                          const TSetupPrintInputs& inputs, std::string* error)
{
    for (const TTemplateLine& entry : SetupPrintValues(setup, inputs)) {
        const std::size_t at = static_cast<std::size_t>(entry.Line);
        // The check runs per entry, so the reason names the first line the template lacks.
        if (at >= lines.size()) {
            if (error) *error = "The print template ends before its line " + std::to_string(entry.Line) + ".";
            return std::nullopt;
        }
        std::string reason;
        std::optional<std::string> filled = FormatPattern(lines[at], entry.Values, &reason);
        if (!filled) {
            if (error) *error = "The print template's line " + std::to_string(entry.Line) + " does not fit its values: " + reason + ".";
            return std::nullopt;
        }
        // The filled text replaces the pattern line, so each line is filled once per call.
        lines[at] = std::move(*filled);
    }
    return lines;
}

namespace {
// Lines break at each LF. An empty line in the middle stays as an empty string, which keeps the
// template's line numbers.
std::vector<std::string> SplitTemplateLines(std::span<const std::uint8_t> bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::uint8_t b : bytes) {
        if (b == '\n') {
            // Only a CR directly before the LF is dropped, so "a\r\nb" gives "a" and "b".
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += static_cast<char>(b);
        }
    }
    // Text after the last LF counts as a line, but an empty tail does not: "a\n" gives just "a".
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}
}  // namespace

std::optional<std::vector<std::string>> ReadTemplateLines(const std::string& path)
{
    // A template is a page of text; anything larger is not one.
    constexpr std::uint64_t kMaxTemplateBytes = 1 << 20;
    // The read is capped at 1 MiB, and a file that cannot be read gives nothing.
    const std::optional<Bytes> bytes = ReadWholeFile(path, kMaxTemplateBytes);
    if (!bytes) return std::nullopt;
    return SplitTemplateLines(*bytes);
}

// The built-in bytes are split the same way as a file's, so both templates count their lines
// alike.
std::vector<std::string> BuiltInSetupTemplateLines() { return SplitTemplateLines(BuiltInSetupTemplateBytes()); }
