// The voltage view: creation, refusals, plotting with gaps, the legend and the values block
// (its kilovolts are a row of two_axis_views_test.cpp's scaled members).
#include "view_test_support.h"

#include "app/main_form.h"
#include "dialogs/elided_label.h"
#include "fixtures/clock_back_fixture.h"
#include "fixtures/selection_fixture.h"
#include "fixtures/window_shot.h"
#include "graph/zr_graph.h"
#include "views/trace_settings.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

TEST(VoltageView, NewViewShowsHeadAndNoTrace)
{
    VoltageViewFixture f({.count = 10});
    TShowVForm& v = f.Open();
    EXPECT_FALSE(v.OpenFailed());
    EXPECT_EQ(v.ViewKind(), TViewKind::Voltage);
    EXPECT_TRUE(v.windowTitle().startsWith("Survey File <"));
    EXPECT_TRUE(v.windowTitle().endsWith("> - Voltage"));
    EXPECT_EQ(v.Frame.LabelIni->text(), "Start date: 15/03/2024 10:00");
    EXPECT_EQ(v.Frame.LabelEnd->text(), "Stop date: 15/03/2024 11:30");
    EXPECT_EQ(v.Frame.LabelNRec->text(), "Records: 10  (Rate: 10min)");
    EXPECT_EQ(v.Frame.LabelDescr->text(), "Description: Feeder 3");
    EXPECT_EQ(v.Frame.LabelInfo->text(), "Survey: <test.orv>");
    for (QLabel* l : v.LegendLabels) EXPECT_EQ(l->text(), "none");
    EXPECT_FALSE(v.AnyTrace());
    EXPECT_EQ(v.Chart->FirstVisibleSeries(), 0);
    EXPECT_EQ(v.Chart->YAxis.Title(), "Volt");
    EXPECT_DOUBLE_EQ(v.Chart->XAxis.Min(), ViewStart());

    const TValuesBlock b = v.ValuesBlock();
    EXPECT_EQ(b.SurveyName, "test.orv");
    EXPECT_EQ(b.FileInfo.FileName, f.path);
    EXPECT_EQ(b.PeriodRecords, 10u);
    EXPECT_EQ(b.InfoPrint.RecordsLine, "Records: 10  (Rate: 10min)");
    EXPECT_EQ(b.InfoPrint.SiteLine, "Site: Substation");
    EXPECT_TRUE(f.messages.messages.empty());
}

// A view reads the survey of its context, not the program-wide selection, which a wizard may
// have filled anew by the time the view opens.
TEST(VoltageView, OpensOnItsContextsSelectionNotTheProgramWideOne)
{
    KeptSurveySelection kept;
    VoltageViewFixture f({.count = 10});
    TSurveySelection own = f.selection;
    own.Name = "own.orv";
    own.Description = "Feeder 9";
    SurveySelection() = TSurveySelection{};  // no voltage file: a view reading it could not open
    std::unique_ptr<TShowVForm> v = CreateTrendView<TShowVForm>(f.services.Context(own));
    ASSERT_FALSE(v->OpenFailed()) << testing::PrintToString(f.messages.Texts());
    EXPECT_EQ(v->Frame.LabelDescr->text(), "Description: Feeder 9");
    EXPECT_EQ(v->Frame.LabelInfo->text(), "Survey: <own.orv>");
    EXPECT_EQ(v->ValuesBlock().SurveyName, "own.orv");
    EXPECT_EQ(v->ValuesBlock().FileInfo.FileName, f.path);
    EXPECT_EQ(v->ValuesBlock().PeriodRecords, 10u);
}

