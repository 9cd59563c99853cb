// The trend view's interactive commands: rubber-band zoom and zoom out, the measuring cursor
// by click and by key, the density curve of the cursor record, the clipboard and printing.
#include "views/trend_view_form.h"

#include "graph/zr_graph.h"
#include "platform/date_format.h"
#include "platform/no_value_text.h"
#include "platform/repeated_message_filter.h"
#include "survey/record_search.h"
#include "views/curve_form.h"
#include "views/harmonic_layout.h"
#include "views/trend_buttons.h"
#include "views/trend_cursor.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <cmath>

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TTrendButtons TTrendViewForm::Buttons() const
{
    return TrendButtons({AnyTrace_, CursorOn_, ZoomMode_, Zoomed_, HasCurve()});
}

void TTrendViewForm::PublishButtons()
{
    const TTrendButtons b = Buttons();
    TCommandState state;
    state.Traces = state.Values = state.CopyToClipboard = state.Print = true;
    state.ZoomIn = {b.ZoomInEnabled, b.ZoomInDown};
    state.ZoomOut = b.ZoomOutEnabled;
    state.MeasureCursor = {b.MeasEnabled, b.MeasDown};
    state.Curve = b.CurveEnabled;
    PublishCommandState(state);
}

void TTrendViewForm::ShowZoomLabels(bool shown)
{
    for (QWidget* w : std::initializer_list<QWidget*>{LabelZoomIni, LabelZoomEnd, LabelZoomCurIni, LabelZoomCurEnd,
                                                      LabelRecordsZoom, ImageZoom, BevelZoom})
        w->setVisible(shown);
}

void TTrendViewForm::UpdateZoomButtons()
{
    PublishButtons();
    ShowZoomLabels(Buttons().ZoomLabelsShown);
}

void TTrendViewForm::UpdateCursorButtons() { PublishButtons(); }

void TTrendViewForm::SetZoom(bool zoomIn)
{
    TRepeatedMessageFilter oneMessage;
    if (zoomIn) {
        ZoomMode_ = !ZoomMode_;
    } else {
        ZoomWindow_ = FullWindow_;
        Zoomed_ = false;
        SetupAxes();
        LoadAndPlot();
    }
    UpdateZoomButtons();
    UpdateCursorButtons();
}

void TTrendViewForm::ChartMouseDown(TMouseButton button, int x, int y)
{
    if (button != TMouseButton::mbLeft) return;
    if (ZoomMode_) {
        if (!Banding) {
            Banding = true;
            DrawZoomBand(x, y, 1);
        }
        return;
    }
    if (!CursorOn_ || !Chart->InPlotArea(x, y)) return;
    const int s = Chart->FirstVisibleSeries();
    if (s == 0) return;
    std::uint32_t id = 0;
    double px = 0, py = 0;
    if (!Chart->FindNearestPoint(s, x, id, px, py)) return;
    CursorPoint_ = {static_cast<std::int32_t>(id), px, py};
    CurveTime_ = px;
    ShowCursorValues();
}

// The time and the six value labels of the cursor's record: each trace's own value of that
// record, or the no-value text where it is not a number (a point its series left out).
void TTrendViewForm::ShowCursorValues()
{
    LabelCursTime->setText(Q(FormatDateTimePattern(CursorPoint_.X, Period().CursorTimePattern)));
    const std::optional<std::size_t> place = Plotted_.PlaceAt(CursorPoint_.X);
    if (!place) return;
    for (std::size_t k = 0; k < kTraceCount; ++k) {
        const TTraceEntry& e = Values.Traces.Entries[k];
        const TSharedYs& values = Plotted_.Values[k];
        if (e.Item <= 0 || *place >= values.Size()) continue;
        const double y = values[*place];
        CursorLabels[k]->setText(std::isfinite(y) ? Q(Member.CursorText(Member, Scale_, e, y)) : Q(std::string(kNoValueText)));
    }
}

void TTrendViewForm::ChartMouseMove(int x, int y)
{
    const bool inside = Chart->InPlotArea(x, y);
    if (ZoomMode_) Chart->setCursor(inside ? Qt::SizeHorCursor : Qt::ArrowCursor);
    else if (CursorOn_) Chart->setCursor(inside ? Qt::CrossCursor : Qt::ArrowCursor);
    if (Banding && inside) DrawZoomBand(x, y, 2);
}

void TTrendViewForm::ChartMouseUp(int x, int y)
{
    if (!Banding) return;
    DrawZoomBand(x, y, 3);
    Banding = false;
    Chart->setCursor(Qt::ArrowCursor);
}

void TTrendViewForm::ChartDblClick()
{
    if (AnyTrace_) ToggleCursor();
}

