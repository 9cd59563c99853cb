// Every member of the trend-view family, opened through the one factory on a small file of its
// measure: creation ran (captions, head lines, values block), the member's traces dialog opens
// with the member's captions, and a trace chosen there is plotted, named and read out as the
// file holds it. Each member has a row here; a member without one fails the test.
#include "view_test_support.h"

#include "graph/zr_graph.h"
#include "views/traces_dlg.h"
#include "views/traces_en_dlg.h"
#include "views/traces_hrm_curr_dlg.h"
#include "views/traces_hrm_dlg.h"
#include "views/traces_w_dlg.h"
#include "views/trend_views.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <type_traits>

// Only the factory can make the key a view's constructor asks for, so no view skips FormCreate.
static_assert(!std::is_default_constructible_v<TTrendViewForm::CreationKey>);

namespace {
// One expectation row per trend member, found by RowOf through `measure` and read by the test
// below; fields with defaults are set only by the rows that differ.
struct MemberRow {
    // Compared with TTrendMember::Measure, so it must equal the factory's own value for that
    // member.
    int measure;
    // Calls CreateTrendView for the member's own form type and widens the result to the base view,
    // so the test drives every member through one interface.
    std::function<std::unique_ptr<TTrendViewForm>(const TChildContext&)> create;
    // Writes the measure's file, three records ten minutes apart from 15/03/2024 10:00, and
    // returns its selection.
    std::function<TSurveySelection(const TempProgDir&)> writeAndSelect;
    // What ViewKind() must report once the view is open.
    TViewKind viewKind;
    // The window title must end with this both at full width and after it is narrowed.
    const char* captionEnd;
    const char* measureLabel;
    // Expected both on the frame's record-count label and in the values block's print info.
    const char* recordsLine;
    const char* yTitle;
    // Axis 1 limits the view holds before any trace is chosen; they are read from Traces(), not
    // from the chart.
    float defaultMin, defaultMax;
    // Window title of the traces dialog that EditTraces opens.
    const char* dialogCaption;
    const char* dialogScaleCaption;
    // Chooses one trace in row 1 of the member's dialog and presses OK.
    std::function<void(QDialog&)> chooseTrace;
    // Text of the first legend label once the trace is plotted; the second must still read "none".
    const char* legend;
    // Y values of chart series 1 in record order, compared exactly.
    std::vector<double> plotted;
    // Read from cursor label 0 after the cursor is placed on the first record.
    const char* firstReadout;  // the cursor's value on the first record
    // Frequency overrides this with seconds added, "15/03 10:00:00".
    const char* cursorTime = "15/03 10:00";
    // 1 means YAxis, 2 means YAxis_Second; the test checks that series 1 is attached to that axis.
    int axis = 1;                        // the Y axis the trace is plotted on
    const char* plottedTitle = nullptr;  // that axis's title once plotted (null: the Y title)
};

// Three records ten minutes apart from the view tests' start, written; their selection.
TSurveySelection WriteAndSelect(const TempProgDir& dir, int measure, const std::string& name,
                                const std::function<Bytes(int)>& record)
{
    // Records are built in index order, so record 0 is the first in the file and sets the start
    // date.
    std::vector<Bytes> records;
    for (int i = 0; i < 3; ++i) records.push_back(record(i));
    // The file is written under `name` inside the temporary directory, and the selection is built
    // from the path WriteDataFile returns.
    return SelectionOf(measure, WriteDataFile(dir / name, records), ViewStart(), ViewStart() + 1);
}
// Record i is stamped i times ten minutes after the start, so record 2 falls at 10:20, the stop
// date the test expects.
FixtureStamp RecordStamp(int i) { return StampOf(ViewStart() + i * 10 * kOneMinute); }

// A statistic-and-phase row: item `item`, phase `phase`, OK.
std::function<void(QDialog&)> ChooseStatistic(int item, int phase)
{
    // Captures by value, since the returned function is stored in a row and outlives this call.
    return [item, phase](QDialog& d) {
        // The cast is valid only for rows whose view opens a TTracesDlg; this helper is used by
        // the voltage, frequency, unbalance and flicker rows.
        auto& dialog = static_cast<TTracesDlg&>(d);
        dialog.Combos[0]->setCurrentIndex(item);
        // ComboChange is called directly right after the index is set, so the dialog's handling of
        // the new item runs before the phase is chosen.
        dialog.ComboChange();
        // Phase is a zero-based column: 0 is L1, 1 is L2, 2 is L3, as the rows' notes read.
        dialog.Radios[0][static_cast<std::size_t>(phase)]->setChecked(true);
        // Clicking OK closes the modal dialog, which lets EditTraces return with the choice
        // applied.
        dialog.BtnOk->click();
    };
}

// The row order does not matter, because RowOf looks rows up by measure.
const std::vector<MemberRow>& Rows()
{
    // As a function-local static, the table is built once on first call, so the pointers RowOf
    // returns stay valid for the rest of the run.
    static const std::vector<MemberRow> rows = {
        {.measure = MeasureVoltage,
         .create = [](const TChildContext& c) { return std::unique_ptr<TTrendViewForm>(CreateTrendView<TShowVForm>(c)); },
         .writeAndSelect =
             [](const TempProgDir& dir) {
                 // Average of phase p at record i: 200 + 10 p + i.
                 const std::string path = WriteVoltageSeries(
                     dir / "m.vme", {.start = ViewStart(), .count = 3, .values = [](int i, int p) {
                                         // Phase L2 at record 0 gives 200 + 10 + 0 = 210, the
                                         // first plotted value and the 210.00 V readout.
                                         const float avg = 200.0f + 10.0f * p + i;
                                         // Minimum and maximum are set 5 away from the average, so
                                         // choosing the wrong statistic changes the plotted
                                         // values.
                                         return MinAvgMax{avg - 5, avg, avg + 5};
                                     }});
                 return SelectionOf(MeasureVoltage, path, ViewStart(), ViewStart() + 1);
             },
         .viewKind = TViewKind::Voltage,
         .captionEnd = "> - Voltage",
         .measureLabel = "Measure: Voltage",
         .recordsLine = "Records: 3  (Rate: 10min)",
         .yTitle = "Volt",
         .defaultMin = 200,
         .defaultMax = 250,
         .dialogCaption = "Voltage Traces Settings",
         .dialogScaleCaption = "Y Axis (Volt)",
         .chooseTrace = ChooseStatistic(2, 1),  // Average, L2
         .legend = "L2 Average",
         .plotted = {210, 211, 212},
         .firstReadout = "210.00 V"},
        {.measure = MeasureFrequency,
         .create = [](const TChildContext& c) { return std::unique_ptr<TTrendViewForm>(CreateTrendView<TShowHzForm>(c)); },
         .writeAndSelect =
             [](const TempProgDir& dir) {
                 // Every 600 seconds; average 49.5 + 0.5 i. The file says three-phase, yet holds L1 only.
                 return WriteAndSelect(dir, MeasureFrequency, "m.hze", [](int i) {
                     // Records 0, 1 and 2 give 49.5, 50 and 50.5, the values expected on the plot.
                     const float avg = 49.5f + 0.5f * static_cast<float>(i);
                     // The 600 in `period` matches the ten-minute spacing between the records'
                     // stamps.
                     return TrendRecord(MeasureFrequency, {.time = RecordStamp(i), .nominal = 50, .wiring = 0, .period = 600,
                                                           .phases = {{.values = {avg - 0.1f, avg, avg + 0.1f}}}});
                 });
             },
         .viewKind = TViewKind::Frequency,
         .captionEnd = "> - Frequency",
         .measureLabel = "Measure: Frequency",
         .recordsLine = "Records: 3  (Rate: 10min)",
         .yTitle = "Hertz",
         .defaultMin = 45,
         .defaultMax = 55,
         .dialogCaption = "Frequency Traces Settings",
         .dialogScaleCaption = "Y Axis (Hz)",
         .chooseTrace = ChooseStatistic(2, 0),
         .legend = "L1 Average",
         .plotted = {49.5, 50, 50.5},
         .firstReadout = "49.50 Hz",
         .cursorTime = "15/03 10:00:00"},
        {.measure = MeasureUnbalance,
         .create = [](const TChildContext& c) { return std::unique_ptr<TTrendViewForm>(CreateTrendView<TShowUnForm>(c)); },
         .writeAndSelect =
             [](const TempProgDir& dir) {
                 return WriteAndSelect(dir, MeasureUnbalance, "m.une", [](int i) {
                     // The third value is avg + 0.5, so Maximum plots 1.75, 2 and 2.25.
                     const float avg = 1.25f + 0.25f * static_cast<float>(i);
                     return TrendRecord(MeasureUnbalance, {.time = RecordStamp(i), .period = 10,
                                                           .phases = {{.values = {avg - 0.5f, avg, avg + 0.5f}}}});
                 });
             },
         .viewKind = TViewKind::Unbalance,
         .captionEnd = "> - Unbalance",
         .measureLabel = "Measure: Unbalance",
         .recordsLine = "Records: 3  (Rate: 10min)",
         .yTitle = "Unbalance %",
         .defaultMin = 0,
         .defaultMax = 5,
         .dialogCaption = "Unbalance Traces Settings",
         .dialogScaleCaption = "Y Axis (%)",
         .chooseTrace = ChooseStatistic(3, 0),  // Maximum
         .legend = "L1 Maximum",
         .plotted = {1.75, 2, 2.25},
         .firstReadout = "1.75 %"},
        {.measure = MeasureVoltageHarmonics,
         .create = [](const TChildContext& c) { return std::unique_ptr<TTrendViewForm>(CreateTrendView<TShowHForm>(c)); },
         .writeAndSelect =
             [](const TempProgDir& dir) {
                 // THD with the 95 % pair, then the 5th; L3 maximum of the 5th: 3 + i.
                 return WriteAndSelect(dir, MeasureVoltageHarmonics, "m.hme", [](int i) {
                     // Each record holds two blocks, order 0 first and order 5 second, which is
                     // why index 1 in the order list selects the 5th.
                     HarmonicsRecordFields r{.time = RecordStamp(i), .period = 10};
                     r.blocks.push_back({.flags = 2 | 8, .order = 0});
                     HarmonicBlockFields fifth{.flags = 2, .order = 5};
                     // Phases L1 and L2 hold a maximum of 9, so picking the wrong phase plots 9
                     // instead of 3, 4 and 5.
                     for (int p = 0; p < 3; ++p) fifth.phases.push_back({.values = {0, 1, p == 2 ? 3.0f + static_cast<float>(i) : 9}});
                     r.blocks.push_back(fifth);
                     return HarmonicsRecord(r);
                 });
             },
         .viewKind = TViewKind::VoltageHarmonics,
         .captionEnd = "> - Voltage Harmonics",
         .measureLabel = "Measure: Voltage Harmonics",
         .recordsLine = "Records: 3  (Rate: 10min)",
         .yTitle = "% of fundamental",
         .defaultMin = 200,
         .defaultMax = 250,
         .dialogCaption = "Harmonics Traces Settings",
         .dialogScaleCaption = "Y Axis (%)",
         .chooseTrace =
             [](QDialog& d) {
                 // Valid only because the voltage harmonics view opens a TTracesHrmDlg.
                 auto& dialog = static_cast<TTracesHrmDlg&>(d);
                 dialog.OrderLists[0]->setCurrentIndex(1);  // 5th
                 // The order is set and handled before the statistic, and the statistic before the
                 // phase; OK comes last.
                 dialog.CBoxHChange(0);
                 dialog.Combos[0]->setCurrentIndex(3);  // Maximum
                 dialog.ComboChange();
                 dialog.Radios[0][2]->setChecked(true);  // L3
                 dialog.BtnOk->click();
             },
         .legend = "L3 5th - Maximum",
         .plotted = {3, 4, 5},
         .firstReadout = "3.000 %"},
        {.measure = MeasureFlicker,
         .create = [](const TChildContext& c) { return std::unique_ptr<TTrendViewForm>(CreateTrendView<TShowFlkForm>(c)); },
         .writeAndSelect =
             [](const TempProgDir& dir) {
                 // The full set with CPF curves; Plt of phase p: 0.5 + 0.5 p + 0.25 i.
                 return WriteAndSelect(dir, MeasureFlicker, "m.fle", [](int i) {
                     // The three-phase loop below fills only stats[7] of each phase and leaves the
                     // rest as constructed.
                     FlickerRecordFields r{.time = RecordStamp(i), .period = 10, .flags = 1, .mode = 0};
                     for (int p = 0; p < 3; ++p) {
                         FlickerPhaseFields phase;
                         // For L2 (p = 1) this is 1 + 0.25 i, giving 1, 1.25 and 1.5, the values
                         // expected once the Plt trace is chosen.
                         phase.stats[7] = 0.5f + 0.5f * static_cast<float>(p) + 0.25f * static_cast<float>(i);
                         r.phases.push_back(phase);
                     }
                     return FlickerRecord(r);
                 });
             },
         .viewKind = TViewKind::Flicker,
         .captionEnd = "> - Flicker",
         .measureLabel = "Measure: Flicker",
         .recordsLine = "Records: 3  (Rate: 10min)",
         .yTitle = "p.u.",
         .defaultMin = 0,
         .defaultMax = 5,
         .dialogCaption = "Flicker Traces Settings",
         .dialogScaleCaption = "Y Axis (p.u.)",
         .chooseTrace = ChooseStatistic(8, 1),  // Plt, L2
         .legend = "L2 Plt",
         .plotted = {1, 1.25, 1.5},
         .firstReadout = "1.00 p.u."},
        {.measure = MeasurePowers,
         .create = [](const TChildContext& c) { return std::unique_ptr<TTrendViewForm>(CreateTrendView<TShowWForm>(c)); },
         .writeAndSelect =
             [](const TempProgDir& dir) {
                 // Average active power 1500 + 100 i W: plotted in kilowatts.
                 return WriteAndSelect(dir, MeasurePowers, "m.wme", [](int i) {
                     PowerRecordFields r{.time = RecordStamp(i), .period = 10};
                     // Only the middle entry is the average named in the note; at record 0 it is
                     // 1500 W, which is shown as 1.5 and read out as 1.500 kW.
                     r.active = {1400.0f + 100.0f * static_cast<float>(i), 1500.0f + 100.0f * static_cast<float>(i), 2000};
                     return PowerRecord(r);
                 });
             },
         .viewKind = TViewKind::Powers,
         .captionEnd = "> - Power & Current",
         .measureLabel = "Measure: Power & Current",
         .recordsLine = "Records: 3  (Rate: 10min)",
         .yTitle = "Powers (W / VAr / VA)",
         .defaultMin = 200,
         .defaultMax = 250,
         .dialogCaption = "Power & Current Traces Settings",
         .dialogScaleCaption = "Powers Y Axis",
         .chooseTrace =
             [](QDialog& d) {
                 // Here ComboChange takes the row index, unlike in TTracesDlg, and no phase radio
                 // is set for this trace.
                 auto& dialog = static_cast<TTracesWDlg&>(d);
                 dialog.Combos[0]->setCurrentIndex(2);  // Avg. Active Power
                 dialog.ComboChange(0);
                 dialog.BtnOk->click();
             },
         .legend = "3Ph. Avg. Active Power",
         .plotted = {1.5, 1.6, 1.7},
         .firstReadout = "1.500 kW",
         .plottedTitle = "Potenze (kW / kVAr / kVA)"},
        {.measure = MeasureCurrentHarmonics,
         .create = [](const TChildContext& c) { return std::unique_ptr<TTrendViewForm>(CreateTrendView<TShowHmCurrForm>(c)); },
         .writeAndSelect =
             [](const TempProgDir& dir) {
                 // THD, then the 5th; L2 maximum of the 5th: 4 % and 2 + i A.
                 return WriteAndSelect(dir, MeasureCurrentHarmonics, "m.hmi", [](int i) {
                     CurrentHarmonicsRecordFields r{.time = RecordStamp(i), .period = 10};
                     // The blocks are given by index, 0 and then 6; the dialog lists them so that
                     // its entry 1 is the 5th.
                     r.blocks.push_back({.index = 0});
                     CurrentHarmonicBlockFields fifth{.index = 6};
                     for (int p = 0; p < 3; ++p)
                         fifth.phases.push_back({.maxPercent = 4, .maxAmpere = p == 1 ? 2.0f + static_cast<float>(i) : 9});
                     r.blocks.push_back(fifth);
                     return CurrentHarmonicsRecord(r);
                 });
             },
         .viewKind = TViewKind::CurrentHarmonics,
         .captionEnd = "> - Current Harmonics",
         .measureLabel = "Measure: Current Harmonics",
         .recordsLine = "Records: 3  (Rate: 10min)",
         .yTitle = "% of fundamental",
         .defaultMin = 200,
         .defaultMax = 250,
         .dialogCaption = "Harmonics Traces Settings",
         .dialogScaleCaption = "Y Axis (%)",
         .chooseTrace =
             [](QDialog& d) {
                 auto& dialog = static_cast<TTracesHrmCurrDlg&>(d);
                 dialog.OrderLists[0]->setCurrentIndex(1);  // 5th
                 dialog.CBoxHChange(0);
                 dialog.Combos[0]->setCurrentIndex(3);  // Maximum
                 dialog.ComboChange(0);
                 dialog.Radios[0][1]->setChecked(true);  // L2
                 // With the ampere box set, the trace is plotted on the second Y axis, titled
                 // "Ampere", rather than in percent.
                 dialog.AmpBoxes[0]->setChecked(true);   // in ampere, on the second axis
                 dialog.BtnOk->click();
             },
         .legend = "L2 5th - Maximum(A)",
         .plotted = {2, 3, 4},
         .firstReadout = "2.000 A",
         .axis = 2,
         .plottedTitle = "Ampere"},
        {.measure = MeasureEnergy,
         .create = [](const TChildContext& c) { return std::unique_ptr<TTrendViewForm>(CreateTrendView<TShowEnForm>(c)); },
         .writeAndSelect =
             [](const TempProgDir& dir) {
                 // Reactive energy Q1: 1.5 + 0.25 i kVArh, read as 1500 + 250 i VArh.
                 return WriteAndSelect(dir, MeasureEnergy, "m.ene", [](int i) {
                     EnergyRecordFields r{.time = RecordStamp(i), .period = 10};
                     // Only totals[2] is set, at 1.5, 1.75 and 2 across the records, which are
                     // both the plotted values and the 1.500 kVArh readout.
                     r.totals[2] = 1.5f + 0.25f * static_cast<float>(i);
                     return EnergyRecord(r);
                 });
             },
         .viewKind = TViewKind::Energy,
         .captionEnd = "> - Energy",
         .measureLabel = "Measure: Energy",
         .recordsLine = "Records: 3  (Rate: 10min)",
         .yTitle = "Energy (Wh / VArh / VAh)",
         .defaultMin = 200,
         .defaultMax = 250,
         .dialogCaption = "Energy Traces Settings",
         .dialogScaleCaption = "Y Axis",
         .chooseTrace =
             [](QDialog& d) {
                 auto& dialog = static_cast<TTracesEnDlg&>(d);
                 // Entry 3 is the one whose legend reads "3Ph. Reactive Energy Q1".
                 dialog.Combos[0]->setCurrentIndex(3);  // Reactive Energy Q1
                 dialog.ComboChange(0);
                 dialog.BtnOk->click();
             },
         .legend = "3Ph. Reactive Energy Q1",
         .plotted = {1.5, 1.75, 2},
         .firstReadout = "1.500 kVArh",
         .plottedTitle = "Energy (kWh / kVArh / kVAh)"},
    };
    return rows;
}

// Linear search by measure; nullptr means the member has no row, and the test fails on it.
const MemberRow* RowOf(int measure)
{
    for (const MemberRow& row : Rows())
        if (row.measure == measure) return &row;
    return nullptr;
}
}  // namespace