// The main window opens a view on a copy of the selection; the view's values sheet runs over
// that survey and period even after the program-wide selection has changed.
TEST(VoltageView, KeepsTheSelectionItWasOpenedOnAfterTheProgramWideOneChanges)
{
    KeptSurveySelection kept;
    VoltageViewFixture f({.count = 10});
    const TSurveySelection opened = f.selection;
    SurveySelection() = opened;  // as the selection wizard leaves it for the main window
    TMainForm form;
    RegisterTrendViews(form.WindowRegistry);
    std::vector<TSurveySelection> sheetsOn;
    form.WindowRegistry.RoadWindows().ValuesSheet = [&](const TChildContext& context, const TValuesBlock& block,
                                                        int measureKind) -> TChildForm* {
        sheetsOn.push_back(context.Selection());
        EXPECT_EQ(block.SurveyName, "test.orv");
        EXPECT_EQ(measureKind, MeasureVoltage);
        return nullptr;
    };
    form.show();
    form.OpenSurveyViews();
    ASSERT_EQ(form.MdiArea->subWindowList().size(), 1);
    SurveySelection().Name = "next.orv";
    SurveySelection().Start += 7;
    SurveySelection().Stop += 7;
    form.BtnValuesClick();
    ASSERT_EQ(sheetsOn.size(), 1u);
    EXPECT_EQ(sheetsOn[0], opened);
    EXPECT_EQ(form.ActiveChild()->Context().Selection(), opened);
}

TEST(VoltageView, ThreeTracesPlotWithGapsWhereRecordsAreMissing)
{
    VoltageViewFixture f({.count = 10, .missing = {4}});
    TShowVForm& v = f.Open();
    v.ApplyTraces(ChooseTraces(v, 3));
    EXPECT_TRUE(v.AnyTrace());
    EXPECT_EQ(v.ZoomRecords(), 9u);
    EXPECT_EQ(v.LegendLabels[0]->text(), "L1 Average");
    EXPECT_EQ(v.LegendLabels[1]->text(), "L2 Average");
    EXPECT_EQ(v.LegendLabels[2]->text(), "L3 Average");
    EXPECT_EQ(v.LegendLabels[3]->text(), "none");
    for (int s = 1; s <= 3; ++s) {
        const TSeries& series = v.Chart->GetSeries(s);
        ASSERT_EQ(series.Count(), 9);
        const std::vector<std::uint8_t> connects = SeriesJoins(series);
        EXPECT_EQ(connects, (std::vector<std::uint8_t>{0, 1, 1, 1, 0, 1, 1, 1, 1})) << s;
    }
    EXPECT_EQ(v.Chart->GetSeries(1).Y(0), 230);
    EXPECT_EQ(v.ScalePrefix(), TScalePrefix::None);
    EXPECT_EQ(v.Chart->YAxis.Title(), "Volt");
}

// The times are read once, when the view is created: plots and zooms read their values and
// take the times read then, one array the traces share. A stamp changed after the creation
// (here 10:30 to 10:33, and an average to 300) moves no point, and the new value is plotted.
TEST(VoltageView, PlotsTakeTheTimesReadAtCreation)
{
    VoltageViewFixture f({.count = 10});
    TShowVForm& v = f.Open();
    PatchFile(f.path, 8 + 3 * 60 + 4, {33});
    PatchFile(f.path, 8 + 3 * 60 + 24, {0x00, 0x00, 0x96, 0x43});  // 300.0f
    v.ApplyTraces(ChooseTraces(v, 2));
    const TSeries& l1 = v.Chart->GetSeries(1);
    const TSeries& l2 = v.Chart->GetSeries(2);
    ASSERT_EQ(l1.Count(), 10);
    EXPECT_DOUBLE_EQ(l1.Xs()[3], ViewStart() + 30 * kOneMinute);
    EXPECT_EQ(l1.Y(3), 300);
    EXPECT_EQ(l1.Xs().data(), l2.Xs().data());

    v.SetZoom(true);  // a zoom band over records 2 to 5 reads those records only
    const int left = v.Chart->XToPixel(ViewStart() + 20 * kOneMinute), right = v.Chart->XToPixel(ViewStart() + 50 * kOneMinute);
    const int row = v.Chart->Dimensions.TopMargin() + 20;
    v.ChartMouseDown(TMouseButton::mbLeft, left, row);
    v.ChartMouseMove(right, row);
    v.ChartMouseUp(right, row);
    ASSERT_TRUE(v.Zoomed());
    EXPECT_EQ(v.ZoomRecords(), 4u);
    EXPECT_EQ(l1.Count(), 4);
    EXPECT_DOUBLE_EQ(l1.Xs()[1], ViewStart() + 30 * kOneMinute);
    EXPECT_EQ(l1.Y(1), 300);
    EXPECT_EQ(l1.Connected(0), false);  // the zoomed window's first point joins nothing
    EXPECT_TRUE(f.messages.messages.empty());
}

