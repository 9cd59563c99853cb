// Main window: commands routed to the active child, the command state the child publishes,
// menu enabling, the event toolbar and the communication manager.
#include "app/child_form.h"
#include "app/event_number_edit.h"
#include "app/main_form.h"
#include "platform/messages.h"
#include "platform/prog_dirs.h"

#include <QAction>
#include <QEvent>
#include <QMdiSubWindow>

// Asks RouteCommand whether the active child's view kind accepts the command and runs the
// operation only when it does. It refreshes the command state in every case, including when there
// is no child or the command is refused, so the toolbars match the child afterwards. The result
// tells whether an operation ran.
bool TMainForm::RouteToActiveChild(Command command)
{
    TChildForm* child = ActiveChild();
    // With no active child the operation stays empty, so the dereference of child below is never
    // reached with a null child.
    auto operation = child ? RouteCommand(command, child->ViewKind()) : std::nullopt;
    if (operation) RunChildOperation(*child, *operation);
    RefreshCommandState();
    return operation.has_value();
}

void TMainForm::ItemPrintClick() { RouteToActiveChild(Command::Print); }
void TMainForm::ItemSettingsClick() { RouteToActiveChild(Command::Settings); }
void TMainForm::ItemCopyClipClick() { RouteToActiveChild(Command::CopyToClipboard); }
void TMainForm::ItemSaveSheetAsClick() { RouteToActiveChild(Command::SaveSheetAs); }
void TMainForm::ItemFailedClick() { RouteToActiveChild(Command::FailedIntervals); }
void TMainForm::BtnZoomInClick() { RouteToActiveChild(Command::ZoomIn); }
void TMainForm::BtnZoomOutClick() { RouteToActiveChild(Command::ZoomOut); }
void TMainForm::BtnMeasClick() { RouteToActiveChild(Command::MeasureCursor); }
void TMainForm::BtnCurveClick() { RouteToActiveChild(Command::Curve); }

// Show Values uses RouteCommand only as a gate and never runs its operation. The sheet opens
// through the child's own context, and only when the child exposes a TValuesSource. It does not
// call RefreshCommandState.
void TMainForm::BtnValuesClick()
{
    TChildForm* child = ActiveChild();
    if (!child || !RouteCommand(Command::ShowValues, child->ViewKind())) return;
    if (const auto* source = Capability<TValuesSource>(child))
        child->Context().OpenValuesSheet(source->ValuesBlock(), MeasureOfViewKind(child->ViewKind()));
}

void TMainForm::OpenValuesSheet(const TSurveySelection& selection, const TValuesBlock& block, int measureKind)
{
    // ValuesSheet is an optional factory: if it is absent nothing happens, and if it returns null
    // no child is added.
    const TRoadWindows& road = WindowRegistry.RoadWindows();
    if (!road.ValuesSheet) return;
    if (TChildForm* sheet = road.ValuesSheet(ContextOn(selection), block, measureKind)) AddChild(sheet);
}

void TMainForm::RefreshCommandState()
{
    const TChildForm* child = ActiveChild();
    // With no active child, every button takes whatever a default-constructed TCommandState holds.
    ApplyCommandState(child ? child->CommandState() : TCommandState{});
    // The Window commands follow too: Close's key works whenever a child is active, whatever the
    // menu showed when it last dropped down.
    MWindowClick();
}

// Plain buttons take only their enabled flag. Toggles also take their down state, which shows only
// because CreateToolBars made them checkable.
void TMainForm::ApplyCommandState(const TCommandState& s)
{
    const auto set = [](QAction* button, bool enabled) { button->setEnabled(enabled); };
    const auto toggle = [](QAction* button, TButtonState state) {
        button->setEnabled(state.Enabled);
        button->setChecked(state.Down);
    };
    set(BtnPrint, s.Print);
    set(BtnSave, s.SaveSetup);
    set(BtnCopyClip, s.CopyToClipboard);
    set(BtnSaveSheet, s.SaveSheetAs);
    toggle(BtnFailed, s.FailedIntervals);
    // The menu item mirrors the Failed Intervals button's down state so that the check mark and
    // the button agree.
    ItemFailed->setChecked(s.FailedIntervals.Down);
    set(BtnBarReport, s.BarReport);
    set(BtnTraces, s.Traces);
    set(BtnValues, s.Values);
    toggle(BtnZoomIn, s.ZoomIn);
    set(BtnZoomOut, s.ZoomOut);
    toggle(BtnMeas, s.MeasureCursor);
    set(BtnCurve, s.Curve);
    set(BtnFirst, s.FirstEvent);
    set(BtnPrec, s.PreviousEvent);
    toggle(BtnPrecTimer, s.AutoBackward);
    toggle(BtnNextTimer, s.AutoForward);
    set(BtnNext, s.NextEvent);
    set(BtnLast, s.LastEvent);
    toggle(BtnHand, s.ScrollGraph);
    set(BtnFull, s.FullZoomOut);
    SpinEdit->setEnabled(s.EventNumber.Enabled);
    // The range is set before the value because QSpinBox clamps a value to its current range. In
    // the other order, a new value outside the old range would be cut down before the new range
    // arrived.
    SpinEdit->setRange(s.EventNumber.Minimum, s.EventNumber.Maximum);
    SpinEdit->setValue(s.EventNumber.Value);
    set(BtnEvent, s.GoToEvent);
    // An empty ReportFile keeps the previous name, so Bar Report still uses the last report after
    // a child without one becomes active.
    if (!s.ReportFile.empty()) ReportFileName = s.ReportFile;
}