// Runs every member returned by TrendMembers() in turn, so adding a member without a row here
// fails this test.
TEST(TrendMembers, EveryMemberOpensReadsAndPlotsThroughTheFactory)
{
    for (const TTrendMember* member : TrendMembers()) {
        // Labels each failure with the member it came from, since all members share one test.
        SCOPED_TRACE(member->MeasureLabel);
        const MemberRow* row = RowOf(member->Measure);
        ASSERT_NE(row, nullptr) << "no row for measure " << member->Measure;
        // Declared inside the loop, so each member gets a new directory, message log and services;
        // the view is declared after them and is destroyed first.
        TempProgDir dir;
        ScriptedMessages messages;
        RecordingChildServices services;
        const TSurveySelection selection = row->writeAndSelect(dir);
        std::unique_ptr<TTrendViewForm> view = row->create(services.Context(selection));
        view->show();
        // Lets the events queued by show() be handled before checking whether the open failed.
        QApplication::processEvents();
        // The remaining checks read the view's contents, so they stop here if the file did not
        // open.
        ASSERT_FALSE(view->OpenFailed());

        EXPECT_EQ(view->ViewKind(), row->viewKind);
        EXPECT_TRUE(view->windowTitle().startsWith("Survey File <"));
        EXPECT_TRUE(view->windowTitle().endsWith(row->captionEnd));
        // Narrowed, every member shortens its caption's path to a third of its width.
        const QString whole = QString::fromStdString(view->ValuesBlock().FileInfo.FileName);
        EXPECT_TRUE(view->windowTitle().contains(whole));
        const QSize opened = view->size();
        // Only the width changes; 300 pixels is narrow enough that the title must lose the whole
        // name and show "...".
        view->resize(300, opened.height());
        EXPECT_FALSE(view->windowTitle().contains(whole)) << view->windowTitle().toStdString();
        EXPECT_TRUE(view->windowTitle().contains("...")) << view->windowTitle().toStdString();
        EXPECT_TRUE(view->windowTitle().endsWith(row->captionEnd));
        // Restoring the size keeps the later chart pixel positions the same as at open.
        view->resize(opened);
        EXPECT_EQ(view->Frame.LabelMeas->text(), row->measureLabel);
        EXPECT_EQ(view->Frame.LabelIni->text(), "Start date: 15/03/2024 10:00");
        EXPECT_EQ(view->Frame.LabelEnd->text(), "Stop date: 15/03/2024 10:20");
        EXPECT_EQ(view->Frame.LabelNRec->text(), row->recordsLine);
        EXPECT_EQ(view->ValuesBlock().InfoPrint.RecordsLine, row->recordsLine);
        EXPECT_EQ(view->ValuesBlock().PeriodRecords, 3u);
        EXPECT_EQ(view->Chart->YAxis.Title(), row->yTitle);
        EXPECT_EQ(view->Traces().Axis1Min, row->defaultMin);
        EXPECT_EQ(view->Traces().Axis1Max, row->defaultMax);
        // Before any trace is chosen, every legend label reads "none".
        for (QLabel* label : view->LegendLabels) EXPECT_EQ(label->text(), "none");

        // OnModal opens the dialog with the first function and hands it to the second; `shown`
        // tells whether a modal dialog came up at all.
        const bool shown = OnModal<QDialog>([&] { view->EditTraces(); }, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), row->dialogCaption);
            auto* base = qobject_cast<TTracesDialogBase*>(&d);
            // A failed ASSERT here leaves only the lambda, so chooseTrace is skipped and the
            // checks that follow catch the missing trace.
            ASSERT_NE(base, nullptr);
            EXPECT_EQ(base->GroupScale->title(), row->dialogScaleCaption);
            row->chooseTrace(d);
        });
        ASSERT_TRUE(shown);
        EXPECT_TRUE(view->AnyTrace());
        EXPECT_EQ(view->LegendLabels[0]->text(), row->legend);
        EXPECT_EQ(view->LegendLabels[1]->text(), "none");
        EXPECT_EQ(SeriesYs(view->Chart->GetSeries(1)), row->plotted);
        // The expected axis follows the row's `axis` field, and the next line compares it by
        // address with the one the series is attached to.
        const TAxis& axis = row->axis == 2 ? view->Chart->YAxis_Second : view->Chart->YAxis;
        EXPECT_EQ(view->Chart->GetSeries(1).Axis(), &axis);
        // When plottedTitle is null, the axis keeps the title it had when the view opened.
        EXPECT_EQ(axis.Title(), row->plottedTitle ? row->plottedTitle : row->yTitle);

        view->ToggleCursor();
        // Clicks two pixels to the right of the first record's time, after switching the cursor
        // on, so the time and readout should be those of record 0.
        view->ChartMouseDown(TMouseButton::mbLeft, view->Chart->XToPixel(view->FullWindow().FirstTime) + 2, 100);
        EXPECT_EQ(view->LabelCursTime->text(), row->cursorTime);
        EXPECT_EQ(view->CursorLabels[0]->text(), row->firstReadout);
        // ScriptedMessages records every message shown during the run, and any message makes this
        // member fail.
        EXPECT_TRUE(messages.messages.empty()) << ::testing::PrintToString(messages.Texts());
    }
}