TEST(VoltageView, UnreadableStampClosesTheViewWithOneMessage)
{
    VoltageViewFixture f({.count = 10});
    PatchFile(f.path, 8 + 5 * 60 + 3, {13});  // record 5: month 13
    TChildForm* view = CreateVoltageView(f.services.Context(f.selection), nullptr);
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(f.messages.Texts(), std::vector<std::string>{"Invalid Date"});
}

TEST(VoltageView, RefusedFileIsNotRead)
{
    VoltageViewFixture f({.count = 10});
    PatchFile(f.path, 4, {11, 0, 0, 0});  // record count no longer matches the end offset
    EXPECT_EQ(CreateVoltageView(f.services.Context(f.selection), nullptr), nullptr);
    EXPECT_EQ(f.messages.Texts(), std::vector<std::string>{"Voltage survey is corrupted. Unable to open the file."});
}

namespace {
// A legend label's rectangle in the legend panel's coordinates.
QRect InLegend(const TTrendViewForm& v, const QWidget* label)
{
    return QRect(label->mapTo(v.PanelLegend, QPoint(0, 0)), label->size());
}

// Records at 11 kV with every percentile: the longest trace names beside the widest readouts
// ("11.234 kV").
VoltageSeriesFields PercentileRecords()
{
    return {.count = 60, .flags = 2 | 4 | 8 | 16,
            .values = [](int i, int) { return MinAvgMax{11000.0f + i, 11100.0f + i, 11200.0f + i}; },
            .percentiles = [](int i, int) {
                const float v = 11234.0f + i;
                return std::array<float, 6>{v, v, v, v, v, v};
            }};
}

// Six percentile traces, L1 to L3 in turn, and the cursor on the middle of the graph.
void ShowSixPercentileTraces(TShowVForm& v)
{
    TTraceSettings s = v.Traces();
    for (int k = 0; k < 6; ++k) {
        s.Entries[k].Item = 4 + k;  // "Min Percentile 90%" ... "Max Percentile 99%"
        s.Entries[k].Phase = k % 3;
    }
    ResolveOffsets(s, v.Columns().Columns, v.Columns().StatCount());
    v.ApplyTraces(s);
    v.ToggleCursor();
    v.ChartMouseDown(TMouseButton::mbLeft, v.Chart->Width() / 2, 100);
}
}  // namespace

TEST(TrendLegend, LongNamesShowWholeBesideTheirValues)
{
    VoltageViewFixture f(PercentileRecords());
    TShowVForm& v = f.Open();
    ShowSixPercentileTraces(v);
    QApplication::processEvents();
    if (const char* folder = std::getenv("ORV_GRAB_DIR")) v.grab().save(QString(folder) + "/legend_long_names.png");
    EXPECT_EQ(v.LegendLabels[3]->text(), "L1 Max Percentile 95%");

    // Every shown legend text lies whole inside the legend, and none covers another.
    std::vector<QLabel*> shown;
    for (QLabel* label : v.PanelLegend->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty()) shown.push_back(label);
    ASSERT_GE(shown.size(), 14u);  // title, time, six names, six values
    for (QLabel* label : shown) {
        const QString text = label->text();
        EXPECT_TRUE(v.PanelLegend->contentsRect().contains(InLegend(v, label))) << text.toStdString();
        const QFontMetrics m = label->fontMetrics();
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << text.toStdString();
            for (const QString& word : text.split(' ')) EXPECT_LE(m.horizontalAdvance(word), label->width()) << text.toStdString();
        } else {
            EXPECT_LE(m.horizontalAdvance(text), label->width()) << text.toStdString();
        }
        for (QLabel* other : shown)
            if (other != label && other->geometry().intersects(label->geometry()))
                ADD_FAILURE() << text.toStdString() << " covers " << other->text().toStdString();
    }
}

