// The waveform chart: series, axes and their labels, conversions, and the mouse handed to its
// helpers.
#include "views/waveform_chart.h"

#include "views/chart_cursor_line.h"
#include "views/chart_panner.h"
#include "views/chart_zoomer.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QMouseEvent>

#include <cmath>

namespace {
// Colours come packed with red in the low byte, then green, then blue: 0x0000FF gives pure red and
// 0xFF0000 pure blue.
QColor ToQColor(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

TValueRange RangeOf(const QCategoryAxis* axis) { return {axis->min(), axis->max()}; }

// Labels the axis already shows are left alone: changing them lays the chart out again.
void ApplyLabels(QCategoryAxis* axis, const std::vector<TAxisLabel>& labels)
{
    // The labels count as the same only when the axis starts at its minimum and every label
    // matches in order by text and end value. Any difference removes all labels and appends the
    // new ones from the minimum.
    const QStringList shown = axis->categoriesLabels();
    bool same = axis->startValue() == axis->min() && shown.size() == static_cast<qsizetype>(labels.size());
    for (std::size_t i = 0; same && i < labels.size(); ++i)
        same = shown[static_cast<qsizetype>(i)] == QString::fromStdString(labels[i].Text) &&
               axis->endValue(shown[static_cast<qsizetype>(i)]) == labels[i].Value;
    if (same) return;
    for (const QString& label : shown) axis->remove(label);
    axis->setStartValue(axis->min());
    for (const TAxisLabel& l : labels) axis->append(QString::fromStdString(l.Text), l.Value);
}

// The room along a horizontal axis: labels measured by their width.
TAxisRoom WidthRoom(double plot, double axis, const QFont& font)
{
    // The font metrics are captured by value, so the measuring function still works after this
    // call returns.
    return {plot, axis, [metrics = QFontMetricsF(font)](const std::string& text) {
                return metrics.horizontalAdvance(QString::fromStdString(text));
            }};
}

// The room along a vertical axis: every label one line high.
TAxisRoom HeightRoom(double plot, double axis, const QFont& font)
{
    // The line height is measured once here, and every label then takes that height whatever its
    // text.
    return {plot, axis, [height = QFontMetricsF(font).height()](const std::string&) { return height; }};
}

QCategoryAxis* NewAxis(const QFont& font)
{
    auto* axis = new QCategoryAxis;
    // Each label is drawn at its own value, not between two categories.
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setLabelsFont(font);
    axis->setTitleFont(font);
    axis->setGridLineColor(QColor(220, 220, 220));
    axis->setLinePenColor(Qt::black);
    return axis;
}
}  // namespace

TWaveformChart::TWaveformChart(QWidget* parent) : QChartView(parent)
{
    chart_ = new QChart;
    chart_->legend()->hide();
    chart_->setMargins(QMargins(2, 6, 2, 2));
    chart_->setBackgroundRoundness(0);
    SetPrinted(false);
    chart_->setPlotAreaBackgroundBrush(Qt::white);
    chart_->setPlotAreaBackgroundVisible(true);
    QFont font("Arial");
    font.setPixelSize(10);
    bottom_ = NewAxis(font);
    left_ = NewAxis(font);
    right_ = NewAxis(font);
    right_->setGridLineVisible(false);
    chart_->addAxis(bottom_, Qt::AlignBottom);
    chart_->addAxis(left_, Qt::AlignLeft);
    chart_->addAxis(right_, Qt::AlignRight);
    // All six series start on the bottom and left axes and hidden. SetTrace moves a series to the
    // right axis when asked and shows it.
    for (QLineSeries*& s : series_) {
        s = new QLineSeries;
        chart_->addSeries(s);
        s->attachAxis(bottom_);
        s->attachAxis(left_);
        s->setVisible(false);
    }
    setChart(chart_);
    // Qt's own rubber band is off, because zooming by drag is left to the zoomer helper.
    setRubberBand(QChartView::NoRubberBand);
    setRenderHint(QPainter::Antialiasing, false);
    setFocusPolicy(Qt::NoFocus);

    // The helpers are made before the connections below, which call cursor_->Update whenever a
    // range or the plot area changes. SetRanges at the end of the constructor already fires those
    // signals.
    zoomer_ = std::make_unique<TChartZoomer>(*this);
    panner_ = std::make_unique<TChartPanner>(*this);
    cursor_ = std::make_unique<TChartCursorLine>(*this);

    // QCategoryAxis derives from QValueAxis, so its rangeChanged signal serves here. A change to
    // any axis relabels the chart and moves the cursor line.
    for (QCategoryAxis* axis : {bottom_, left_, right_})
        connect(axis, &QValueAxis::rangeChanged, this, [this] {
            Relabel();
            cursor_->Update();
        });
    connect(chart_, &QChart::plotAreaChanged, this, [this] {
        Relabel();
        cursor_->Update();
    });
    // Initial ranges: X from -1 to 1, left from -350 to 350, right from -5 to 5.
    SetRanges({{-1, 1}, {-350, 350}, {-5, 5}});
}

TWaveformChart::~TWaveformChart() = default;

void TWaveformChart::SetTrace(int k, std::span<const double> values, double x0, double dx, std::uint32_t colour,
                              WaveformAxis axis)
{
    // k counts from 1, and at() throws for a k outside the six series.
    QLineSeries* s = series_.at(static_cast<std::size_t>(k - 1));
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(values.size()));
    // Non-finite values are left out, but each kept point keeps its index's X. With x0 0, dx 0.5
    // and values {1, NaN, 3}, the points are (0, 1) and (1, 3).
    for (std::size_t i = 0; i < values.size(); ++i)
        if (std::isfinite(values[i])) points.append({x0 + static_cast<double>(i) * dx, values[i]});
    QCategoryAxis* wanted = axis == WaveformAxis::Right ? right_ : left_;
    QCategoryAxis* other = axis == WaveformAxis::Right ? left_ : right_;
    // The series changes axis only when it hangs on the other vertical axis. The bottom axis stays
    // attached in every case.
    if (s->attachedAxes().contains(other)) {
        s->detachAxis(other);
        s->attachAxis(wanted);
    }
    QPen pen(ToQColor(colour));
    pen.setWidth(1);
    s->setPen(pen);
    s->replace(points);
    s->setVisible(true);
}

