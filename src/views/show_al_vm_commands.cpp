// The waveform view's commands: zoom, panning, the measuring cursor by click and by key, the
// moves and automatic stepping, the toolbar states, printing and the clipboard.
#include "views/show_al_vm_form.h"

#include "survey/number_text.h"
#include "views/chart_cursor_line.h"
#include "views/chart_panner.h"
#include "views/chart_zoomer.h"
#include "views/trigger_grid_view.h"
#include "views/waveform_buttons.h"
#include "views/waveform_chart.h"
#include "views/waveform_cursor.h"
#include "views/waveform_scaling.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
// Carries a toggle button's enabled and pressed flags into the published state.
TButtonState Button(const TToggleButton& b) { return {b.Enabled, b.Down}; }
}  // namespace

bool TShowAlVmForm::ZoomMode() const { return Chart->Zoomer().Armed(); }
bool TShowAlVmForm::Zoomed() const { return Chart->Zoomer().Zoomed(); }
bool TShowAlVmForm::PanMode() const { return Chart->Panner().Active(); }
bool TShowAlVmForm::StepTimerActive() const { return StepTimer->isActive(); }

// Every toolbar state is derived from the view's current state in one place, and the commands
// below call this last, so the toolbar follows each change.
void TShowAlVmForm::PublishButtons()
{
    const TWaveformButtons b = WaveformButtons({AnyTrace_, CursorOn_, ZoomMode(), Zoomed(), PanMode(),
                                                Navigation_.Stepping(), Navigation_.Current(), Navigation_.Count()});
    TCommandState state;
    state.Traces = state.Values = state.CopyToClipboard = state.Print = true;
    state.ZoomIn = Button(b.ZoomIn);
    state.ZoomOut = b.ZoomOut;
    state.FullZoomOut = b.FullZoomOut;
    state.MeasureCursor = Button(b.MeasureCursor);
    state.ScrollGraph = Button(b.ScrollGraph);
    state.FirstEvent = b.First;
    state.PreviousEvent = b.Previous;
    state.NextEvent = b.Next;
    state.LastEvent = b.Last;
    state.AutoBackward = Button(b.AutoBackward);
    state.AutoForward = Button(b.AutoForward);
    // The event-number field runs from 1 to the count. The upper limit is at least 1, so an empty
    // period still gives a valid range.
    state.EventNumber = {b.EventNumber, 1, std::max(1, Navigation_.Count()), Navigation_.Current()};
    state.GoToEvent = b.GoToEvent;
    PublishCommandState(state);
}

// ---- Zoom and panning ----

void TShowAlVmForm::SetZoom(bool zoomIn)
{
    // Zoom in toggles whether the zoomer is armed rather than zooming at once; zoom out steps back
    // one level.
    if (zoomIn) Chart->Zoomer().SetArmed(!Chart->Zoomer().Armed());
    else Chart->Zoomer().ZoomOutOneLevel();
    PublishButtons();
}

void TShowAlVmForm::ShowFullRange()
{
    Chart->Zoomer().UndoZoom();
    PublishButtons();
}

void TShowAlVmForm::TogglePanMode()
{
    Chart->Panner().SetActive(!Chart->Panner().Active());
    PublishButtons();
}

// ---- Measuring cursor ----

void TShowAlVmForm::ToggleCursor()
{
    // While panning, the cursor cannot be toggled, so clicks never serve both modes.
    if (PanMode()) return;
    CursorOn_ = !CursorOn_;
    // The cross while the cursor is on; the shape before it comes back after.
    if (CursorOn_) Chart->viewport()->setCursor(Qt::CrossCursor);
    else Chart->viewport()->unsetCursor();
    // In both directions the line and the readings go. A cursor just turned on shows only after
    // the first press on the chart.
    Chart->CursorLine().Hide();
    ClearCursorLabels();
    UpdateLegend();
    PublishButtons();
}

void TShowAlVmForm::ClearCursorLabels()
{
    LabelCursTime->clear();
    for (QLabel* l : CursorLabels) l->clear();
}

void TShowAlVmForm::ChartPress(double x)
{
    if (!CursorOn_ || !Record_) return;
    // CursorIndexAt picks the sample at x within the visible X range, given the previous index.
    // When it gives none, the cursor stays where it was.
    const auto k = CursorIndexAt(Record_->Head, x, Chart->Ranges().X, CursorIndex_);
    if (!k) return;
    ShowCursorAt(*k);
}

