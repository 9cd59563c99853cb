// The density and CPF curve window.
#include "views/curve_form.h"

#include "platform/date_format.h"
#include "platform/messages.h"
#include "platform/printed_pages.h"
#include "platform/date_time.h"
#include "survey/text_tables.h"
#include "views/harmonic_layout.h"
#include "views/trend_reading.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {
// Makes a tool button owned by `parent`, with the given label and tooltip.
QToolButton* Button(QWidget* parent, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

// Bottom chart margin, in pixels, kept free for the three foot lines; the plotAreaChanged handler
// puts them 4, 18 and 32 pixels into it.
constexpr int kFootHeight = 48;
}  // namespace

TCurveForm::TCurveForm(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(450, 300);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    auto* top = new QWidget(this);
    top->setFixedHeight(40);
    auto* row = new QHBoxLayout(top);
    // `<<` on the left widens the view to the left and starts off; UpdateScaleButtons sets it from
    // the range once a curve is shown.
    BtnMinLeft = Button(top, "<<", "Expand left scale");
    BtnMinLeft->setEnabled(false);
    BtnMaxLeft = Button(top, ">>", "Compress left scale");
    row->addWidget(BtnMinLeft);
    row->addWidget(BtnMaxLeft);
    row->addStretch();
    // The three phase buttons are auto-exclusive, so one stays checked, and each passes its index
    // (0 for L1) to BtnPhaseClick.
    for (int p = 0; p < 3; ++p) {
        QToolButton* b = Button(top, QString("L%1").arg(p + 1), "");
        b->setCheckable(true);
        b->setAutoExclusive(true);
        BtnPhase[static_cast<std::size_t>(p)] = b;
        row->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, p] { BtnPhaseClick(p); });
    }
    // L1 starts checked to match Phase, which starts at 0.
    BtnPhase[0]->setChecked(true);
    CBoxHarm = new QComboBox(top);
    // Stays hidden unless SetHarmonics fills it.
    CBoxHarm->hide();
    row->addWidget(CBoxHarm);
    // activated fires only on a user's choice, so the setCurrentIndex in SetHarmonics does not
    // redraw.
    connect(CBoxHarm, &QComboBox::activated, this, &TCurveForm::CBoxHarmChange);
    BtnPrint = Button(top, "Print", "Print");
    row->addWidget(BtnPrint);
    row->addStretch();
    BtnMinRight = Button(top, "<<", "Compress right scale");
    BtnMaxRight = Button(top, ">>", "Expand right scale");
    BtnMaxRight->setEnabled(false);
    row->addWidget(BtnMinRight);
    row->addWidget(BtnMaxRight);
    main->addWidget(top);

    chart_ = new QChart;
    chart_->legend()->hide();
    upper_ = new QLineSeries;
    // With no lower series the area is filled from the upper line down to 0.
    area_ = new QAreaSeries(upper_);
    area_->setColor(QColor(255, 255, 0));
    area_->setBorderColor(QColor(255, 255, 0));
    area_->setPen(Qt::NoPen);
    chart_->addSeries(area_);
    // The chart owns the series and the axes it shows; the area does not own its line, and the
    // bottom axis the mode leaves unused stays the window's.
    upper_->setParent(area_);
    axisY_ = new QValueAxis;
    axisX_ = new QValueAxis(this);
    axisLogX_ = new QLogValueAxis(this);
    // Log bottom axis for CPF curves, with labels printed by "%g".
    axisLogX_->setBase(10);
    axisLogX_->setLabelFormat("%g");
    QFont small("Arial");
    small.setPointSize(7);
    for (QAbstractAxis* axis : std::initializer_list<QAbstractAxis*>{axisY_, axisX_, axisLogX_}) axis->setLabelsFont(small);
    chart_->addAxis(axisY_, Qt::AlignLeft);
    area_->attachAxis(axisY_);
    // The bottom margin leaves room under the axis labels for the foot lines.
    chart_->setMargins(QMargins(4, 4, 4, kFootHeight));
    // The foot lines belong to the chart's scene, so the printed chart carries them.
    for (std::size_t i = 0; i < footItems_.size(); ++i) {
        footItems_[i] = new QGraphicsSimpleTextItem(chart_);
        footItems_[i]->setFont(small);
    }
    Graph = new QChartView(chart_, this);
    Graph->setRenderHint(QPainter::Antialiasing);
    main->addWidget(Graph, 1);
    // Shown in place of the chart by ShowNotAvailable when a curve has no points.
    Msg = new QLabel("Data Not Available", this);
    QFont big = Msg->font();
    big.setPixelSize(24);
    Msg->setFont(big);
    Msg->setAlignment(Qt::AlignCenter);
    Msg->hide();
    main->addWidget(Msg, 1);

    connect(BtnMinLeft, &QToolButton::clicked, this, &TCurveForm::BtnMinLeftClick);
    connect(BtnMaxLeft, &QToolButton::clicked, this, &TCurveForm::BtnMaxLeftClick);
    connect(BtnMinRight, &QToolButton::clicked, this, &TCurveForm::BtnMinRightClick);
    connect(BtnMaxRight, &QToolButton::clicked, this, &TCurveForm::BtnMaxRightClick);
    connect(BtnPrint, &QToolButton::clicked, this, &TCurveForm::BtnPrintClick);
    // Foot lines sit at a fixed offset from the chart's bottom: for a chart 260 high they land at
    // y 216, 230 and 244.
    connect(chart_, &QChart::plotAreaChanged, this, [this](const QRectF&) {
        for (std::size_t i = 0; i < footItems_.size(); ++i)
            footItems_[i]->setPos(6, chart_->size().height() - kFootHeight + 4 + 14 * static_cast<double>(i));
    });
}

