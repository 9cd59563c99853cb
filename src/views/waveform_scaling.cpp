// The waveform view's scaling rules.
#include "views/waveform_scaling.h"

#include "survey/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr std::array<double, 8> kAxisSteps = {1, 5, 50, 500, 1000, 10000, 100000, 1000000};

TValueRange Widened(TValueRange r, const TValueRange& by)
{
    return {std::min(r.Min, by.Min), std::max(r.Max, by.Max)};
}

bool IsZero(const TValueRange& r) { return r.Min == 0 && r.Max == 0; }

// The decimals a 1-2-5 step needs.
int StepDecimals(double step) { return std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9))); }

// The 1-2-5 step after `step`: 1 -> 2 -> 5 -> 10.
double NextStep(double step)
{
    const double magnitude = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double norm = std::round(step / magnitude);
    return (norm < 2 ? 2 : norm < 5 ? 5 : 10) * magnitude;
}

// At most `decimals` places, without trailing zeros: "1", "0.5", "-1.25".
std::string ShortestDecimal(double value, int decimals)
{
    std::string text = FormatFixed(value, decimals);
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// Labels at the multiples of `step` from low to high (in the shown unit), at most `most` + 1:
// the bound ends a walk whose count no longer grows (ranges far from 0 in doubles).
std::vector<TAxisLabel> LabelsAtStep(double low, double high, double divisor, double step, int most)
{
    std::vector<TAxisLabel> labels;
    const int decimals = StepDecimals(step);
    const double first = std::ceil(low / step - 1e-9);
    for (int n = 0; n <= most; ++n) {
        const double shown = (first + n) * step;
        if (shown > high + step * 1e-9) break;
        // -0 would show as "-0".
        const double value = shown == 0 ? 0.0 : shown;
        labels.push_back({value * divisor, ShortestDecimal(value, decimals)});
    }
    return labels;
}

// Each label apart from its neighbours, and within its share of the axis with the chart's
// padding (4 pixels each side, and a pixel for rounding each side).
bool LabelsFit(const std::vector<TAxisLabel>& labels, double stepPerSpan, const TAxisRoom& room)
{
    constexpr double kApart = 4, kPadding = 10;
    const double spacing = room.PlotLength * stepPerSpan;
    const double share = std::max(room.AxisLength, room.PlotLength) / static_cast<double>(labels.size() + 1);
    return std::all_of(labels.begin(), labels.end(), [&](const TAxisLabel& l) {
        const double extent = room.Extent(l.Text);
        return extent + kApart <= spacing && extent + kPadding <= share;
    });
}
}  // namespace

double RoundAxisLimit(double v, AxisLimitMode mode)
{
    if (v == 0 || !std::isfinite(v)) return v;
    const bool upper = mode == AxisLimitMode::Upper;
    // The margin widens the range outward: it enlarges a positive upper and a negative lower limit.
    const bool enlarged = (v > 0) == upper;
    const double m = std::fabs(v) * (enlarged ? 1.05 : 0.95);
    const double decade = std::floor(std::log10(m));
    const std::size_t k = decade < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(decade), kAxisSteps.size() - 1);
    const double step = kAxisSteps[k];
    const double q = m / step;
    double steps = std::round(q);
    // A magnitude within rounding noise of a multiple is that multiple.
    if (std::fabs(q - steps) > 1e-9 * std::max(1.0, q)) steps = enlarged ? std::ceil(q) : std::floor(q);
    const double rounded = steps * step;
    return v > 0 ? rounded : -rounded;
}

TValueRange ScanSampleRange(std::span<const double> values)
{
    TValueRange r;
    bool any = false;
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        r = any ? Widened(r, {v, v}) : TValueRange{v, v};
        any = true;
    }
    r = {RoundAxisLimit(r.Min, AxisLimitMode::Lower), RoundAxisLimit(r.Max, AxisLimitMode::Upper)};
    if (r.Min == r.Max) r = {r.Min - 5, r.Max + 5};
    return r;
}

WaveformAxis ChannelAxis(const TChannelSetKey& key, int channel)
{
    return ChannelUnit(key, channel) == "A" ? WaveformAxis::Right : WaveformAxis::Left;
}

TWaveformAxes WaveformAxes(const TChannelSetKey& key, const TSamplesRecordHead& head, const TTraceSettings& settings,
                           const TTraceChannels& channels, std::span<const TValueRange> traceRanges)
{
    TWaveformAxes axes;
    TValueRange left, right;
    for (std::size_t k = 0; k < kTraceCount && k < traceRanges.size(); ++k) {
        if (settings.Entries[k].Item == 0 || channels[k] == kNoRecordChannel) continue;
        if (ChannelAxis(key, channels[k]) == WaveformAxis::Right) right = Widened(right, traceRanges[k]);
        else left = Widened(left, traceRanges[k]);
    }
    if (!settings.Axis1Auto) left = {settings.Axis1Min, settings.Axis1Max};
    if (!IsZero(left)) axes.Left = left;
    if (!IsZero(right)) axes.Right = right;
    const bool levels = head.Content == 1 || head.Content == 2;
    axes.Bottom = {-head.PreTrigger * 10.0, (head.PostTrigger - (levels ? 1 : 0)) * 10.0};
    const bool harmonic = head.Content == 2;
    axes.LeftTitle = harmonic ? " % " : "Volt";
    axes.RightTitle = harmonic ? " " : "Ampere";
    return axes;
}

TAxisUnit VoltAxisUnit(const TValueRange& range)
{
    const double m = std::max(std::fabs(range.Min), std::fabs(range.Max));
    if (m < 1000) return {1, "Volt"};
    if (m < 1000000) return {1000, "kVolt"};
    return {1000000, "MVolt"};
}

std::vector<TAxisLabel> AxisLabels(const TValueRange& range, double divisor, int wanted, const TAxisRoom& room)
{
    const double span = (range.Max - range.Min) / divisor;
    if (!(span > 0) || !std::isfinite(span) || wanted < 1 || divisor <= 0) return {};
    const double low = range.Min / divisor, high = range.Max / divisor;
    const double raw = span / wanted;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / magnitude;
    double step = (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10) * magnitude;
    if (divisor == 1 && step < 1 && std::floor(high) - std::ceil(low) >= 1) step = 1;
    // The first step gives at most about 2.5 x wanted labels.
    const int most = 3 * wanted;
    std::vector<TAxisLabel> labels = LabelsAtStep(low, high, divisor, step, most);
    const bool measured = room.PlotLength > 0 && room.Extent;
    while (measured && labels.size() > 1 && !LabelsFit(labels, step / span, room)) {
        step = NextStep(step);
        std::vector<TAxisLabel> fewer = LabelsAtStep(low, high, divisor, step, most);
        // From 2 to 5 the range may hold no multiple at all; the labels before stand then.
        if (fewer.empty()) break;
        labels = std::move(fewer);
    }
    return labels;
}

std::string FormatChannelValue(double value, std::string_view unit)
{
    static constexpr std::array<const char*, 4> kValuePrefixes = {"", "k", "M", "G"};
    std::size_t prefix = 0;
    while (std::isfinite(value) && std::fabs(value) > 1000 && prefix + 1 < kValuePrefixes.size()) {
        value /= 1000;
        ++prefix;
    }
    if (std::fabs(value) < 0.001) value = 0;
    std::string text = FormatFixed(value, 2);
    if (!unit.empty()) text += " ";
    return text + kValuePrefixes[prefix] + std::string(unit);
}
