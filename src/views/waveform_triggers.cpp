// The trigger grid rules.
#include "views/waveform_triggers.h"

#include "platform/little_endian.h"
#include "views/waveform_scaling.h"

#include <cmath>

const std::array<const char*, 3> TriggerRowNames = {"Over", "Under", "Transients"};

namespace {
// The unit of an input that the record lacks: what a channel holding it would show.
std::string InputUnit(RecorderInput input, int auxSign)
{
    // An Aux input's unit follows the record's aux sign (positive gives "A"); every other input
    // alternates by its enumerator value, even giving "V" and odd "A", so input 0 is "V" and input
    // 1 is "A".
    if (input == RecorderInput::Aux) return auxSign > 0 ? "A" : "V";
    return static_cast<int>(input) % 2 == 0 ? "V" : "A";
}

// Builds one grid cell. When the record has no channel for the entry's input, the colour stays
// white and the cell is not hatched; the hint still names the input by its own name and unit.
TTriggerCell Cell(const TSamplesRecord& record, const TTriggerEntry& entry, int row, const TTraceSettings& settings,
                  const TTraceChannels& channels)
{
    const auto input = static_cast<RecorderInput>(entry.Channel);
    const TChannelSetKey key = record.Key();
    const auto channel = ChannelOfInput(key.ChannelSet, input);
    TTriggerCell cell;
    if (channel) {
        bool anyTrace = false;
        bool shown = false;
        // The loop stops at the first chosen trace on this channel, so that trace's colour wins
        // over any later one.
        for (std::size_t k = 0; k < kTraceCount && !shown; ++k) {
            if (settings.Entries[k].Item == 0) continue;
            anyTrace = true;
            if (channels[k] != *channel) continue;
            cell.Colour = settings.Entries[k].Colour;
            shown = true;
        }
        if (!anyTrace) cell.Hatched = true;
        else if (!shown) cell.Colour = kTriggerCellGrey;
    }
    // Only the three named rows get a hint; a cell in the fourth row keeps an empty one.
    if (row < static_cast<int>(TriggerRowNames.size())) {
        const std::string name = channel ? ChannelName(key, *channel) : InputName(input, key.AuxSign);
        const std::string unit = channel ? ChannelUnit(key, *channel) : InputUnit(input, key.AuxSign);
        // The trigger threshold is read as a 32-bit float from the first bytes of the entry's
        // value field.
        const double value = FieldView(entry.Value1).F32(0);
        cell.Hint = std::string(TriggerRowNames[static_cast<std::size_t>(row)]) + " on " + name + " at " +
                    FormatChannelValue(value, unit);
    }
    return cell;
}

// Relative luminance of a 0x00BBGGRR colour whose channels are multiplied by `factor`.
double Luminance(std::uint32_t colour, double factor)
{
    // Channels are scaled by the factor before the sRGB linearisation, so a darkened colour is
    // measured as it would print.
    const auto linear = [factor](std::uint32_t channel) {
        const double c = static_cast<double>(channel & 0xFF) / 255 * factor;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour) + 0.7152 * linear(colour >> 8) + 0.0722 * linear(colour >> 16);
}

// White's contrast to a colour: (1 + 0.05) / (L + 0.05). Small print wants 7 to 1: at 4.5,
// enough on a screen, a grey note still prints light.
double ContrastToWhite(double luminance) { return 1.05 / (luminance + 0.05); }
constexpr double kReadableContrast = 7;
}  // namespace

int TriggerRow(std::uint8_t triggerType)
{
    switch (triggerType) {
    case 1: return 0;
    case 2:
    case 14: return 1;
    case 3:
    case 8: return 2;
    case 4: return 3;
    default: return -1;
    }
}

TTriggerGrid FillTriggerGrid(const TSamplesRecord& record, const TTraceSettings& settings, const TTraceChannels& channels)
{
    // Every row starts with no filled cells; at most three entries are read, fewer than the seven
    // cells a row holds, so the post-increment cannot run past a row.
    TTriggerGrid grid{};
    for (int i = 0; i < kTriggerEntriesShown; ++i) {
        const TTriggerEntry& entry = record.Triggers[static_cast<std::size_t>(i)];
        const int row = TriggerRow(entry.TriggerType);
        // Unknown trigger types and channel bytes beyond the recorder inputs are skipped without
        // taking a cell.
        if (row < 0 || entry.Channel >= kRecorderInputCount) continue;
        TGridInfo& info = grid[static_cast<std::size_t>(row)];
        info.Cells[static_cast<std::size_t>(info.Filled++)] = Cell(record, entry, row, settings, channels);
    }
    return grid;
}

std::uint32_t PrintedTriggerColour(std::uint32_t colour)
{
    if (ContrastToWhite(Luminance(colour, 1)) >= kReadableContrast) return colour;
    // The largest factor, to a 1/1024, whose darkened colour reads.
    double dark = 0, light = 1;
    for (int i = 0; i < 10; ++i) {
        const double middle = (dark + light) / 2;
        (ContrastToWhite(Luminance(colour, middle)) >= kReadableContrast ? dark : light) = middle;
    }
    std::uint32_t printed = 0;
    // Each channel is multiplied by the same factor and rounded down, so the hue is kept and the
    // result is no lighter than the tested factor.
    for (int shift : {0, 8, 16})
        printed |= static_cast<std::uint32_t>(std::floor(static_cast<double>((colour >> shift) & 0xFF) * dark)) << shift;
    return printed;
}

std::vector<TTriggerLabel> TriggerLabels(const TTriggerGrid& grid)
{
    std::vector<TTriggerLabel> labels;
    // Only rows 0 to 2 are walked, so fourth-row cells never yield a label, and at most three
    // labels are returned in all.
    for (std::size_t r = 0; r < TriggerRowNames.size(); ++r)
        for (int c = 0; c < grid[r].Filled && labels.size() < kTriggerEntriesShown; ++c) {
            const TTriggerCell& cell = grid[r].Cells[static_cast<std::size_t>(c)];
            // A white cell (an input the record lacks) is labelled in black, on the white panel.
            labels.push_back({cell.Hint, cell.Colour == kTriggerCellWhite ? 0u : cell.Colour});
        }
    return labels;
}