TCurveForm::~TCurveForm() = default;

// `line` must be 0 to 2; the text is kept in foot_ for FootLines() and also drawn on the chart.
void TCurveForm::SetFootLine(int line, const QString& text)
{
    foot_[static_cast<std::size_t>(line)] = text;
    footItems_[static_cast<std::size_t>(line)]->setText(text);
}

// Sets the file and measure that ReadCurve reopens, so it must come before any Show call; L2 and
// L3 are enabled only for three-phase records.
void TCurveForm::SetCurveHeader(const TMeasureFileInfo& info, int measure, bool threePhase, double recordTime)
{
    FileInfo = info;
    Measure = measure;
    ThreePhase = threePhase;
    BtnPhase[1]->setEnabled(threePhase);
    BtnPhase[2]->setEnabled(threePhase);
    // The file line is cut to 255 characters.
    SetFootLine(0, ("Survey File: " + QString::fromStdString(info.FileName)).left(255));
    // Uses the current Phase, which carries over from earlier presses.
    SetFootLine(1, QString("Channel: L%1").arg(Phase + 1));
    SetFootLine(2, "Date: " + QString::fromStdString(FormatDateTimePattern(recordTime, RunDateFormats().shortDate + " hh:mm")));
}

// The list index is -1 when no block is given, which makes ShowPhaseCurve clear the curve and show
// "Data Not Available".
void TCurveForm::SetHarmonics(const std::vector<TTrendBlock>& curveBlocks)
{
    curveBlocks_ = curveBlocks;
    CBoxHarm->clear();
    for (const TTrendBlock& block : curveBlocks_) CBoxHarm->addItem(QString::fromStdString(block.OrderName));
    CBoxHarm->setCurrentIndex(curveBlocks_.empty() ? -1 : 0);
    CBoxHarm->show();
}

// The order matters: mode, title and range are set before SetupChart reads them, and the new range
// is set before ShowPhaseCurve plots it; the scale buttons follow the new range last.
void TCurveForm::ShowCurve(TCurveMode mode, std::int64_t offset, std::int32_t stride, const TCurveRange& range)
{
    CurveOffset = offset;
    CurveStride = stride;
    CpfMode = mode == TCurveMode::Cpf;
    HarmonicMode = mode == TCurveMode::HarmonicDensity;
    setWindowTitle(CpfMode ? "CPF Curve" : "Density Curve");
    range_ = range;
    SetupChart();
    ShowPhaseCurve();
    UpdateScaleButtons();
}

void TCurveForm::ShowDensity(std::int64_t offset, std::int32_t stride, int classCount, int firstValue, float classWidth)
{
    ShowCurve(TCurveMode::Density, offset, stride, FullCurveRange(classCount, firstValue, classWidth));
}

void TCurveForm::ShowHarmonicDensity(std::int64_t recordPos, int classCount, int firstValue, float classWidth)
{
    // Stride is 0 because a harmonic curve's position comes from HarmonicCurveTotalAt for each
    // phase, not from a fixed step between phase blocks.
    ShowCurve(TCurveMode::HarmonicDensity, recordPos, 0, FullCurveRange(classCount, firstValue, classWidth));
}