void TTrendViewForm::DrawZoomBand(int x, int y, int phase)
{
    const int left = Chart->Dimensions.LeftMargin();
    const int right = Chart->Width() - Chart->Dimensions.RightMargin();
    const int column = std::clamp(x, left + 1, right - 1);
    const int top = Chart->Dimensions.TopMargin();
    const int bottom = Chart->Height() - Chart->Dimensions.BottomMargin();
    if (phase == 1) {
        BandStart = BandEnd = column;
    } else if (phase == 2 || Chart->InPlotArea(column, y)) {
        BandEnd = column;
    }
    Chart->ShowBand(std::min(BandStart, BandEnd), top, std::max(BandStart, BandEnd), bottom);
    if (phase != 3) return;
    TRepeatedMessageFilter oneMessage;
    if (BandEnd != BandStart) {
        const TRecordWindow before = ZoomWindow_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ApplyZoom();
        QApplication::restoreOverrideCursor();
        if (!(ZoomWindow_ == before)) {
            Zoomed_ = true;
            ZoomMode_ = false;
            BandStart = BandEnd = 0;
            Chart->HideBand();
            SetupAxes();
            LoadAndPlot();
            UpdateZoomButtons();
            UpdateCursorButtons();
            return;
        }
    }
    // No width, or narrower than one record: the zoom stays armed and nothing changes.
    BandStart = BandEnd = 0;
    Chart->HideBand();
}

void TTrendViewForm::ApplyZoom()
{
    const int s = Chart->FirstVisibleSeries();
    if (s == 0) return;
    std::uint32_t id = 0;
    double t1 = 0, t2 = 0, y = 0;
    // The band's columns in time order, whichever way it was dragged.
    if (!Chart->FindNearestPoint(s, std::min(BandStart, BandEnd), id, t1, y)) return;
    if (!Chart->FindNearestPoint(s, std::max(BandStart, BandEnd), id, t2, y)) return;
    if (t1 >= t2) return;
    TDataFile F;
    if (!ReopenTrendDataFile(F, Values.FileInfo, Member.Measure)) return;
    // The records between the two plotted records' times: in a file whose clock was set back,
    // those of every stretch that lie there.
    if (auto w = ZoomedWindow(F, Values.FileInfo, t1, t2)) ZoomWindow_ = std::move(*w);
}

void TTrendViewForm::ToggleCursor()
{
    CursorOn_ = !CursorOn_;
    Chart->SetXCursor(CursorOn_);
    UpdateZoomButtons();
    UpdateCursorButtons();
    LabelCursTime->clear();
    for (QLabel* l : CursorLabels) l->clear();
    UpdateLegend();
}

void TTrendViewForm::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->key(), event->modifiers());
    TChildForm::keyPressEvent(event);
}

void TTrendViewForm::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (key != Qt::Key_Left && key != Qt::Key_Right) return;
    if (shift & (Qt::ShiftModifier | Qt::AltModifier)) return;
    if (!CursorOn_ || CursorPoint_.Id == 0) return;
    const int s = Chart->FirstVisibleSeries();
    if (s == 0) return;
    // The next point in time order, not the next id: in a file whose clock was set back the
    // points were not plotted in the order of their ids.
    std::uint32_t id = 0;
    double x = 0, y = 0;
    if (!Chart->NeighbourPoint(s, CursorPoint_.X, key == Qt::Key_Right, id, x, y)) return;
    Chart->CursorX = Chart->XToPixel(x);
    Chart->DrawXCursor();
    CursorPoint_ = {static_cast<std::int32_t>(id), x, y};
    CurveTime_ = x;
    ShowCursorValues();
}

void TTrendViewForm::ShowDensityCurve()
{
    const TCurveClasses& classes = Member.Curve;
    if (!CursorOn_ || !HasCurve() || classes.Kind == TCurveKind::None) return;
    TDataFile F;
    if (!ReopenTrendDataFile(F, Values.FileInfo, Member.Measure)) return;
    // The record the cursor's point shows, not a search by its time, which may find another
    // record of that time in a file whose clock was set back. Before the cursor is first
    // placed, or where its point is no longer plotted, the record at CurveTime.
    const std::int64_t plotted = CursorPoint_.Id != 0 ? Plotted_.RecordAt(CursorPoint_.X) : -1;
    const std::int64_t record = plotted >= 0 ? static_cast<std::int64_t>(F.RecordPosition(plotted))
                                             : FindRecordAtTime(F, Values.FileInfo, CurveTime_);
    F.Close();
    TCurveForm curve(this);
    curve.SetCurveHeader(Values.FileInfo, Member.Measure, Layout_.ThreePhase, CurveTime_);
    const TTrendColumns& c = Layout_.Columns;
    switch (classes.Kind) {
    case TCurveKind::Density:
        curve.ShowDensity(record + c.CurveOffset, c.PhaseStride, classes.Count, classes.FirstValue, classes.ClassWidth);
        break;
    case TCurveKind::HarmonicDensity:
        curve.SetHarmonics(HarmonicCurveBlocks(Layout_));
        curve.ShowHarmonicDensity(record, classes.Count, classes.FirstValue, classes.ClassWidth);
        break;
    case TCurveKind::Cpf: curve.ShowCpf(record + c.CurveOffset, c.PhaseStride, classes.Count); break;
    case TCurveKind::None: return;
    }
    curve.exec();
}

void TTrendViewForm::CopyToClipboard() { QApplication::clipboard()->setImage(Frame.CopiedPicture()); }

void TTrendViewForm::PrintView()
{
    // The graph prints on white, as its picture.
    Frame.Print(Context().Services().PrintingNotice(),
                [this](bool printed) { Chart->SetColor(printed ? clWhite : clSilver); },
                {{Chart, [this] { return Chart->Picture(); }}});
}