TEST(TrendLegend, NarrowViewNarrowsTheLegendAndCutsItsNamesAndHeaderLines)
{
    // Five views tiled side by side: each about 250 pixels wide.
    VoltageViewFixture f(PercentileRecords());
    TShowVForm& v = f.Open();
    ShowSixPercentileTraces(v);
    QMdiArea area;
    area.resize(1250, 600);
    QMdiSubWindow* sub = area.addSubWindow(f.view.release());  // the area owns the view from here
    area.show();
    sub->setGeometry(0, 0, 250, 600);
    QApplication::processEvents();
    if (const char* folder = std::getenv("ORV_GRAB_DIR")) sub->grab().save(QString(folder) + "/legend_narrow_view.png");

    // The legend gives the graph the larger share, and the whole view stays inside its window.
    EXPECT_LE(v.PanelLegend->width(), v.width() * 2 / 5);
    EXPECT_GE(v.Chart->Width(), v.width() / 2);
    EXPECT_LE(v.PanelLegend->geometry().right(), v.rect().right());
    const char* names[6] = {"L1 Min Percentile 90%", "L2 Max Percentile 90%", "L3 Min Percentile 95%",
                            "L1 Max Percentile 95%", "L2 Min Percentile 99%", "L3 Max Percentile 99%"};
    for (std::size_t k = 0; k < 6; ++k) {
        const TElidedLabel* name = v.LegendLabels[k];
        const QLabel* value = v.CursorLabels[k];
        EXPECT_EQ(name->FullText(), names[k]);
        EXPECT_EQ(name->toolTip(), name->FullText());
        EXPECT_TRUE(name->text().contains(QChar(0x2026))) << name->text().toStdString();
        EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width()) << name->text().toStdString();
        // the readout stays whole, inside the legend and beside its name
        EXPECT_LE(value->fontMetrics().horizontalAdvance(value->text()), value->width()) << value->text().toStdString();
        EXPECT_TRUE(v.PanelLegend->contentsRect().contains(InLegend(v, value))) << value->text().toStdString();
        EXPECT_FALSE(InLegend(v, name).intersects(InLegend(v, value))) << k;
    }
    // The header's lines and the cursor time are cut with an ellipsis (a readout keeps its end),
    // each kept whole for the printed page and the tooltip.
    const TPrintedFrame& frame = v.Frame;
    const std::vector<TFittedLabel*> lines{qobject_cast<TFittedLabel*>(frame.LabelIni),
                                           qobject_cast<TFittedLabel*>(frame.LabelEnd),
                                           qobject_cast<TFittedLabel*>(frame.LabelNRec),
                                           qobject_cast<TFittedLabel*>(frame.LabelDescr),
                                           qobject_cast<TFittedLabel*>(frame.LabelSite),
                                           qobject_cast<TFittedLabel*>(frame.LabelOperator),
                                           qobject_cast<TFittedLabel*>(v.LabelCursTime)};
    for (TFittedLabel* line : lines) {
        ASSERT_NE(line, nullptr);
        const QString shown = line->ShownText();
        EXPECT_LE(line->fontMetrics().horizontalAdvance(shown), line->contentsRect().width()) << shown.toStdString();
        if (shown == line->text()) continue;
        const bool readout = line->alignment() & Qt::AlignRight;
        EXPECT_TRUE(readout ? shown.startsWith(QChar(0x2026)) : shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(readout ? line->text().endsWith(shown.mid(1)) : line->text().startsWith(shown.chopped(1)))
            << shown.toStdString();
    }
    EXPECT_EQ(frame.LabelDescr->text(), "Description: Feeder 3");
    EXPECT_NE(lines[3]->ShownText(), frame.LabelDescr->text());

    // Back at a width with room for it, the legend has its full width and whole names again.
    sub->setGeometry(0, 0, 700, 600);
    QApplication::processEvents();
    EXPECT_EQ(v.PanelLegend->width(), 190);
    EXPECT_EQ(v.LegendLabels[3]->text(), "L1 Max Percentile 95%");
    for (TFittedLabel* line : lines) EXPECT_EQ(line->ShownText(), line->text()) << line->text().toStdString();
}