void TCurveForm::ShowCpf(std::int64_t offset, std::int32_t stride, int count)
{
    // The range counts CPF values: the class count is `count`, the first value is 0 and the width
    // is 1.
    ShowCurve(TCurveMode::Cpf, offset, stride, FullCurveRange(count, 0, 1.0));
    // No scale steps along the CPF levels: all four buttons stay off.
    for (QToolButton* b : {BtnMinLeft, BtnMaxLeft, BtnMinRight, BtnMaxRight}) b->setEnabled(false);
}

// Both buffers are emptied first, so a failed reopen or read leaves no points and Plot reports no
// data; the file is reopened on each read.
void TCurveForm::ReadCurve(std::int64_t position)
{
    density_ = {};
    cpf_.clear();
    TDataFile F;
    if (!ReopenTrendDataFile(F, FileInfo, Measure)) return;
    if (CpfMode) {
        // Reads ClassCount floats for CPF, or a total followed by ClassCount counts for density.
        if (auto values = ReadCpfBlock(F, position, range_.ClassCount)) cpf_ = std::move(*values);
    } else if (auto block = ReadDensityBlock(F, position, range_.ClassCount)) {
        density_ = std::move(*block);
    }
}

// Both horizontal axes can be in the chart from an earlier mode, so every horizontal axis is
// removed and detached first; then only the axis for this mode is attached, while the Y axis
// stays.
void TCurveForm::SetupChart()
{
    chart_->setTitle(windowTitle());
    for (QAbstractAxis* axis : chart_->axes(Qt::Horizontal)) {
        area_->detachAxis(axis);
        chart_->removeAxis(axis);
        // Removing an axis ends the chart's ownership, so the window takes it back to keep it
        // alive for later modes.
        axis->setParent(this);
    }
    if (CpfMode) {
        axisY_->setTitleText("CPF %");
        chart_->addAxis(axisLogX_, Qt::AlignBottom);
        area_->attachAxis(axisLogX_);
    } else {
        axisY_->setTitleText("Samples %");
        // Labels carry a percent sign, so 5 prints as "5%".
        axisX_->setLabelFormat("%.3g%%");
        chart_->addAxis(axisX_, Qt::AlignBottom);
        area_->attachAxis(axisX_);
    }
}

