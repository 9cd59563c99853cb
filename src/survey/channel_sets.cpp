// The channel-set tables.
#include "survey/channel_sets.h"

#include "survey/text_tables.h"

namespace {
using I = RecorderInput;

// Only the first Count inputs are meaningful. The unused places of Inputs are value-initialised to
// the enum's first value and are never read past Count.
struct TChannelSetRow {
    int Count;
    std::array<RecorderInput, kMaxRecordChannels> Inputs;
};

// The record channels of each set, in the order of their sample blocks.
constexpr std::array<TChannelSetRow, kChannelSetCount> kChannelSets = {{
    {6, {I::L1Voltage, I::L1Current, I::L2Voltage, I::L2Current, I::L3Voltage, I::L3Current}},
    {2, {I::L1Voltage, I::L1Current}},
    {3, {I::L1Voltage, I::L2Voltage, I::L3Voltage}},
    {3, {I::L1Current, I::L2Current, I::L3Current}},
    {7, {I::L1Voltage, I::L1Current, I::L2Voltage, I::L2Current, I::L3Voltage, I::L3Current, I::Aux}},
    {4, {I::L1Voltage, I::L2Voltage, I::L3Voltage, I::Aux}},
    {4, {I::L1Current, I::L2Current, I::L3Current, I::Aux}},
    {1, {I::L1Voltage}},
}};

enum class ChannelKind { Voltage, Current, Aux };

ChannelKind KindOf(RecorderInput input)
{
    if (input == I::Aux) return ChannelKind::Aux;
    // Aux is tested first because its value, 6, is even. The phase inputs alternate: even values
    // are voltages (0, 2, 4) and odd values are currents.
    return static_cast<int>(input) % 2 == 0 ? ChannelKind::Voltage : ChannelKind::Current;
}

// Halving the enum value gives the phase: L2Current (3) gives 1 and L3Voltage (4) gives 2. Aux
// gets 0.
int PhaseOf(RecorderInput input) { return input == I::Aux ? 0 : static_cast<int>(input) / 2; }

bool SetHolds(std::uint8_t channelSet, ChannelKind kind)
{
    // For a set outside the tables, ChannelCount is 0, so the table is never indexed and the
    // answer is false.
    for (int c = 0; c < ChannelCount(channelSet); ++c)
        if (KindOf(kChannelSets[channelSet].Inputs[static_cast<std::size_t>(c)]) == kind) return true;
    return false;
}

// The item of a kind: its place among the kinds the set holds, after "none".
int ItemOf(std::uint8_t channelSet, ChannelKind kind)
{
    // Counts the held kinds in the fixed order Voltage, Current, Aux, up to the asked kind. In set
    // 3 (currents only), Current is item 1. In set 4, Voltage is 1, Current 2 and Aux 3. An asked
    // kind the set lacks gives the count of held kinds before it, e.g. Voltage in set 3 gives 0.
    int item = 0;
    for (ChannelKind k : {ChannelKind::Voltage, ChannelKind::Current, ChannelKind::Aux}) {
        if (SetHolds(channelSet, k)) ++item;
        if (k == kind) return item;
    }
    return 0;
}

// Second-harmonic records of the voltage sets (2, three voltages; 7, one) name their voltages
// "2d Harmonic"; those of set 2 alone hold percentages. Every other set's channels keep their
// names and units in any content.
bool HarmonicNames(const TChannelSetKey& key) { return key.Content == 2 && (key.ChannelSet == 2 || key.ChannelSet == 7); }

bool HarmonicPercent(const TChannelSetKey& key, RecorderInput input)
{
    // Only the voltages of set 2 become percentages. Set 7's voltage keeps "V" even though its
    // trace name changes.
    return key.Content == 2 && key.ChannelSet == 2 && KindOf(input) == ChannelKind::Voltage;
}
}  // namespace

bool IsChannelSet(std::uint8_t channelSet) { return channelSet < kChannelSetCount; }

// Every lookup below bounds its table index through this count.
int ChannelCount(std::uint8_t channelSet) { return IsChannelSet(channelSet) ? kChannelSets[channelSet].Count : 0; }

std::optional<RecorderInput> ChannelInput(std::uint8_t channelSet, int channel)
{
    // A bad set has count 0, so this one test rejects both a bad set and a bad channel.
    if (channel < 0 || channel >= ChannelCount(channelSet)) return std::nullopt;
    return kChannelSets[channelSet].Inputs[static_cast<std::size_t>(channel)];
}

std::optional<int> ChannelOfInput(std::uint8_t channelSet, RecorderInput input)
{
    for (int c = 0; c < ChannelCount(channelSet); ++c)
        if (kChannelSets[channelSet].Inputs[static_cast<std::size_t>(c)] == input) return c;
    return std::nullopt;
}

