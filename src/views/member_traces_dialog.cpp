// The traces dialog of each kind a member's row may name.
#include "views/member_traces_dialog.h"

#include "views/traces_dlg.h"
#include "views/traces_en_dlg.h"
#include "views/traces_hrm_curr_dlg.h"
#include "views/traces_hrm_dlg.h"
#include "views/traces_w_dlg.h"
#include "views/trend_member.h"

namespace {
// The dialogs that need nothing of the member but its layout.
template <typename Dialog>
bool EditOnLayout(QWidget* parent, const TTrendLayout& layout, TTraceSettings& traces)
{
    Dialog dialog(parent);
    dialog.SetTraces(layout, traces);
    return dialog.RunModal(traces);
}
}  // namespace

bool EditMemberTraces(QWidget* parent, const TTrendMember& member, const TTrendLayout& layout, TTraceSettings& traces)
{
    switch (member.TracesDialog) {
    case TTracesDialogKind::StatisticPhase: return TTracesDlg::EditTraces(parent, member, layout, traces);
    case TTracesDialogKind::Harmonics: return EditOnLayout<TTracesHrmDlg>(parent, layout, traces);
    case TTracesDialogKind::Powers: return EditOnLayout<TTracesWDlg>(parent, layout, traces);
    case TTracesDialogKind::CurrentHarmonics: return EditOnLayout<TTracesHrmCurrDlg>(parent, layout, traces);
    case TTracesDialogKind::Energy: return EditOnLayout<TTracesEnDlg>(parent, layout, traces);
    }
    return false;
}