void TWaveformChart::ClearTrace(int k)
{
    QLineSeries* s = series_.at(static_cast<std::size_t>(k - 1));
    s->clear();
    s->setVisible(false);
}

bool TWaveformChart::TraceShown(int k) const { return series_.at(static_cast<std::size_t>(k - 1))->isVisible(); }

QList<QPointF> TWaveformChart::TracePoints(int k) const { return series_.at(static_cast<std::size_t>(k - 1))->points(); }

TZoomLevel TWaveformChart::Ranges() const { return {RangeOf(bottom_), RangeOf(left_), RangeOf(right_)}; }

void TWaveformChart::SetRanges(const TZoomLevel& ranges)
{
    // Each setRange fires rangeChanged, and the flag makes those Relabel calls return at once. The
    // single Relabel below then sees all three new ranges.
    relabelling_ = true;  // one relabelling for the three axes
    bottom_->setRange(ranges.X.Min, ranges.X.Max);
    left_->setRange(ranges.Left.Min, ranges.Left.Max);
    right_->setRange(ranges.Right.Min, ranges.Right.Max);
    relabelling_ = false;
    Relabel();
    cursor_->Update();
}

void TWaveformChart::SetAxisTitles(bool volts, const std::string& leftTitle, const std::string& rightTitle)
{
    // With the volts rule, Relabel takes the left title from VoltAxisUnit over the left range, and
    // leftTitle is kept but not shown. The right title is set directly.
    voltsRule_ = volts;
    leftTitle_ = QString::fromStdString(leftTitle);
    right_->setTitleText(QString::fromStdString(rightTitle));
    Relabel();
}

void TWaveformChart::SetPrinted(bool printed)
{
    chart_->setBackgroundBrush(printed ? QColor(Qt::white) : QColor(192, 192, 192));  // silver, as the trend graphs
}

QString TWaveformChart::LeftTitle() const { return left_->titleText(); }
QString TWaveformChart::RightTitle() const { return right_->titleText(); }
QStringList TWaveformChart::LeftLabels() const { return left_->categoriesLabels(); }
QStringList TWaveformChart::BottomLabels() const { return bottom_->categoriesLabels(); }

