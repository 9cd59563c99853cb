// The statistic-and-phase traces dialog.
#include "views/traces_dlg.h"

#include "views/trace_settings.h"
#include "views/trend_member.h"

#include <QComboBox>
#include <QGroupBox>

// The phase radios go in grid column 1, next to the lists, with the default L1 L2 L3 heading and
// phases 0 to 2. This dialog has no three-phase column.
TTracesDlg::TTracesDlg(QWidget* parent) : TTracesDialogBase(parent) { AddPhaseRows(1); }

// SetMeasure runs before SetTraces, so ThreePhase and the captions are set before the lists are
// filled. RunModal writes the edited settings back into `traces` only on OK and returns true in
// that case.
bool TTracesDlg::EditTraces(QWidget* parent, const TTrendMember& member, const TTrendLayout& layout,
                            TTraceSettings& traces)
{
    TTracesDlg dialog(parent);
    dialog.SetMeasure(layout.ThreePhase, member.Measure);
    dialog.SetTraces(layout.Columns.StatNames, traces, layout.Columns.Columns);
    return dialog.RunModal(traces);
}

void TTracesDlg::SetMeasure(bool threePhase, int measure)
{
    ThreePhase = threePhase;
    const TTrendMember* member = TrendMemberOf(measure);
    // A measure with no member, or one whose member opens a different dialog, keeps the base
    // dialog's captions but still sets ThreePhase.
    if (!member || member->TracesDialog != TTracesDialogKind::StatisticPhase) return;
    GroupScale->setTitle(QString::fromStdString(member->DialogScaleCaption));
    setWindowTitle(QString::fromStdString(member->DialogCaption));
}

void TTracesDlg::SetTraces(const std::vector<std::string>& names, const TTraceSettings& settings, const TColumnTable& columns)
{
    Columns = columns;
    // Item 0 of the names is "none", so the statistic count is one less than the list size. For
    // example, four names give three statistics.
    StatCount = static_cast<int>(names.size()) - 1;
    ShowTraces(names, settings);
}

void TTracesDlg::SetChannelSet(std::uint8_t channelSet)
{
    // Only channel sets 2 and 7 change anything. For these, rows 3 to 5 are set to "none" both in
    // their lists and in Settings, and are locked. ComboChange() with no sender then reapplies the
    // row rule to every row.
    if (channelSet != 2 && channelSet != 7) return;
    for (std::size_t k = 3; k < Combos.size(); ++k) {
        Combos[k]->setCurrentIndex(0);
        Combos[k]->setEnabled(false);
        Settings.Entries[k].Item = 0;
    }
    ComboChange();
}

// The global qualifier calls the free ResolveOffsets from trace_settings.h, not this member
// function.
void TTracesDlg::ResolveOffsets() { ::ResolveOffsets(Settings, Columns, StatCount); }