void TMainForm::MFileClick()
{
    TChildForm* child = ActiveChild();
    // The enabling is computed each time the menu drops down, from the view kind and the Save
    // Setup flag the child last published.
    FileMenuState state =
        FileMenuFor(child ? child->ViewKind() : TViewKind::None, child && child->CommandState().SaveSetup);
    ItemSaveSetup->setEnabled(state.saveSetup);
    ItemSaveSetupAs->setEnabled(state.saveSetupAs);
    ItemPrint->setEnabled(state.print);
}

void TMainForm::MViewClick()
{
    TChildForm* child = ActiveChild();
    ViewMenuState state = ViewMenuFor(child ? child->ViewKind() : TViewKind::None);
    ItemSettings->setEnabled(state.settings);
    ItemCopyClip->setEnabled(state.copyToClipboard);
}

void TMainForm::MAnalysisClick()
{
    TChildForm* child = ActiveChild();
    // The report enables its Show Failed Intervals button exactly when it has failed intervals.
    AnalysisMenuState state = AnalysisMenuFor(child ? child->ViewKind() : TViewKind::None,
                                              child && child->CommandState().FailedIntervals.Enabled);
    // These three items are the ones whose enabling depends on the active child; the other
    // Analysis items keep the enabled state given at creation.
    ItemFailed->setEnabled(state.failedIntervals);
    ItemBarReport->setEnabled(state.barReport);
    ItemSaveSheetAs->setEnabled(state.saveSheetAs);
}

TWaveformNavigator* TMainForm::Waveform(TChildForm* child)
{
    // Only a Samples view yields a navigator; any other kind gives null even if it offers the
    // capability.
    return child && child->ViewKind() == TViewKind::Samples ? Capability<TWaveformNavigator>(child) : nullptr;
}

void TMainForm::RunOnWaveform(const std::function<void(TWaveformNavigator&)>& command)
{
    // With no waveform the command is skipped, but the state is still refreshed.
    if (TWaveformNavigator* waveform = ActiveWaveform()) command(*waveform);
    RefreshCommandState();
}

// Each member-function pointer is wrapped in the std::function and called on the active navigator.
void TMainForm::BtnHandClick() { RunOnWaveform(&TWaveformNavigator::TogglePanMode); }
void TMainForm::BtnFullClick() { RunOnWaveform(&TWaveformNavigator::ShowFullRange); }
void TMainForm::BtnFirstClick() { RunOnWaveform(&TWaveformNavigator::GoToFirstEvent); }
void TMainForm::BtnPrecClick() { RunOnWaveform(&TWaveformNavigator::GoToPreviousEvent); }
void TMainForm::BtnPrecTimerClick() { RunOnWaveform(&TWaveformNavigator::ToggleAutoBackward); }
void TMainForm::BtnNextTimerClick() { RunOnWaveform(&TWaveformNavigator::ToggleAutoForward); }
void TMainForm::BtnNextClick() { RunOnWaveform(&TWaveformNavigator::GoToNextEvent); }
void TMainForm::BtnLastClick() { RunOnWaveform(&TWaveformNavigator::GoToLastEvent); }

void TMainForm::BtnEventClick()
{
    // interpretText commits text that was typed but not yet entered, so that value() reads that
    // number rather than the last committed one.
    SpinEdit->interpretText();  // a number typed but not yet entered is the one to go to
    int number = ClampEventNumber(SpinEdit->value(), SpinEdit->minimum(), SpinEdit->maximum());
    // The clamped number is written back so the box shows the event that was actually asked for.
    SpinEdit->setValue(number);
    // The lambda reads the member rather than the local, so the member must be set first.
    CurrentEventNumber = number;
    RunOnWaveform([this](TWaveformNavigator& w) { w.GoToEventNumber(CurrentEventNumber); });
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The FocusIn event is still passed on to the base class, so the box takes focus normally
    // after the jump.
    if (watched == SpinEdit && event->type() == QEvent::FocusIn) SpinEditEnter();
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::SpinEditEnter()
{
    // Unlike BtnEventClick, this does not interpret pending text; it goes to the value the box
    // already holds.
    CurrentEventNumber = SpinEdit->value();
    RunOnWaveform([this](TWaveformNavigator& w) { w.GoToEventNumber(CurrentEventNumber); });
}

void TMainForm::ItemRunCommClick()
{
    // An empty result shows nothing here; only a program that was found but not started is
    // reported.
    auto run = RunCommunicationManager(VolumeRootOf(ProgDir()), *Starter);
    // Found but refused by the system (a missing program loader, no permission): say so
    // rather than seem to ignore the command.
    if (run && !run->started) ShowMessage("Unable to start the communication manager " + run->program + ".", MsgType::Error);
}
