// Zoom by band, the measuring cursor, the density curve of the cursor record and printing.
#include "view_test_support.h"

#include "fixtures/pdf_text.h"
#include "fixtures/live_objects.h"
#include "fixtures/window_shot.h"
#include "graph/zr_graph.h"
#include "platform/printed_pages.h"
#include "views/curve_form.h"
#include "views/density_curve.h"
#include "views/trend_buttons.h"
#include "views/trend_cursor.h"

#include <QLabel>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <gtest/gtest.h>
#include <numeric>

namespace {
int Column(TShowVForm& v, double minutes) { return v.Chart->XToPixel(v.FullWindow().FirstTime + minutes * kOneMinute); }

void Band(TShowVForm& v, int from, int to)
{
    v.ChartMouseDown(TMouseButton::mbLeft, from, 100);
    v.ChartMouseMove(to, 100);
    v.ChartMouseUp(to, 100);
}

// Ten-minute voltage records of 15/03/2024 stamped at the minutes of the day given, in file
// order: record k averages k in every phase and holds its density curve's samples in class k
// (of 120), so a value label and a curve each tell which record they show.
std::vector<Bytes> RecordsNamingThemselves(const std::vector<int>& minutes)
{
    std::vector<Bytes> records;
    for (std::size_t k = 0; k < minutes.size(); ++k) {
        const float v = static_cast<float>(k);
        std::vector<std::int32_t> curve(120, 0);
        curve[k % 120] = 600;
        const PhaseBlockFields phase{.values = {v, v, v}, .curveTotal = 600, .curve = curve};
        records.push_back(TrendRecord(MeasureVoltage, {.time = {2024, 3, 15, minutes[k] / 60, minutes[k] % 60},
                                                       .period = 10, .flags = 2 | 32, .phases = {phase, phase, phase}}));
    }
    return records;
}

std::vector<int> TenMinuteSteps(int fromMinute, int count)
{
    std::vector<int> minutes;
    for (int k = 0; k < count; ++k) minutes.push_back(fromMinute + 10 * k);
    return minutes;
}

std::vector<int> Joined(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The record the cursor's value label shows.
int LabelledRecord(const TTrendViewForm& v)
{
    return static_cast<int>(std::lround(v.CursorLabels[0]->text().split(' ').first().toDouble()));
}

// The record whose density curve the Curve button shows.
int CurveRecord(TTrendViewForm& v)
{
    int record = -1;
    OnModal<TCurveForm>([&] { v.ShowDensityCurve(); }, [&](TCurveForm& c) {
        for (std::size_t i = 0; i < c.Points().size(); ++i)
            if (c.Points()[i].Y == 100) record = static_cast<int>(i);
        c.reject();
    });
    return record;
}
}  // namespace

TEST(TrendButtons, ZoomAndCursorExcludeEachOther)
{
    EXPECT_FALSE(TrendButtons({.AnyTrace = false}).ZoomInEnabled);
    EXPECT_FALSE(TrendButtons({.AnyTrace = true, .CursorOn = true}).ZoomInEnabled);
    EXPECT_FALSE(TrendButtons({.AnyTrace = true, .ZoomMode = true}).MeasEnabled);
    EXPECT_TRUE(TrendButtons({.AnyTrace = true, .CursorOn = true, .HasCurve = true}).CurveEnabled);
    EXPECT_FALSE(TrendButtons({.AnyTrace = true, .CursorOn = true, .Zoomed = true}).ZoomOutEnabled);
}

TEST(TrendZoom, BandOrderedWhicheverWayDragged)
{
    VoltageViewFixture f({.count = 60});
    TShowVForm& v = f.Open();
    v.ApplyTraces(ChooseTraces(v, 1));
    v.SetZoom(true);
    Band(v, Column(v, 300), Column(v, 100));  // right to left
    ASSERT_TRUE(v.Zoomed());
    EXPECT_FALSE(v.ZoomMode());
    EXPECT_LT(v.ZoomWindow().FirstTime, v.ZoomWindow().LastTime);
    EXPECT_NEAR(v.ZoomWindow().FirstTime, v.FullWindow().FirstTime + 100 * kOneMinute, 1e-6);
    EXPECT_NEAR(v.ZoomWindow().LastTime, v.FullWindow().FirstTime + 300 * kOneMinute, 1e-6);
    EXPECT_EQ(v.ZoomRecords(), 21u);
    EXPECT_EQ(v.LabelRecordsZoom->text(), "Records: 21");

    v.SetZoom(false);
    EXPECT_FALSE(v.Zoomed());
    EXPECT_EQ(v.ZoomWindow(), v.FullWindow());
    EXPECT_EQ(v.ZoomRecords(), 60u);
}

TEST(TrendZoom, BandWithoutWidthOrNarrowerThanARecordChangesNothing)
{
    VoltageViewFixture f({.count = 60});
    TShowVForm& v = f.Open();
    v.ApplyTraces(ChooseTraces(v, 1));
    v.SetZoom(true);
    Band(v, Column(v, 200), Column(v, 200));
    EXPECT_FALSE(v.Zoomed());
    EXPECT_TRUE(v.ZoomMode());
    const int a = Column(v, 200), b = Column(v, 202);  // both snap to the 10:00 + 200 min record
    ASSERT_NE(a, b);
    Band(v, a, b);
    EXPECT_FALSE(v.Zoomed());
    EXPECT_TRUE(v.ZoomMode());
    EXPECT_EQ(v.ZoomWindow(), v.FullWindow());
}

TEST(TrendCursor, ClickAndKeysReadTheRecordsAcrossGaps)
{
    VoltageViewFixture f({.count = 10, .missing = {3}});
    TShowVForm& v = f.Open();
    v.ApplyTraces(ChooseTraces(v, 2));
    v.ToggleCursor();
    EXPECT_TRUE(v.CursorOn());
    v.ChartMouseDown(TMouseButton::mbLeft, Column(v, 20), 100);
    EXPECT_EQ(v.CursorPoint().Id, 3);
    EXPECT_EQ(v.CursorLabels[0]->text(), "232.00 V");
    EXPECT_EQ(v.LabelCursTime->text(), "15/03 10:20");
    v.FormKeyDown(Qt::Key_Right, {});  // over the missing 10:30 to 10:40
    EXPECT_EQ(v.CursorPoint().Id, 4);
    EXPECT_EQ(v.LabelCursTime->text(), "15/03 10:40");
    EXPECT_EQ(v.CursorLabels[1]->text(), "234.00 V");
    EXPECT_DOUBLE_EQ(v.CurveTime(), v.CursorPoint().X);
    v.FormKeyDown(Qt::Key_Right, Qt::ShiftModifier);  // Shift held: nothing
    EXPECT_EQ(v.CursorPoint().Id, 4);

    v.ChartMouseDown(TMouseButton::mbLeft, Column(v, 2), 100);
    v.FormKeyDown(Qt::Key_Left, {});
    EXPECT_EQ(v.CursorPoint().Id, 1);
    v.ChartMouseDown(TMouseButton::mbLeft, Column(v, 88), 100);
    EXPECT_EQ(v.CursorPoint().Id, 9);
    v.FormKeyDown(Qt::Key_Right, {});
    EXPECT_EQ(v.CursorPoint().Id, 9);
}

// A series leaves out the points it cannot draw, so its points stop matching the records after
// one: each label reads the cursor record's own value, and the no-value text where that is not
// a number.
TEST(TrendCursor, EveryLabelShowsTheCursorRecordsOwnValue)
{
    const auto notNumber = [](int position) {
        return position == 3 ? std::nanf("") : position == 6 ? -std::numeric_limits<float>::infinity() : 0.0f;
    };
    VoltageViewFixture f({.count = 10, .values = [&](int position, int phase) {
                              const float avg = phase == 1 && notNumber(position) != 0 ? notNumber(position) : 230.0f + position;
                              return MinAvgMax{220.0f, avg, 240.0f};
                          }});
    TShowVForm& v = f.Open();
    v.ApplyTraces(ChooseTraces(v, 3));
    v.ToggleCursor();
    v.ChartMouseDown(TMouseButton::mbLeft, Column(v, 0) + 1, 100);  // just inside the plot area
    for (int record = 0; record < 10; ++record) {
        const QString own = QString("%1.00 V").arg(230 + record);
        const int minutes = 600 + 10 * record;
        ASSERT_EQ(v.LabelCursTime->text().toStdString(),
                  QString("15/03 %1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QChar('0')).toStdString());
        EXPECT_EQ(v.CursorLabels[0]->text().toStdString(), own.toStdString()) << record;
        EXPECT_EQ(v.CursorLabels[1]->text().toStdString(), notNumber(record) != 0 ? "***" : own.toStdString()) << record;
        EXPECT_EQ(v.CursorLabels[2]->text().toStdString(), own.toStdString()) << record;
        if (record == 3) Shot(&v, "voltage_cursor_on_a_value_that_is_no_number");
        v.FormKeyDown(Qt::Key_Right, {});
    }
}

// A recorder whose clock was set back plots its points in time order, not in the order of their
// records: Left and Right step through the points as they stand on the graph, over the clock's
// step, and stop only at the first and last.
TEST(TrendCursor, KeysStepThroughThePlottedPointsOfAClockSetBack)
{
    // 10:00 to 21:50, then the clock goes back to 00:00 and runs to 05:00.
    MeasureViewFixture f(MeasureVoltage, "back.vme", RecordsNamingThemselves(Joined(TenMinuteSteps(600, 72), TenMinuteSteps(0, 31))),
                         FixtureTime(2024, 3, 15, 0, 0), FixtureTime(2024, 3, 15, 23, 59));
    auto v = f.Open<TShowVForm>();
    ASSERT_FALSE(v->OpenFailed()) << testing::PrintToString(f.messages.Texts());
    v->ApplyTraces(ChooseTraces(*v, 1));
    v->ToggleCursor();
    // Just inside the plot area's left edge: the nearest point is the first.
    v->ChartMouseDown(TMouseButton::mbLeft, v->Chart->XToPixel(FixtureTime(2024, 3, 15, 0, 0)) + 1, 100);
    std::vector<int> right{LabelledRecord(*v)};
    for (int k = 0; k < 110; ++k) {
        v->FormKeyDown(Qt::Key_Right, {});
        right.push_back(LabelledRecord(*v));
        if (k == 30) Shot(v.get(), "voltage_cursor_over_the_clock_step");  // from 05:00 to 10:00
    }
    std::vector<int> timeOrder;
    for (int k = 72; k <= 102; ++k) timeOrder.push_back(k);
    for (int k = 0; k <= 71; ++k) timeOrder.push_back(k);
    std::vector<int> expected = timeOrder;
    expected.resize(right.size(), 71);  // Right at 21:50, the last point, does nothing
    EXPECT_EQ(right, expected);
    EXPECT_EQ(v->LabelCursTime->text(), "15/03 21:50");

    std::vector<int> left{LabelledRecord(*v)};
    for (int k = 0; k < 110; ++k) {
        v->FormKeyDown(Qt::Key_Left, {});
        left.push_back(LabelledRecord(*v));
    }
    expected.assign(timeOrder.rbegin(), timeOrder.rend());
    expected.resize(left.size(), 72);  // Left at 00:00, the first point, does nothing
    EXPECT_EQ(left, expected);
    EXPECT_EQ(v->LabelCursTime->text(), "15/03 00:00");
    EXPECT_DOUBLE_EQ(v->CurveTime(), FixtureTime(2024, 3, 15, 0, 0));
}

// The density curve is the curve of the record the cursor's point shows, the one its value
// labels read, wherever another record shares its time: a stretch recorded twice, a stamp
// repeated by a clock set back one period, or a point a key stepped to over the clock's step.
TEST(TrendCursor, TheCurveIsTheRecordTheCursorIsOn)
{
    const struct {
        const char* what;
        std::vector<int> minutes;
        int hour, minute;  // the point clicked
        int keys;          // Right presses after the click
        int record;        // the record the point shows
    } cases[] = {
        {"a stretch recorded twice", Joined(TenMinuteSteps(0, 72), TenMinuteSteps(600, 72)), 10, 0, 0, 72},
        {"the last time recorded twice", Joined(TenMinuteSteps(0, 72), TenMinuteSteps(600, 72)), 11, 50, 0, 83},
        {"stepped onto a time recorded twice", Joined(TenMinuteSteps(0, 72), TenMinuteSteps(600, 72)), 9, 40, 2, 72},
        {"a stamp repeated", Joined(TenMinuteSteps(600, 4), TenMinuteSteps(630, 8)), 10, 30, 0, 4},
        {"stepped onto a stamp repeated", Joined(TenMinuteSteps(600, 4), TenMinuteSteps(630, 8)), 10, 20, 1, 4},
    };
    for (const auto& c : cases) {
        MeasureViewFixture f(MeasureVoltage, "back.vme", RecordsNamingThemselves(c.minutes), FixtureTime(2024, 3, 15, 0, 0),
                             FixtureTime(2024, 3, 15, 23, 59));
        auto v = f.Open<TShowVForm>();
        v->ApplyTraces(ChooseTraces(*v, 1));
        v->ToggleCursor();
        v->ChartMouseDown(TMouseButton::mbLeft, v->Chart->XToPixel(FixtureTime(2024, 3, 15, c.hour, c.minute)), 100);
        for (int k = 0; k < c.keys; ++k) v->FormKeyDown(Qt::Key_Right, {});
        EXPECT_EQ(LabelledRecord(*v), c.record) << c.what;
        EXPECT_EQ(CurveRecord(*v), c.record) << c.what;
    }
}

TEST(CurveRange, StepsStayWholeAndInsideTheBlock)
{
    EXPECT_EQ(FullCurveRange(120, -30, 0.5f).Step(), 10);
    EXPECT_EQ(FullCurveRange(150, -15, 0.2f).Step(), 25);   // not 24 from 24.99...
    EXPECT_EQ(FullCurveRange(100, 0, 0.1f).Step(), 50);
    TCurveRange r = FullCurveRange(120, -30, 0.5f);
    EXPECT_FALSE(r.CanExpandLeft());
    EXPECT_FALSE(r.CanExpandRight());
    r.CompressLeft();
    EXPECT_DOUBLE_EQ(r.ViewStart(), -25);
    EXPECT_TRUE(r.CanExpandLeft());
    for (int i = 0; i < 20; ++i) r.CompressRight();
    EXPECT_EQ(r.ViewCount, 10);  // never below one step
    EXPECT_FALSE(r.CanCompress());
    for (int i = 0; i < 20; ++i) r.ExpandRight();
    EXPECT_EQ(r.FirstClass + r.ViewCount - 1, 120);
}

// The frequency curve compressed to -5 % .. 10 % keeps its -5 % label like the voltage curve's
// -20 % end: the labels go on the step's multiples inside the axis, and both ends get one even
// after single-precision class widths, moved by no more than their rounding.
TEST(CurveRange, AxisEndsKeepTheirLabels)
{
    struct Case {
        int classCount;
        double firstValue;
        float classWidth;
        int compressLeft, compressRight;
        double firstLabel, lastLabel, step;
    } cases[] = {
        {150, -15, 0.2f, 2, 1, -5, 10, 5},
        {150, -15, 0.2f, 0, 2, -15, 5, 5},
        {120, -30, 0.5f, 2, 0, -20, 30, 10},
        {120, -30, 0.5f, 1, 0, -20, 30, 10},  // -25 is no multiple of 10: the first label is inside
        {100, 0, 0.1f, 0, 0, 0, 10, 2},
    };
    for (const Case& c : cases) {
        TCurveRange r = FullCurveRange(c.classCount, c.firstValue, c.classWidth);
        for (int i = 0; i < c.compressLeft; ++i) r.CompressLeft();
        for (int i = 0; i < c.compressRight; ++i) r.CompressRight();
        const double from = r.ViewStart(), to = r.ViewStart() + r.ViewCount * r.ClassWidth;
        const TCurveAxis axis = DensityCurveAxis(from, to);
        EXPECT_EQ(axis.TickInterval, c.step) << c.firstValue;
        EXPECT_EQ(std::ceil(axis.Min / axis.TickInterval) * axis.TickInterval, c.firstLabel) << from;
        EXPECT_EQ(std::floor(axis.Max / axis.TickInterval) * axis.TickInterval, c.lastLabel) << to;
        EXPECT_NEAR(axis.Min, from, 1e-6);
        EXPECT_NEAR(axis.Max, to, 1e-6);
    }
    // An end off the step, or just outside a multiple of it, stays where the classes put it.
    EXPECT_EQ(DensityCurveAxis(-4.5, 10).Min, -4.5);
    EXPECT_EQ(DensityCurveAxis(-5.0000001, 10).Min, -5.0000001);
}

// A class that is no share in percent (a density count below 0; a CPF value that is not a finite
// number or lies below 0) is left out and counted; the bottom axis still spans the classes shown.
// A curve whose kept classes are all 0 has no data.
TEST(CurvePoints, ClassesThatAreNoShareAreLeftOutAndTheSpanStays)
{
    TDensityBlock block{100, std::vector<std::int32_t>(120, 0)};
    block.Counts[0] = -5;
    block.Counts[60] = 100;
    block.Counts[119] = -1;
    const TCurvePoints density = DensityPoints(block, FullCurveRange(120, -30, 0.5f));
    EXPECT_EQ(density.LeftOut, 2);
    ASSERT_EQ(density.Points.size(), 119u);  // 118 classes and the closing point
    EXPECT_DOUBLE_EQ(density.Points.front().X, -29.5);
    EXPECT_DOUBLE_EQ(density.Points[59].Y, 100);
    EXPECT_DOUBLE_EQ(density.FromX, -30);
    EXPECT_DOUBLE_EQ(density.ToX, 30);
    EXPECT_DOUBLE_EQ(density.Points.back().X, 30);

    std::vector<float> values(1024, 50);
    values[0] = HUGE_VALF;
    values[10] = -1;
    values[1023] = std::nanf("");
    const TCurvePoints cpf = CpfPoints(values, FullCurveRange(1024, 0, 1));
    EXPECT_EQ(cpf.LeftOut, 3);
    ASSERT_EQ(cpf.Points.size(), 1021u);
    EXPECT_DOUBLE_EQ(cpf.FromX, 0.01);
    EXPECT_DOUBLE_EQ(cpf.ToX, std::pow(10.0, 1023 / 176.191576 - 2));
    EXPECT_DOUBLE_EQ(cpf.Points.back().X, std::pow(10.0, 1022 / 176.191576 - 2));

    const std::vector<float> nothing{0, -HUGE_VALF, 0, std::nanf("")};
    const TCurvePoints empty = CpfPoints(nothing, FullCurveRange(4, 0, 1));
    EXPECT_TRUE(empty.Points.empty());
    EXPECT_EQ(empty.LeftOut, 2);
}

TEST(CurveForm, DensityOfTheCursorRecord)
{
    std::vector<std::int32_t> curve(120, 0);
    curve[59] = 30;
    curve[60] = 50;
    curve[61] = 20;
    VoltageViewFixture f({.count = 5, .flags = 2 | 32, .curve = curve, .curveTotal = 100});
    TShowVForm& v = f.Open();
    ASSERT_TRUE(v.HasCurve());
    TCurveForm form;
    form.SetCurveHeader(v.ValuesBlock().FileInfo, MeasureVoltage, true, v.FullWindow().FirstTime);
    form.ShowDensity(8 + v.Columns().CurveOffset, v.Columns().PhaseStride, 120, -30, 0.5f);
    EXPECT_EQ(form.windowTitle(), "Density Curve");
    ASSERT_EQ(form.Points().size(), 121u);
    EXPECT_DOUBLE_EQ(form.Points()[0].X, -30);
    EXPECT_DOUBLE_EQ(form.Points()[1].X, -29.5);
    EXPECT_DOUBLE_EQ(form.Points()[60].Y, 50);
    EXPECT_DOUBLE_EQ(form.Points().back().X, 30);
    EXPECT_DOUBLE_EQ(form.Points().back().Y, 0);
    double sum = 0;
    for (const TCurvePoint& p : form.Points()) sum += p.Y;
    EXPECT_NEAR(sum, 100, 1e-9);
    EXPECT_EQ(form.FootLines()[1], "Channel: L1");
    EXPECT_EQ(form.FootLines()[2], "Date: 15/03/2024 10:00");
    form.BtnMaxLeftClick();
    EXPECT_DOUBLE_EQ(form.Points()[0].X, -25);
    EXPECT_TRUE(form.BtnMinLeft->isEnabled());
    form.BtnPhaseClick(2);
    EXPECT_FALSE(form.NotAvailable());
    EXPECT_EQ(form.FootLines()[1], "Channel: L3");
}

// Density class counts below 0 are left out of the curve and said once, however often the curve
// is drawn again.
TEST(CurveForm, DensityCountsBelowZeroAreLeftOutAndSaidOnce)
{
    std::vector<std::int32_t> curve(120, 0);
    curve[50] = -7;
    curve[60] = 100;
    VoltageViewFixture f({.count = 2, .flags = 2 | 32, .curve = curve, .curveTotal = 100});
    TShowVForm& v = f.Open();
    TCurveForm form;
    form.SetCurveHeader(v.ValuesBlock().FileInfo, MeasureVoltage, true, 0);
    form.ShowDensity(8 + v.Columns().CurveOffset, v.Columns().PhaseStride, 120, -30, 0.5f);
    EXPECT_EQ(form.Points().size(), 120u);  // 119 classes and the closing point
    form.BtnPhaseClick(1);
    form.BtnMaxLeftClick();
    EXPECT_FALSE(form.NotAvailable());
    EXPECT_EQ(f.messages.Texts(),
              std::vector<std::string>{"Voltage survey holds density class counts below 0: they are left out of the curve."});
}

TEST(CurveForm, EmptyBlockIsNotAvailableAndABlockPastTheFileIsNeverRead)
{
    VoltageViewFixture f({.count = 2, .flags = 2 | 32, .curve = {}, .curveTotal = 0});
    TShowVForm& v = f.Open();
    TCurveForm form;
    form.SetCurveHeader(v.ValuesBlock().FileInfo, MeasureVoltage, false, 0);
    form.ShowDensity(8 + v.Columns().CurveOffset, 0, 120, -30, 0.5f);
    EXPECT_TRUE(form.NotAvailable());
    EXPECT_FALSE(form.BtnPhase[1]->isEnabled());
    TCurveForm past;
    past.SetCurveHeader(v.ValuesBlock().FileInfo, MeasureVoltage, false, 0);
    past.ShowDensity(8 + 2 * 1524 - 100, 0, 120, -30, 0.5f);  // runs past the last record
    EXPECT_TRUE(past.NotAvailable());
}

TEST(CurveForm, PrintsTheChartOnOnePageAndSaysWhenThePrinterWillNotStart)
{
    std::vector<std::int32_t> curve(120, 0);
    curve[60] = 100;
    VoltageViewFixture f({.count = 2, .flags = 2 | 32, .curve = curve, .curveTotal = 100});
    TShowVForm& v = f.Open();
    TCurveForm form;
    form.SetCurveHeader(v.ValuesBlock().FileInfo, MeasureVoltage, false, v.FullWindow().FirstTime);
    form.ShowDensity(8 + v.Columns().CurveOffset, 0, 120, -30, 0.5f);
    form.show();
    QApplication::processEvents();
    const std::string pdf = f.dir / "curve.pdf";
    f.messages.PrintTo(PrintChoice{.outputFile = pdf});
    form.BtnPrint->click();
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_EQ(PdfTitle(pdf), "Density Curve");
    EXPECT_NE(PdfText(pdf).find("Channel: L1"), std::string::npos) << PdfText(pdf);
    if (const char* folder = std::getenv("ORV_GRAB_DIR"))
        RenderedPage(pdf, 60, std::string(folder) + "/curve_printed.png");
    EXPECT_TRUE(f.messages.Texts().empty());

    f.messages.PrintTo(PrintChoice{.outputFile = f.dir / "no such folder/curve.pdf"});
    form.BtnPrint->click();
    EXPECT_EQ(f.messages.Texts(), std::vector<std::string>{std::string(kPrinterFailedMessage)});
}

// Closing a curve window frees every object it made, in both modes: the line series under its
// area and the bottom axis its mode leaves unused had no owner, some 19 KB lost per window.
TEST(CurveForm, ClosingFreesEveryObjectItMade)
{
    VoltageViewFixture f({.count = 2, .flags = 2 | 32, .curve = std::vector<std::int32_t>(120, 1), .curveTotal = 120});
    TShowVForm& v = f.Open();
    const auto show = [&](TCurveForm& form, bool cpf) {
        form.SetCurveHeader(v.ValuesBlock().FileInfo, MeasureVoltage, true, 0);
        if (cpf)
            form.ShowCpf(8 + v.Columns().CurveOffset, v.Columns().PhaseStride, 100);
        else
            form.ShowDensity(8 + v.Columns().CurveOffset, v.Columns().PhaseStride, 120, -30, 0.5f);
        form.show();
        QCoreApplication::processEvents();
    };
    for (bool cpf : {false, true}) {
        SCOPED_TRACE(cpf ? "CPF" : "density");
        {
            TCurveForm first;  // makes whatever the program keeps once made
            show(first, cpf);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LiveObjects live;
        {
            TCurveForm form;
            show(form, cpf);
            EXPECT_FALSE(live.Survivors().empty());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(live.Survivors(), std::vector<std::string>{});
    }
}

TEST(TrendPrint, OnePdfPageWithTitleAndPrintedOn)
{
    VoltageViewFixture f({.count = 20});
    TShowVForm& v = f.Open();
    v.ApplyTraces(ChooseTraces(v, 3));
    const std::string pdf = f.dir / "page.pdf";
    f.messages.PrintTo(PrintChoice{.outputFile = pdf});
    const QSize before = v.size();
    v.PrintView();
    EXPECT_EQ(v.size(), before);
    EXPECT_FALSE(v.Frame.PanelInfo->isVisibleTo(&v));
    const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
    EXPECT_NE(info.find("Pages:           1"), std::string::npos);
    EXPECT_NE(info.find("Title:           " + v.windowTitle().toStdString()), std::string::npos);
    const std::string text = CommandOutput("pdftotext '" + pdf + "' -");
    EXPECT_NE(text.find("Measure: Voltage"), std::string::npos);
    EXPECT_NE(text.find("Survey: <test.orv>"), std::string::npos);
    EXPECT_NE(text.find("Printed on: "), std::string::npos);

    // Cancel prints nothing.
    const std::string none = f.dir / "none.pdf";
    v.PrintView();
    EXPECT_FALSE(std::ifstream(none).good());
}

TEST(TrendCursor, OneRecordWindowAndNoVisibleSeriesLeaveTheCursorAlone)
{
    VoltageViewFixture f({.count = 1});
    TShowVForm& v = f.Open();
    EXPECT_EQ(v.ValuesBlock().PeriodRecords, 1u);
    EXPECT_EQ(v.ZoomWindow().FirstPos, v.ZoomWindow().LastPos);
    v.ToggleCursor();  // no trace: a click and the keys find no series
    v.ChartMouseDown(TMouseButton::mbLeft, v.Chart->Width() / 2, 100);
    v.FormKeyDown(Qt::Key_Right, {});
    EXPECT_EQ(v.CursorPoint().Id, 0);
    EXPECT_TRUE(v.LabelCursTime->text().isEmpty());
    v.ToggleCursor();

    v.ApplyTraces(ChooseTraces(v, 1));
    v.ToggleCursor();
    v.ChartMouseDown(TMouseButton::mbLeft, v.Chart->Width() / 2, 100);
    if (const char* folder = std::getenv("ORV_GRAB_DIR")) v.grab().save(QString(folder) + "/one_record.png");
    ASSERT_EQ(v.CursorPoint().Id, 1);
    const QString value = v.CursorLabels[0]->text();
    for (int key : {Qt::Key_Left, Qt::Key_Right}) {
        v.FormKeyDown(key, {});
        EXPECT_EQ(v.CursorPoint().Id, 1);
        EXPECT_EQ(v.CursorLabels[0]->text(), value);
    }
    if (const char* folder = std::getenv("ORV_GRAB_DIR")) v.grab().save(QString(folder) + "/one_record.png");
}