void TWaveformChart::Relabel()
{
    // The guard also stops the label changes made here from re-entering through the chart's
    // signals.
    if (relabelling_) return;
    relabelling_ = true;
    // The left title and its labels are decided together, so they always name the same unit.
    TAxisUnit unit{1, leftTitle_.toStdString()};
    // Left labels are divided by the unit's divisor, so they match the title. The right and bottom
    // labels use a divisor of 1.
    if (voltsRule_) unit = VoltAxisUnit(RangeOf(left_));
    left_->setTitleText(QString::fromStdString(unit.Title));
    // Fewer labels where the plot is too small for them all, rather than labels cut to "...".
    // The axes run along the chart inside its margins.
    const QRectF plot = chart_->plotArea();
    // The axes' room is the whole chart minus its margins, which is wider than the plot area.
    const QSizeF axes = chart_->size().shrunkBy(QMarginsF(chart_->margins()));
    const QFont font = bottom_->labelsFont();
    const TAxisRoom vertical = HeightRoom(plot.height(), axes.height(), font);
    ApplyLabels(left_, AxisLabels(RangeOf(left_), unit.Divisor, 8, vertical));
    ApplyLabels(right_, AxisLabels(RangeOf(right_), 1, 8, vertical));
    ApplyLabels(bottom_, AxisLabels(RangeOf(bottom_), 1, 10, WidthRoom(plot.width(), axes.width(), font)));
    relabelling_ = false;
}

// The plot area is mapped into scene coordinates, the frame the pixel conversions below work in.
QRectF TWaveformChart::PlotArea() const { return chart_->mapRectToScene(chart_->plotArea()); }

double TWaveformChart::XOfPixel(double px) const
{
    const QRectF plot = PlotArea();
    const TValueRange x = RangeOf(bottom_);
    // The mapping is linear. With a plot left of 50, a width of 200 and a range of 0 to 10, pixel
    // 150 gives 5. A zero-width plot gives the minimum.
    return plot.width() > 0 ? x.Min + (px - plot.left()) / plot.width() * (x.Max - x.Min) : x.Min;
}

double TWaveformChart::PixelOfX(double x) const
{
    const QRectF plot = PlotArea();
    const TValueRange r = RangeOf(bottom_);
    // An empty or reversed range puts every x at the plot's left edge.
    return r.Max > r.Min ? plot.left() + (x - r.Min) / (r.Max - r.Min) * plot.width() : plot.left();
}

TZoomLevel TWaveformChart::RangesOfPixels(const QRectF& rect) const
{
    const QRectF plot = PlotArea();
    auto vertical = [&](const TValueRange& r, double py) {
        // Pixels grow downwards, so the rectangle's bottom gives each vertical range's new minimum
        // and its top the maximum.
        return plot.height() > 0 ? r.Max - (py - plot.top()) / plot.height() * (r.Max - r.Min) : r.Min;
    };
    const TZoomLevel now = Ranges();
    return {{XOfPixel(rect.left()), XOfPixel(rect.right())},
            {vertical(now.Left, rect.bottom()), vertical(now.Left, rect.top())},
            {vertical(now.Right, rect.bottom()), vertical(now.Right, rect.top())}};
}

void TWaveformChart::mousePressEvent(QMouseEvent* event)
{
    // Panning, zooming and the cursor all take the left button.
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // The panner has first claim, then the zoomer. Only an unclaimed press inside the plot area
    // reaches OnPress, with its X value.
    if (panner_->Press(at) || zoomer_->Press(at)) return;
    if (PlotArea().contains(at) && OnPress) OnPress(XOfPixel(at.x()));
}

void TWaveformChart::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Moves that neither helper claims go to QChartView's default handling.
    if (panner_->Move(at) || zoomer_->Move(at)) return;
    QChartView::mouseMoveEvent(event);
}

void TWaveformChart::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (panner_->Release(at) || zoomer_->Release(at)) return;
    QChartView::mouseReleaseEvent(event);
}

void TWaveformChart::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only a left-button double-click calls OnDoubleClick; other buttons are ignored.
    if (event->button() == Qt::LeftButton && OnDoubleClick) OnDoubleClick();
}

// The wheel would scroll the view's scene, not the chart's ranges.
void TWaveformChart::wheelEvent(QWheelEvent* event) { event->ignore(); }