std::optional<int> ChannelScaleIndex(std::uint8_t channelSet, int channel)
{
    // The head's scales are in input order.
    auto input = ChannelInput(channelSet, channel);
    // The scale index is the input's enum value: set 5, channel 3 is Aux, which gives scale 6.
    return input ? std::optional(static_cast<int>(*input)) : std::nullopt;
}

std::string AuxChannelName(int auxSign) { return auxSign > 0 ? "Aux Current" : "Aux Voltage"; }

std::vector<std::string> ChannelSetTraceNames(const TChannelSetKey& key)
{
    // "none" comes first so that the item numbers from ItemOf, starting at 1, index this vector
    // directly.
    std::vector<std::string> names{"none"};
    if (!IsChannelSet(key.ChannelSet)) return names;
    // The names are pushed in ItemOf's order (Voltage, Current, Aux), which keeps names and items
    // matched.
    if (SetHolds(key.ChannelSet, ChannelKind::Voltage)) names.push_back(HarmonicNames(key) ? "2d Harmonic" : "Voltage");
    if (SetHolds(key.ChannelSet, ChannelKind::Current)) names.push_back("Current");
    if (SetHolds(key.ChannelSet, ChannelKind::Aux)) names.push_back(AuxChannelName(key.AuxSign));
    return names;
}

TChannelTrace ChannelSetTrace(std::uint8_t channelSet, int channel)
{
    auto input = ChannelInput(channelSet, channel);
    if (!input) return {};
    // Set 0, channel 3 is L2Current: Current is the second kind held, so the trace is item 2,
    // phase 1.
    return {ItemOf(channelSet, KindOf(*input)), PhaseOf(*input)};
}

std::optional<int> ChannelOfTrace(std::uint8_t channelSet, const TChannelTrace& trace)
{
    // Every real channel has an item of at least 1, because its own kind is held, so a trace with
    // item 0 finds no channel.
    for (int c = 0; c < ChannelCount(channelSet); ++c)
        if (ChannelSetTrace(channelSet, c) == trace) return c;
    return std::nullopt;
}

int AuxTraceItem(std::uint8_t channelSet)
{
    return SetHolds(channelSet, ChannelKind::Aux) ? ItemOf(channelSet, ChannelKind::Aux) : 0;
}

std::string ChannelUnit(const TChannelSetKey& key, int channel)
{
    auto input = ChannelInput(key.ChannelSet, channel);
    if (!input) return "";
    // The percent case is tested before the kind, since it overrides "V".
    if (HarmonicPercent(key, *input)) return "%";
    switch (KindOf(*input)) {
    case ChannelKind::Voltage: return "V";
    case ChannelKind::Current: return "A";
    case ChannelKind::Aux: return key.AuxSign > 0 ? "A" : "V";
    }
    // Reached only by an enum value outside the three kinds.
    return "";
}

std::string InputName(RecorderInput input, int auxSign)
{
    // The six phase entries follow the enum order and are indexed by its value. Aux is answered
    // before indexing, since it has no entry.
    static constexpr std::array<const char*, kRecorderInputCount - 1> kPhaseInputs = {"L1V", "L1I", "L2V",
                                                                                       "L2I", "L3V", "L3I"};
    if (input == I::Aux) return auxSign > 0 ? "AuxI" : "AuxV";
    return kPhaseInputs[static_cast<std::size_t>(input)];
}

std::string ChannelName(const TChannelSetKey& key, int channel)
{
    auto input = ChannelInput(key.ChannelSet, channel);
    if (!input) return "";
    if (HarmonicPercent(key, *input))
        return "% 2d Harm." + std::string(PhaseNames[static_cast<std::size_t>(PhaseOf(*input) + 1)]);
    return InputName(*input, key.AuxSign);
}

std::string ChannelTitle(const TChannelSetKey& key, int channel)
{
    auto input = ChannelInput(key.ChannelSet, channel);
    if (!input) return "";
    // The auxiliary channel's title is its name alone, with no phase before it.
    if (KindOf(*input) == ChannelKind::Aux) return AuxChannelName(key.AuxSign);
    const std::vector<std::string> names = ChannelSetTraceNames(key);
    const TChannelTrace trace = ChannelSetTrace(key.ChannelSet, channel);
    // The item is looked up in names built from the same key, so it is always in range. For
    // example, set 7 with content 2, channel 0 gives names {"none", "2d Harmonic"} and item 1.
    return std::string(PhaseNames[static_cast<std::size_t>(trace.Phase + 1)]) + " " +
           names[static_cast<std::size_t>(trace.Item)];
}