TEST(TrendLegend, ShortWindowCutsTheLegendInsteadOfSqueezingItsRows)
{
    // Tiled 180 pixels high, the view leaves the legend far less height than its rows need.
    VoltageViewFixture f({.count = 60});
    TShowVForm& v = f.Open();
    v.ApplyTraces(ChooseTraces(v, 6));
    v.ToggleCursor();
    v.ChartMouseDown(TMouseButton::mbLeft, v.Chart->Width() / 2, 100);
    QMdiArea area;
    area.resize(700, 600);
    QMdiSubWindow* sub = area.addSubWindow(f.view.release());  // the area owns the view from here
    area.show();
    sub->setGeometry(0, 0, 700, 180);  // as the Window menu's tiling places it
    QApplication::processEvents();
    ASSERT_LT(v.PanelLegend->height(), 150);
    std::vector<QLabel*> texts;
    for (QLabel* label : v.PanelLegend->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty()) texts.push_back(label);
    ASSERT_GE(texts.size(), 14u);
    for (QLabel* label : texts) {
        EXPECT_GE(label->height(), label->fontMetrics().height()) << label->text().toStdString();
        for (QLabel* other : texts)
            if (other != label && InLegend(v, other).intersects(InLegend(v, label)))
                ADD_FAILURE() << label->text().toStdString() << " covers " << other->text().toStdString();
    }
    // The first rows stay in sight.
    EXPECT_TRUE(v.PanelLegend->contentsRect().contains(InLegend(v, v.PanelTitle)));
    EXPECT_TRUE(v.PanelLegend->contentsRect().contains(InLegend(v, v.LegendLabels[0])));
}

// Ten views tiled one above another each keep a graph of a readable height.
TEST(VoltageView, TiledWithManyViewsTheGraphKeepsItsLeastHeight)
{
    VoltageViewFixture f({.count = 10});
    TMainForm form;
    form.resize(1000, 640);
    form.show();
    std::vector<TShowVForm*> views;
    for (int k = 0; k < 10; ++k) {
        views.push_back(CreateTrendView<TShowVForm>(f.services.Context(f.selection)).release());
        form.AddChild(views.back());
    }
    form.ItemTileHoriz->trigger();
    QApplication::processEvents();
    for (TShowVForm* v : views) {
        EXPECT_GE(v->Chart->height(), kLeastGraphHeight);
        EXPECT_EQ(v->Frame.PanelTop->height(), 56);
    }
}

TEST(VoltageView, CascadeGivesATiledViewBackItsOpeningSize)
{
    VoltageViewFixture f({.count = 10});
    TShowVForm& v = f.Open();
    QMdiArea area;
    area.resize(1000, 800);
    QMdiSubWindow* sub = area.addSubWindow(f.view.release());  // the area owns the view from here
    area.show();
    sub->setGeometry(0, 0, 1000, 160);  // tiled
    area.cascadeSubWindows();
    QApplication::processEvents();
    EXPECT_EQ(v.size(), QSize(620, 400));
}