void TShowAlVmForm::ShowCursorAt(int k)
{
    // An index outside the record hides the line and clears the readings. This happens, for
    // example, when a remembered index lies past the end of a shorter new record.
    if (!Record_ || k < 0 || k >= Record_->Head.SamplesPerChannel) {
        Chart->CursorLine().Hide();
        ClearCursorLabels();
        return;
    }
    CursorIndex_ = k;
    const double t = SampleTimeMs(Record_->Head, k);
    LabelCursTime->setText(Q(FormatFixed(t, 2)) + " ms");
    Chart->CursorLine().Show(t);
    for (std::size_t i = 0; i < kTraceCount; ++i) {
        const std::vector<double>& values = Plotted_[i];
        // A trace with no item chosen, or with no value at k, shows an empty reading.
        if (Values.Traces.Entries[i].Item == 0 || static_cast<std::size_t>(k) >= values.size()) {
            CursorLabels[i]->clear();
            continue;
        }
        // A channel without a unit of its own shows volts.
        const std::string unit = ChannelUnit(Record_->Key(), TraceChannels_[i]);
        const std::string_view shown = unit.empty() ? std::string_view("V") : std::string_view(unit);
        CursorLabels[i]->setText(Q(FormatChannelValue(values[static_cast<std::size_t>(k)], shown)));
    }
}

void TShowAlVmForm::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->key(), event->modifiers());
    // The key also reaches the base handler.
    TChildForm::keyPressEvent(event);
}

void TShowAlVmForm::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (key != Qt::Key_Left && key != Qt::Key_Right) return;
    // Arrows with Shift or Alt are left alone; plain arrows and Ctrl-arrows move the cursor.
    if (shift & (Qt::ShiftModifier | Qt::AltModifier)) return;
    // Stepping needs a visible cursor line, so a cursor turned on but not yet placed by a click
    // does not move.
    if (!CursorOn_ || PanMode() || !Record_ || !Chart->CursorLine().Shown()) return;
    const auto k = CursorStep(Record_->Head, CursorIndex_, key == Qt::Key_Left ? -1 : 1, Chart->Ranges().X);
    if (k) ShowCursorAt(*k);
}

// ---- Moves ----

void TShowAlVmForm::Moved(bool changed)
{
    // A move that changed the event reads and shows the new record, which also publishes the
    // buttons; an unchanged move only refreshes them.
    if (changed) ShowCurrentEvent();
    else PublishButtons();
}

void TShowAlVmForm::GoToFirstEvent() { Moved(Navigation_.GoToFirst()); }
void TShowAlVmForm::GoToPreviousEvent() { Moved(Navigation_.GoToPrevious()); }
void TShowAlVmForm::GoToNextEvent() { Moved(Navigation_.GoToNext()); }
void TShowAlVmForm::GoToLastEvent() { Moved(Navigation_.GoToLast()); }
void TShowAlVmForm::GoToEventNumber(int number) { Moved(Navigation_.GoTo(number)); }
void TShowAlVmForm::GoToEventTime(double eventTime) { Moved(Navigation_.GoToTime(eventTime)); }

void TShowAlVmForm::GoToEventOffset(std::int32_t offset)
{
    // Offsets of zero or below are ignored, which also keeps the cast to unsigned meaningful.
    if (offset > 0) Moved(Navigation_.GoToOffset(static_cast<std::uint32_t>(offset)));
}

void TShowAlVmForm::ToggleAutoBackward()
{
    Navigation_.ToggleAutoBackward();
    SyncStepTimer();
    PublishButtons();
}

void TShowAlVmForm::ToggleAutoForward()
{
    Navigation_.ToggleAutoForward();
    SyncStepTimer();
    PublishButtons();
}

void TShowAlVmForm::SyncStepTimer()
{
    // The timer is single-shot, so each start schedules exactly one tick one interval from now.
    if (Navigation_.Stepping() == AutoStep::Off) StepTimer->stop();
    else StepTimer->start();
}

// The timer is stopped while the record is read and shown and started again after, so the
// next step comes a whole interval after this one was shown and slow reading queues no ticks.
void TShowAlVmForm::StepTimerTick()
{
    StepTimer->stop();
    if (Navigation_.Tick()) ShowCurrentEvent();
    SyncStepTimer();
    PublishButtons();
}

// ---- Printing and the clipboard ----

void TShowAlVmForm::CopyToClipboard()
{
    // The trigger labels are refilled from the current grid first, so the picture shows this
    // record's triggers in screen colours and swaps them for the grid.
    ShowTriggerLabels();
    QApplication::clipboard()->setImage(Frame.CopiedPicture());
}

void TShowAlVmForm::PrintView()
{
    ShowTriggerLabels();
    // The chart and, where its labels do not replace it, the trigger grid print as pictures.
    const auto grid = [this] { return TriggerGridView->isVisible() ? TriggerGridView->grab().toImage() : QImage(); };
    Frame.Print(
        Context().Services().PrintingNotice(),
        [this](bool printed) {
            // For the page, the chart and the trigger labels switch to their printed colours, and
            // they switch back afterwards.
            Chart->SetPrinted(printed);
            ColourTriggerLabels(printed);
        },
        {{Chart, [this] { return Chart->grab().toImage(); }}, {TriggerGridView, grid}});
}