// Builds the points from the buffer read last and the current range, then fits the axes to them.
// It returns false when there are no points, and the caller then shows "Data Not Available".
bool TCurveForm::Plot()
{
    const TCurvePoints curve = CpfMode ? CpfPoints(cpf_, range_) : DensityPoints(density_, range_);
    points_ = curve.Points;
    // The warning about left-out classes comes once for each window, not for each redraw.
    if (curve.LeftOut > 0 && !leftOutSaid_) {
        leftOutSaid_ = true;
        ShowMessage(LeftOutClassesMessage(Measure, CpfMode), MsgType::Warning, MbOk);
    }
    // Cleared before the empty check, so an old curve does not stay drawn.
    upper_->clear();
    if (points_.empty()) return false;
    double maxY = 0;
    for (const TCurvePoint& p : points_) {
        upper_->append(p.X, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    // 5% headroom above the peak: a peak of 40 gives a top of 42 before applyNiceNumbers rounds
    // it.
    axisY_->setRange(0, maxY > 0 ? maxY * 1.05 : 1);
    axisY_->applyNiceNumbers();
    if (CpfMode) {
        // A shade below 0.01: the axis takes its first label's power as log(min) / log(10),
        // which for 0.01 falls just above -2 and would start the labels at 0.1.
        axisLogX_->setRange(0.01 * (1 - 1e-9), curve.ToX);
    } else {
        // Ticks anchored at 0 with a round interval put the labels on whole multiples of the step.
        const TCurveAxis axis = DensityCurveAxis(curve.FromX, curve.ToX);
        axisX_->setRange(axis.Min, axis.Max);
        axisX_->setTickType(QValueAxis::TicksDynamic);
        axisX_->setTickAnchor(0);
        axisX_->setTickInterval(axis.TickInterval);
    }
    return true;
}

// The chart and the message swap places; the chart is also disabled while hidden.
void TCurveForm::ShowNotAvailable(bool notAvailable)
{
    Graph->setEnabled(!notAvailable);
    Graph->setVisible(!notAvailable);
    Msg->setVisible(notAvailable);
}

// isVisibleTo(this) answers from the label's own state even when the window itself is not shown.
bool TCurveForm::NotAvailable() const { return Msg->isVisibleTo(const_cast<TCurveForm*>(this)); }

// For a phase block the position is the offset plus Phase strides: offset 1000 with stride 84
// reads L3 at 1168. For a harmonic curve it is the record position plus the chosen block's
// per-phase offset.
void TCurveForm::ShowPhaseCurve()
{
    if (HarmonicMode) {
        const int chosen = CBoxHarm->currentIndex();
        if (chosen < 0 || chosen >= static_cast<int>(curveBlocks_.size())) {
            density_ = {};
        } else {
            ReadCurve(CurveOffset + HarmonicCurveTotalAt(curveBlocks_[static_cast<std::size_t>(chosen)], Phase));
        }
    } else {
        ReadCurve(CurveOffset + static_cast<std::int64_t>(Phase) * CurveStride);
    }
    ShowNotAvailable(!Plot());
}

void TCurveForm::BtnPhaseClick(int phase)
{
    // L2 and L3 are ignored for a single-phase record, even when pressed by code.
    if (phase > 0 && !ThreePhase) return;
    Phase = phase;
    // Checked again so that a call from code also moves the check mark.
    BtnPhase[static_cast<std::size_t>(phase)]->setChecked(true);
    SetFootLine(1, QString("Channel: L%1").arg(Phase + 1));
    ShowPhaseCurve();
}

void TCurveForm::CBoxHarmChange()
{
    // Only harmonic curves depend on the chosen order.
    if (HarmonicMode) ShowPhaseCurve();
}

// Both `>>` on the left and `<<` on the right narrow the view, so both follow CanCompress. In CPF
// mode the buttons keep the off state ShowCpf gave them.
void TCurveForm::UpdateScaleButtons()
{
    if (CpfMode) return;
    BtnMinLeft->setEnabled(range_.CanExpandLeft());
    BtnMaxLeft->setEnabled(range_.CanCompress());
    BtnMinRight->setEnabled(range_.CanCompress());
    BtnMaxRight->setEnabled(range_.CanExpandRight());
}

// Changes the range through the member pointer and replots from the data already read, without
// reading the file again.
void TCurveForm::ScalePressed(void (TCurveRange::*change)(), QToolButton* pressed, bool compress)
{
    if (CpfMode) return;
    (range_.*change)();
    UpdateScaleButtons();
    // The chart is shown before plotting, so a curve that plots after an earlier "Data Not
    // Available" becomes visible.
    ShowNotAvailable(false);
    if (!Plot()) {
        ShowNotAvailable(true);
        // After a narrowing press that leaves no points, that button is turned off.
        if (compress) pressed->setEnabled(false);
    }
}

void TCurveForm::BtnMinLeftClick() { ScalePressed(&TCurveRange::ExpandLeft, BtnMinLeft, false); }
void TCurveForm::BtnMaxLeftClick() { ScalePressed(&TCurveRange::CompressLeft, BtnMaxLeft, true); }
void TCurveForm::BtnMinRightClick() { ScalePressed(&TCurveRange::CompressRight, BtnMinRight, true); }
void TCurveForm::BtnMaxRightClick() { ScalePressed(&TCurveRange::ExpandRight, BtnMaxRight, false); }

namespace {
// Where the chart prints: 200-pixel margins counted at 600 dots per inch, its height the page
// width's share.
QRect CurvePageRect(const QPrinter& printer)
{
    // Width, in device pixels, of the page's paintable area.
    const int pageWidth = printer.pageLayout().paintRectPixels(printer.resolution()).width();
    const int margin = static_cast<int>(200 * printer.resolution() / 600.0);
    // At 600 dots per inch with a width of 4800, the rectangle runs from (200, 200) to (4600,
    // 2774).
    return {QPoint(margin, margin), QPoint(pageWidth - margin, static_cast<int>((pageWidth - 1) / 1.73))};
}
}  // namespace

void TCurveForm::BtnPrintClick()
{
    // A single page, on which the chart view is rendered into the page rectangle.
    AskAndPrintPages(windowTitle().toStdString(), [this](QPrinter& printer) {
        return TPrintedPages{1, [this, &printer](QPainter& painter, int) { Graph->render(&painter, CurvePageRect(printer)); }};
    });
}