// A recorder whose clock was set back: each period's view counts and reads exactly the records
// whose times lie in it, its head lines and time axis run from their earliest to their latest
// time, and the clock's message is shown once, at its opening. The graph keeps its points in
// time order: a time recorded twice shows the record recorded last, and the pen is lifted where
// the clock went back.
TEST(VoltageView, ClockSetBackReadsTheRecordsOfThePeriodInTimeOrder)
{
    const struct {
        const char* start;
        const char* stop;
        TRecordSet shown;               // the records the graph shows, in time order
        std::vector<std::size_t> lifts;  // the points whose pen is lifted
    } views[] = {
        {"11:00", "21:50", TRecordSet(78, 143), {0}},
        {"00:00", "10:50", TRecordSet({{0, 59}, {72, 77}}), {0, 60}},
        {"00:00", "21:50", TRecordSet({{0, 59}, {72, 143}}), {0, 60}},
        {"10:00", "11:50", TRecordSet(72, 83), {0}},
        {"05:00", "06:50", TRecordSet(30, 41), {0}},
        {"12:30", "13:50", TRecordSet(87, 95), {0}},
    };
    const auto& periods = ClockSetBackPeriods();
    ASSERT_EQ(periods.size(), std::size(views));
    for (std::size_t k = 0; k < periods.size(); ++k) {
        const ClockBackPeriod& p = periods[k];
        TempProgDir dir;
        ScriptedMessages messages;
        RecordingChildServices services;
        const std::string path = WriteClockSetBackFile(dir / "back.vme");
        const std::optional<TSurveySelection> selection = VoltageSurvey(path, p.start, p.stopMinute);
        ASSERT_TRUE(selection);
        std::unique_ptr<TShowVForm> v = CreateTrendView<TShowVForm>(services.Context(*selection));
        ASSERT_FALSE(v->OpenFailed()) << p.what;
        EXPECT_EQ(messages.Texts(), p.Messages({path})) << p.what;
        const std::string count = std::to_string(p.records.Count());
        EXPECT_EQ(v->Frame.LabelIni->text().toStdString(), std::string("Start date: 15/03/2024 ") + views[k].start) << p.what;
        EXPECT_EQ(v->Frame.LabelEnd->text().toStdString(), std::string("Stop date: 15/03/2024 ") + views[k].stop) << p.what;
        EXPECT_EQ(v->Frame.LabelNRec->text().toStdString(), "Records: " + count + "  (Rate: 10min)") << p.what;
        EXPECT_EQ(v->ValuesBlock().PeriodRecords, static_cast<std::uint32_t>(p.records.Count())) << p.what;

        v->ApplyTraces(ChooseTraces(*v, 1));
        EXPECT_EQ(v->ZoomRecords(), static_cast<std::uint32_t>(p.records.Count())) << p.what;
        EXPECT_EQ(Plotted(*v, 1), RecordIndexes(views[k].shown)) << p.what;
        std::vector<std::size_t> lifts;
        const std::vector<std::uint8_t> joins = SeriesJoins(v->Chart->GetSeries(1));
        for (std::size_t i = 0; i < joins.size(); ++i)
            if (!joins[i]) lifts.push_back(i);
        EXPECT_EQ(lifts, views[k].lifts) << p.what;
        EXPECT_DOUBLE_EQ(v->Chart->XAxis.Min(), v->FullWindow().FirstTime) << p.what;
        EXPECT_EQ(messages.messages.size(), p.told ? 1u : 0u) << p.what;
    }
}

// A zoom inside a view whose clock was set back reads the records of the band's times from both
// stretches, and says nothing more.
TEST(VoltageView, ZoomAfterTheClockWasSetBackTakesBothStretches)
{
    TempProgDir dir;
    ScriptedMessages messages;
    RecordingChildServices services;
    const std::string path = WriteClockSetBackFile(dir / "back.vme");
    const std::optional<TSurveySelection> selection = VoltageSurvey(path, ClockBackTime(0, 0), ClockBackTime(21, 59));
    ASSERT_TRUE(selection);
    std::unique_ptr<TShowVForm> v = CreateTrendView<TShowVForm>(services.Context(*selection));
    v->show();
    QApplication::processEvents();
    v->ApplyTraces(ChooseTraces(*v, 1));
    messages.Clear();
    v->SetZoom(true);
    const int row = v->Chart->Dimensions.TopMargin() + 20;
    const int left = v->Chart->XToPixel(ClockBackTime(10, 30)), right = v->Chart->XToPixel(ClockBackTime(11, 30));
    v->ChartMouseDown(TMouseButton::mbLeft, left, row);
    v->ChartMouseMove(right, row);
    v->ChartMouseUp(right, row);
    ASSERT_TRUE(v->Zoomed());
    EXPECT_EQ(v->ZoomRecords(), 14u);  // 10:30 to 11:30 before the clock went back, and after
    EXPECT_EQ(v->ZoomWindow().Runs, (std::vector<TRecordRun>{{63, 69}, {75, 81}}));
    EXPECT_EQ(Plotted(*v, 1), (std::vector<double>{75, 76, 77, 78, 79, 80, 81}));
    EXPECT_EQ(v->LabelZoomCurIni->text().toStdString(), "15/03 10:30");
    EXPECT_EQ(v->LabelZoomCurEnd->text().toStdString(), "15/03 11:30");
    EXPECT_EQ(v->LabelRecordsZoom->text().toStdString(), "Records: 14");
    EXPECT_TRUE(messages.messages.empty()) << testing::PrintToString(messages.Texts());
    v->SetZoom(false);
    EXPECT_EQ(v->ZoomRecords(), 144u);
    EXPECT_TRUE(messages.messages.empty());
    Shot(v.get(), "voltage_clock_set_back");
}
