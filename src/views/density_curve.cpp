// Density and CPF blocks.
#include "views/density_curve.h"

#include "platform/little_endian.h"
#include "survey/text_tables.h"

#include <algorithm>
#include <cmath>

// Reads 4 + 4 × classCount bytes: an unsigned sample total, then one signed count per class, so
// 100 classes take 404 bytes. It gives nothing for a negative position, a class count of 0 or
// less, a failed read or a failed field.
std::optional<TDensityBlock> ReadDensityBlock(TDataFile& F, std::int64_t position, int classCount)
{
    if (position < 0 || classCount <= 0) return std::nullopt;
    Bytes bytes;
    const std::size_t size = 4 + 4 * static_cast<std::size_t>(classCount);
    if (!F.ReadAt(static_cast<std::uint64_t>(position), size, bytes)) return std::nullopt;
    FieldView fields(bytes);
    TDensityBlock block;
    block.Total = fields.U32(0);
    block.Counts.resize(static_cast<std::size_t>(classCount));
    for (std::size_t k = 0; k < block.Counts.size(); ++k) block.Counts[k] = fields.I32(4 + 4 * k);
    if (!fields.Ok()) return std::nullopt;
    return block;
}

// Reads 4 × count bytes, one float per CPF value.
std::optional<std::vector<float>> ReadCpfBlock(TDataFile& F, std::int64_t position, int count)
{
    if (position < 0 || count <= 0) return std::nullopt;
    Bytes bytes;
    const std::size_t size = 4 * static_cast<std::size_t>(count);
    if (!F.ReadAt(static_cast<std::uint64_t>(position), size, bytes)) return std::nullopt;
    FieldView fields(bytes);
    std::vector<float> values(static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < values.size(); ++k) values[k] = fields.F32(4 * k);
    if (!fields.Ok()) return std::nullopt;
    return values;
}

// Width 0.2 gives 25 classes and 0.1 gives 50; width 20 rounds 0.25 to 0, which the max turns into
// 1.
int TCurveRange::Step() const
{
    // 5 / 0.2 is 24.99... in single precision; the step is a whole number of classes.
    return std::max(1, static_cast<int>(std::lround(5.0 / ClassWidth)));
}

void TCurveRange::ExpandLeft()
{
    // The step is capped so FirstClass never goes below 1: FirstClass 11 with Step 25 moves by 10,
    // to class 1.
    const int step = std::min(Step(), FirstClass - 1);
    FirstClass -= step;
    ViewCount += step;
}

void TCurveRange::CompressLeft()
{
    // Narrowing needs more shown classes than one step, so at least one class remains.
    if (!CanCompress()) return;
    FirstClass += Step();
    ViewCount -= Step();
}

void TCurveRange::CompressRight()
{
    if (CanCompress()) ViewCount -= Step();
}

void TCurveRange::ExpandRight()
{
    // Capped at the classes left from FirstClass to the end of the block.
    ViewCount = std::min(ViewCount + Step(), ClassCount - FirstClass + 1);
}

TCurveRange FullCurveRange(int classCount, double firstValue, double classWidth)
{
    TCurveRange r;
    r.ClassCount = classCount;
    r.ViewCount = classCount;
    r.FirstValue = firstValue;
    r.ClassWidth = classWidth;
    return r;
}

// Each point sits at its class's left edge, with count × 100 / total as its share: with first
// value -15, width 0.2 and 30 of 200 samples, class 2 plots (-14.8, 15).
TCurvePoints DensityPoints(const TDensityBlock& block, const TCurveRange& range)
{
    TCurvePoints curve;
    const int first = std::max(1, range.FirstClass);
    const int last = std::min<int>(range.FirstClass + range.ViewCount - 1, static_cast<int>(block.Counts.size()));
    curve.FromX = range.FirstValue + (first - 1) * range.ClassWidth;
    curve.ToX = range.FirstValue + last * range.ClassWidth;
    // The span is still set when the total is 0, so the axes stay defined.
    if (block.Total == 0) return curve;
    bool any = false;
    for (int k = first; k <= last; ++k) {
        const std::int32_t count = block.Counts[static_cast<std::size_t>(k - 1)];
        if (count < 0) {
            ++curve.LeftOut;
            continue;
        }
        if (count > 0) any = true;
        curve.Points.push_back({range.FirstValue + (k - 1) * range.ClassWidth, count * 100.0 / block.Total});
    }
    if (!any) {
        curve.Points.clear();
        return curve;
    }
    // Closes the area at the right edge of the last shown class.
    curve.Points.push_back({curve.ToX, 0});
    return curve;
}

namespace {
// 1, 2 or 5 times a power of ten, at least `rough`.
double RoundTickStep(double rough)
{
    // 3.3 gives 5; 0.07 passes 0.01, 0.02 and 0.05 and ends at 0.1.
    if (rough <= 0) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= rough) return m * power;
    return 10 * power;
}

// The step's multiple next to `value` when `value` misses it only by rounding, else `value`.
double NearTick(double value, double step)
{
    const double tick = std::round(value / step) * step;
    // -4.99999985 with step 1 lies 1.5e-7 from -5, within 1e-5, so it becomes -5.
    return std::fabs(value - tick) <= 1e-5 * step ? tick : value;
}
}  // namespace

TCurveAxis DensityCurveAxis(double from, double to)
{
    // About six ticks across the span: -15 to 5 gives a rough step of 3.33, rounded to 5.
    const double step = RoundTickStep((to - from) / 6);
    // Only an end inside its tick loses the label; one just outside keeps it and stays as it is.
    return {std::min(from, NearTick(from, step)), std::max(to, NearTick(to, step)), step};
}

namespace {
// The bottom axis's place of CPF value i (from 0): 0.01 to about 6400 over 1024 values.
double CpfClassX(int i) { return std::pow(10.0, i / 176.191576 - 2); }
}  // namespace

TCurvePoints CpfPoints(const std::vector<float>& values, const TCurveRange& range)
{
    TCurvePoints curve;
    // `first` is 0-based here, while FirstClass counts from 1.
    const int first = std::max(1, range.FirstClass) - 1;
    const int last = std::min<int>(range.FirstClass + range.ViewCount - 1, static_cast<int>(values.size()));
    curve.FromX = CpfClassX(first);
    // The right end is the last shown value's place; value 0 sits at 0.01.
    curve.ToX = CpfClassX(std::max(first, last - 1));
    bool any = false;
    for (int i = first; i < last; ++i) {
        const float v = values[static_cast<std::size_t>(i)];
        if (!std::isfinite(v) || v < 0) {
            ++curve.LeftOut;
            continue;
        }
        if (v > 0) any = true;
        curve.Points.push_back({CpfClassX(i), v});
    }
    // Values that are all zero give no points, the same as no data.
    if (!any) curve.Points.clear();
    return curve;
}

std::string LeftOutClassesMessage(int measure, bool cpf)
{
    return std::string(MeasureName(measure)) +
           (cpf ? " survey holds CPF values that are not numbers or lie below 0: they are left out of the curve."
                : " survey holds density class counts below 0: they are left out of the curve.");
}
