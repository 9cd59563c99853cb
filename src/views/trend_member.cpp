// The rows of the trend-view family, one per member, each naming only what sets it apart from
// the defaults of a row.
#include "views/trend_member.h"

#include "survey/data_layout.h"
#include "survey/records.h"
#include "views/harmonic_layout.h"

#include <array>

namespace {
// A left axis of a one-axis member: its default range, shown, under one title.
std::array<TTrendAxisRow, 2> LeftAxisOnly(float min, float max, std::string_view title)
{
    // The second axis keeps the row defaults: a 0 to 0 range, hidden at start, with no titles.
    return {TTrendAxisRow{.DefaultMin = min, .DefaultMax = max, .ShownAtStart = true, .Titles = {std::string(title)}},
            TTrendAxisRow{}};
}
}  // namespace

const TTrendMember& VoltageMember()
{
    // A lambda builds the row because the thousands title can only be set after the designated
    // initialiser. As a function-local static, it is built once, on first call.
    static const TTrendMember member = [] {
        // Designated initialisers must follow TTrendMember's declaration order. Fields that are
        // left out keep the defaults from trend_member.h.
        TTrendMember m{
            .Measure = MeasureVoltage,
            .CaptionFormat = "Survey File <%s> - Voltage",
            .MeasureLabel = "Measure: Voltage",
            .Axes = LeftAxisOnly(200, 250, YAxisTitles[0]),
            .CursorFormat = "%3.2f V",
            .Curve = {TCurveKind::Density, kVoltageCurveClasses, -30, 0.5f},
            .ReadLayout = ReadPhaseBlockLayout,
            .Scale = KilovoltScale,
            .DialogCaption = "Voltage Traces Settings",
            .DialogScaleCaption = "Y Axis (Volt)",
        };
        // Titles[1] is the title used when the pass scales into thousands.
        m.Axes[0].Titles[1] = "kVolt";
        return m;
    }();
    return member;
}

// Frequency and unbalance records hold one phase block (L1) whatever their wiring.
const TTrendMember& FrequencyMember()
{
    // Unlike the default minutes, this member uses a period in seconds.
    static const TTrendMember member{
        .Measure = MeasureFrequency,
        .CaptionFormat = "Survey File <%s> - Frequency",
        .MeasureLabel = "Measure: Frequency",
        .Axes = LeftAxisOnly(45, 55, YAxisTitles[1]),
        .PeriodUnit = TPeriodUnit::Seconds,
        .CursorFormat = "%3.2f Hz",
        .Curve = {TCurveKind::Density, kFrequencyCurveClasses, -15, 0.2f},
        .ReadLayout = ReadPhaseBlockLayout,
        .DialogCaption = "Frequency Traces Settings",
        .DialogScaleCaption = "Y Axis (Hz)",
    };
    return member;
}

const TTrendMember& UnbalanceMember()
{
    static const TTrendMember member{
        .Measure = MeasureUnbalance,
        .CaptionFormat = "Survey File <%s> - Unbalance",
        .MeasureLabel = "Measure: Unbalance",
        .Axes = LeftAxisOnly(0, 5, YAxisTitles[2]),
        .CursorFormat = "%3.2f %%",
        .Curve = {TCurveKind::Density, kUnbalanceCurveClasses, 0, 0.1f},
        .ReadLayout = ReadPhaseBlockLayout,
        .DialogCaption = "Unbalance Traces Settings",
        .DialogScaleCaption = "Y Axis (%)",
    };
    return member;
}

// A trace is a harmonic order, a statistic of that order's block and a phase.
const TTrendMember& VoltageHarmonicsMember()
{
    static const TTrendMember member{
        .Measure = MeasureVoltageHarmonics,
        .CaptionFormat = "Survey File <%s> - Voltage Harmonics",
        .MeasureLabel = "Measure: Voltage Harmonics",
        .Axes = LeftAxisOnly(200, 250, YAxisTitles[3]),
        .CursorFormat = "%3.3f %%",
        .Curve = {TCurveKind::HarmonicDensity, kHarmonicCurveClasses, 0, 0.2f},
        .ReadLayout = ReadHarmonicBlockLayout,
        .TraceCaption = HarmonicTraceCaption,
        .TracesDialog = TTracesDialogKind::Harmonics,
    };
    return member;
}

const TTrendMember& FlickerMember()
{
    // A CPF curve reads Count as the number of values in the CPF block rather than density
    // classes.
    static const TTrendMember member{
        .Measure = MeasureFlicker,
        .CaptionFormat = "Survey File <%s> - Flicker",
        .MeasureLabel = "Measure: Flicker",
        .Axes = LeftAxisOnly(0, 5, YAxisTitles[4]),
        .CursorFormat = "%3.2f p.u.",
        .Curve = {TCurveKind::Cpf, kFlickerCurvePoints, 0, 1.0f},
        .ReadLayout = ReadFlickerLayout,
        .DialogCaption = "Flicker Traces Settings",
        .DialogScaleCaption = "Y Axis (p.u.)",
    };
    return member;
}

// The three-phase powers on the left axis with k and M prefixes, the phase currents on the right.
const TTrendMember& PowersMember()
{
    // Titles holds the left-axis title for no prefix, thousands and millions, in that order. Both
    // axes show or hide as the settings' shown flag says.
    static const TTrendMember member{
        .Measure = MeasurePowers,
        .CaptionFormat = "Survey File <%s> - Power & Current",
        .MeasureLabel = "Measure: Power & Current",
        .Axes = {TTrendAxisRow{.DefaultMin = 200, .DefaultMax = 250, .ShownAtStart = true, .FollowsShownFlag = true,
                               .Titles = {"Powers (W / VAr / VA)", "Potenze (kW / kVAr / kVA)", "Potenze (MW / MVAr / MVA)"}},
                 TTrendAxisRow{.DefaultMin = 0, .DefaultMax = 50, .ShownAtStart = true, .FollowsShownFlag = true,
                               .Titles = {"Currents (A)"}}},
        .SecondAxis = true,
        .DefaultPhase = 3,
        .RightMargin = 50,
        .ReadLayout = ReadPowerLayout,
        .Scale = KeptPrefixScale,
        .CursorText = PowerCursorText,
        .PrintLine = DayMonthYearPrintLine,
        .TracesDialog = TTracesDialogKind::Powers,
    };
    return member;
}

// A trace is a harmonic order, a statistic and a phase, in percent of the fundamental on the
// left axis or in ampere on the right one.
const TTrendMember& CurrentHarmonicsMember()
{
    // Only the ampere axis follows the settings' shown flag. The percent axis stays as the graph
    // has it.
    static const TTrendMember member{
        .Measure = MeasureCurrentHarmonics,
        .CaptionFormat = "Survey File <%s> - Current Harmonics",
        .MeasureLabel = "Measure: Current Harmonics",
        .Axes = {TTrendAxisRow{.DefaultMin = 200, .DefaultMax = 250, .ShownAtStart = true, .Titles = {std::string(YAxisTitles[3])}},
                 TTrendAxisRow{.DefaultMin = 0, .DefaultMax = 50, .ShownAtStart = true, .FollowsShownFlag = true,
                               .Titles = {"Ampere"}}},
        .SecondAxis = true,
        .RightMargin = 60,
        .ErrorCaption = "Errore: valori non validi",
        .LegendClearsReadouts = true,
        .ReadLayout = ReadCurrentHarmonicBlockLayout,
        .ReadTrace = CurrentHarmonicTrace,
        .TraceCaption = CurrentHarmonicTraceCaption,
        .CursorText = PercentOrAmpereCursorText,
        .TracesDialog = TTracesDialogKind::CurrentHarmonics,
    };
    return member;
}

// The energy counters on one axis with k and M prefixes.
const TTrendMember& EnergyMember()
{
    // The left axis is not shown at start here, unlike in the other members.
    static const TTrendMember member{
        .Measure = MeasureEnergy,
        .CaptionFormat = "Survey File <%s> - Energy",
        .MeasureLabel = "Measure: Energy",
        .Axes = {TTrendAxisRow{.DefaultMin = 200, .DefaultMax = 250,
                               .Titles = {"Energy (Wh / VArh / VAh)", "Energy (kWh / kVArh / kVAh)",
                                          "Energy (MWh / MVArh / MVAh)"}},
                 TTrendAxisRow{}},
        .DefaultPhase = 3,
        .ErrorCaption = "Errore: valori non validi",
        .XCursorAtStart = true,
        .ReadLayout = ReadEnergyLayout,
        .ReadTrace = EnergyTrace,
        .Scale = KeptPrefixScale,
        .CursorText = EnergyCursorText,
        .TracesDialog = TTracesDialogKind::Energy,
    };
    return member;
}

std::span<const TTrendMember* const> TrendMembers()
{
    // The span points into this function-local static array, so it stays valid for the program's
    // lifetime. The order here is the order TrendMemberOf searches.
    static const std::array<const TTrendMember*, 8> members = {
        &VoltageMember(), &FrequencyMember(), &UnbalanceMember(),        &VoltageHarmonicsMember(),
        &FlickerMember(), &PowersMember(),    &CurrentHarmonicsMember(), &EnergyMember()};
    return members;
}

const TTrendMember* TrendMemberOf(int measure)
{
    // A linear search that returns the first member with the measure. An unknown measure gives
    // null, which callers such as TTracesDlg::SetMeasure check.
    for (const TTrendMember* member : TrendMembers())
        if (member->Measure == measure) return member;
    return nullptr;
}
