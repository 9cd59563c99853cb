// The bar report dialog through the main window's Show Bar Report road: the bars and panels of
// the shown window, stepping and the failed-date buttons, Select Date through the date picker,
// the menus, printing to PDF, and the files it refuses. With ORV_SHOT_DIR set the dialog is
// saved there as PNG files.
#include "analysis/an_report_form.h"
#include "analysis/grad_gauge.h"
#include "analysis/report_bar_dlg.h"
#include "app/main_form.h"
#include "dialogs/br_date_form.h"
#include "fixtures/data_fixture.h"
#include "fixtures/on_modal.h"
#include "fixtures/pdf_text.h"
#include "fixtures/report_fixture.h"
#include "fixtures/temp_prog_dir.h"
#include "fixtures/window_shot.h"
#include "platform/prog_dirs.h"
#include "platform/scripted_messages.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWidgetAction>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// Each test gets its own temporary program folder, scripted message and file answers, and main
// form; the members are built in the order declared and destroyed in reverse, so the form goes
// before the messages and the folder.
class BarReportWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateProgramFolders();
        // Both windows are registered because the bar report is opened on a report that must first
        // be open in its own window.
        RegisterAnalysisReportWindow(form.WindowRegistry);
        RegisterBarReport(form.WindowRegistry);
        form.show();
    }

    // Opens the report in its window, then the bar report on it; `act` runs on the dialog, which
    // is closed after it.
    bool OnBarReport(const ReportFixture& fixture, const std::function<void(TReportBarDlg&)>& act)
    {
        // The written path is kept so the tests can compare the window title, the page's
        // report-file line and the PDF title against it.
        path = WriteReportFixture(dir / "site.rep", fixture);
        // The scripted file choice answers the open dialog, so ItemOpenReportClick opens this
        // fixture without a prompt.
        messages.PickFile(path);
        form.ItemOpenReportClick();
        // Clearing here leaves only what the bar report itself says in the messages the tests
        // check afterwards.
        messages.Clear();  // the missing template's notice
        // OnModal runs the trigger, hands the modal dialog to the second lambda and returns
        // whether a dialog appeared; reject ends the dialog's modal run so the trigger call can
        // return.
        return OnModal<TReportBarDlg>([&] { form.BtnBarReport->trigger(); }, [&](TReportBarDlg& dialog) {
            act(dialog);
            dialog.reject();
        });
    }

    // A gauge painted in kNotAnalysedColour is cleared and reads as "grey", whatever caption it
    // holds.
    static std::vector<std::string> Captions(const TReportBarDlg& dialog, int measure)
    {
        std::vector<std::string> captions;
        for (const TGradGauge* bar : dialog.Bars(measure))
            captions.push_back(bar->BackColor() == kNotAnalysedColour ? "grey" : bar->Caption().toStdString());
        return captions;
    }

    TempProgDir dir;
    ScriptedMessages messages;
    TMainForm form;
    std::string path;
};

// The panel's text colour tells a measure that was not analysed (grey) from one that was (black).
QColor TextColour(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }
}  // namespace

TEST_F(BarReportWindow, StepsThroughTheWindowsAndFindsTheFailedDates)
{
    ReportFixture fixture = EveryMeasureReport();
    // Index 4 is the fifth measure, flicker; all its bars and its panel text turn grey.
    fixture.measures[4].hasWindows = false;  // flicker not analysed
    const bool shown = OnBarReport(fixture, [&](TReportBarDlg& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Analysis Report file - " + path);
        EXPECT_EQ(d.LabelDuration->text(), "Window duration: 3 day(s)");
        EXPECT_EQ(d.EditDate->text(), "15/03/2024");
        // On the first window there is neither an earlier day nor an earlier failed date, so both
        // back buttons are off.
        EXPECT_FALSE(d.BtnDayPrev->isEnabled());
        EXPECT_FALSE(d.BtnFailPrev->isEnabled());
        EXPECT_TRUE(d.BtnDayNext->isEnabled());
        // The Led shows because the shown day failed: L2 has 93.1 % inside against 95 %.
        EXPECT_TRUE(d.Led->isVisible());
        EXPECT_EQ(d.PanelVoltage->text(), "Voltage 95%");
        EXPECT_EQ(d.PanelFrequency2->text(), "Frequency 100.00%");
        EXPECT_EQ(Captions(d, MeasureVoltage), (std::vector<std::string>{"100.0%", "93.1%", "100.0%"}));
        const TGradGauge* l2 = d.Bars(MeasureVoltage)[1];
        EXPECT_EQ(l2->Color1(), kFailedColour);
        // The gauge's progress is the share on the 80 to 100 scale: 93.06 - 80 gives 13, a fill of
        // 13/20 of the bar.
        EXPECT_EQ(l2->Progress(), 13);
        EXPECT_EQ(d.Bars(MeasureVoltage)[0]->Color2(), kPassedColour);
        EXPECT_EQ(Captions(d, MeasureFlicker), (std::vector<std::string>{"grey", "grey", "grey"}));
        EXPECT_EQ(TextColour(d.PanelFlicker), QColor(0x80, 0x80, 0x80));
        EXPECT_EQ(TextColour(d.PanelVoltage), QColor(Qt::black));
        Shot(&d, "bar-report-first");

        // Clicks Next Failed once and returns the date then shown.
        const auto failedNext = [&] {
            d.BtnFailNext->click();
            return d.EditDate->text().toStdString();
        };
        EXPECT_EQ(failedNext(), "16/03/2024");
        EXPECT_EQ(failedNext(), "17/03/2024");
        EXPECT_EQ(failedNext(), "19/03/2024");  // the 5th harmonic, now current
        EXPECT_EQ(d.PanelHarmonics->text(), "5th 95%");
        EXPECT_EQ(Captions(d, MeasureVoltageHarmonics), (std::vector<std::string>{"90.7%", "100.0%", "100.0%"}));
        // The 19th holds the last window, so neither next button stays enabled.
        EXPECT_FALSE(d.BtnDayNext->isEnabled());
        EXPECT_FALSE(d.BtnFailNext->isEnabled());
        Shot(&d, "bar-report-last");
        // Searching back from the 19th finds the 17th, the last failed voltage window before it.
        d.BtnFailPrev->click();
        EXPECT_EQ(d.EditDate->text(), "17/03/2024");
        d.BtnDayNext->click();
        EXPECT_EQ(d.EditDate->text(), "18/03/2024");
        // Nothing fails on the 18th, so the Led hides and every voltage share reads 100.0%.
        EXPECT_FALSE(d.Led->isVisible());
        EXPECT_EQ(Captions(d, MeasureVoltage), (std::vector<std::string>{"100.0%", "100.0%", "100.0%"}));

        // Select Date: a day on which a window starts is taken, another ignored. The picker is
        // the main window's, which its road handed the dialog.
        const auto pick = [&](QDate date) {
            EXPECT_TRUE(OnModal<TBrDateForm>([&] { d.BtnSetDate->click(); }, [&](TBrDateForm& picker) {
                EXPECT_EQ(&picker, &form.DatePicker());
                // The picker opens on the day now shown.
                EXPECT_EQ(picker.GetCalendarDate(), QDate(2024, 3, 18));
                picker.SetCalendarDate(date);
                picker.accept();
            }));
            return d.EditDate->text().toStdString();
        };
        // No window starts on the 20th, so the choice is ignored and the 18th stays.
        EXPECT_EQ(pick(QDate(2024, 3, 20)), "18/03/2024");
        d.BtnDayPrev->click();
        EXPECT_EQ(d.EditDate->text(), "17/03/2024");
        d.BtnDayNext->click();
        // Back on the failed first window the Led shows again.
        EXPECT_EQ(pick(QDate(2024, 3, 15)), "15/03/2024");
        EXPECT_TRUE(d.Led->isVisible());

        // The events menu, interruptions after fast variations; a choice sets the scale.
        const QList<QAction*> events = d.EventMenu->actions();
        ASSERT_EQ(events.size(), 9);
        // The fourth item is the interruption category, placed after the fast variations, with its
        // limit of 5.
        EXPECT_EQ(events[3]->text(), "Interruption Voltage (N. 5)");
        events[1]->trigger();
        EXPECT_EQ(d.PanelEvents->text(), "Under Voltages (N.5)");
        // The right end of the events scale is twice the chosen category's limit: N.5 gives 10.
        EXPECT_EQ(d.LabelEventsRight->text(), "10");
        EXPECT_EQ(Captions(d, MeasureEvents), (std::vector<std::string>{"0", "0", "8"}));
        EXPECT_EQ(d.Bars(MeasureEvents)[2]->Color1(), kFailedColour);
        const QList<QAction*> harmonics = d.HarmMenu->actions();
        // The three items are Thd, 2nd and 3rd; the fundamental has no item.
        ASSERT_EQ(harmonics.size(), 3);
        EXPECT_EQ(harmonics[1]->text(), "3rd");
        harmonics[1]->trigger();
        EXPECT_EQ(d.PanelHarmonics->text(), "3rd 95%");
        EXPECT_TRUE(d.BtnPopupHarm->isEnabled());
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
}

// A harmonic menu of more than ten items is a grid of columns; a button of it chooses.
TEST_F(BarReportWindow, AHarmonicMenuOfTwentyFiveItemsHasThreeColumns)
{
    ReportFixture fixture = EveryMeasureReport();
    // Orders 0 to 25 give 26 channels; leaving out the fundamental, order 1, leaves 25 buttons in
    // columns of 10, 10 and 5.
    fixture.channelCount = 26;
    fixture.orders.clear();
    for (std::uint16_t order = 0; order < 26; ++order) fixture.orders.push_back(order);  // THD, 1, 2 .. 25
    const bool shown = OnBarReport(fixture, [&](TReportBarDlg& d) {
        const QList<QAction*> actions = d.HarmMenu->actions();
        ASSERT_EQ(actions.size(), 1);
        auto* grid = qobject_cast<QWidgetAction*>(actions[0]);
        ASSERT_NE(grid, nullptr);
        const QList<QToolButton*> items = grid->defaultWidget()->findChildren<QToolButton*>();
        ASSERT_EQ(items.size(), 25);
        std::vector<int> rows(3, 0);
        for (QToolButton* item : items) {
            // The grid is taken to fill each column with ten buttons before the next, so a
            // button's layout index divided by 10 is its column.
            const int column = item->parentWidget()->layout()->indexOf(item) / 10;
            ASSERT_LT(column, 3);
            ++rows[static_cast<std::size_t>(column)];
        }
        EXPECT_EQ(rows, (std::vector<int>{10, 10, 5}));
        d.BtnPopupHarm->click();
        EXPECT_TRUE(d.HarmMenu->isVisible());
        Shot(d.HarmMenu, "bar-report-harmonic-menu");
        // Here a channel's index equals its order, so the last button, order 25, makes channel 25
        // current and closes the menu.
        items[24]->click();
        EXPECT_FALSE(d.HarmMenu->isVisible());
        EXPECT_EQ(d.PanelHarmonics->text(), "25th 95%");
        EXPECT_EQ(d.Model().HarmonicChannel(), 25);
    });
    EXPECT_TRUE(shown);
}

// The page names the survey and the report file the bars are of; the screen does not show them.
TEST_F(BarReportWindow, PrintsItselfOnOnePageWithoutItsPrintButton)
{
    const std::string pdf = dir / "bars.pdf";
    const bool shown = OnBarReport(EveryMeasureReport(), [&](TReportBarDlg& d) {
        const QSize onScreen = d.size();
        // The scripted print choice sends the page to the PDF file instead of showing a print
        // dialog.
        messages.PrintTo(PrintChoice{.outputFile = pdf});
        d.BtnPrint->click();
        // After printing, the screen layout is as before: the print button back, the info panel
        // hidden again, the size unchanged.
        EXPECT_TRUE(d.BtnPrint->isVisible());
        EXPECT_FALSE(d.PanelInfo->isVisible());
        EXPECT_EQ(d.size(), onScreen);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(PdfPages(pdf), 1);
    const std::string text = PdfText(pdf);
    for (const std::string& shownText : {std::string("Start Window"), std::string("Window duration: 3 day(s)"),
                                         std::string("Voltage 95%"), std::string("Over Voltages (N.5)"), std::string("80%"),
                                         std::string("100%"), std::string("Survey: <demo.orv>"), "Report file: " + path})
        EXPECT_NE(text.find(shownText), std::string::npos) << shownText << "\n" << text;
    // No "Print" on the page shows the button was hidden while the page was drawn.
    EXPECT_EQ(text.find("Print"), std::string::npos) << text;
    EXPECT_EQ(PdfTitle(pdf), "Analysis Report file - " + path);
}

// Nothing failed: the search says so and the window stays. A missing, foreign or damaged file
// opens no dialog, after its message.
TEST_F(BarReportWindow, SaysWhenNoFailedDateIsFoundAndRefusesFilesItCannotShow)
{
    ReportFixture passed = EveryMeasureReport();
    for (auto& m : passed.measures)
        for (auto& window : m.windows) std::fill(window.Passed.begin(), window.Passed.end(), 1);
    const bool shown = OnBarReport(passed, [&](TReportBarDlg& d) {
        EXPECT_FALSE(d.Led->isVisible());
        d.BtnFailNext->click();
        EXPECT_EQ(d.EditDate->text(), "15/03/2024");
    });
    EXPECT_TRUE(shown);
    // Exactly one message is left, as the template notice was cleared when the report opened.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "No failed date found.");
    EXPECT_EQ(messages.messages[0].type, MsgType::Information);

    ReportFixture badInterval = EveryMeasureReport();
    // A stop two days before the start makes the interval no pair of dates.
    badInterval.survey.Stop = badInterval.survey.Start - 2;
    // Four thousand bytes of 'x' are no report at all.
    const std::string foreign = WriteBytes(dir / "foreign.rep", Bytes(4000, 'x'));
    const std::string damaged = WriteReportFixture(dir / "damaged.rep", badInterval);
    // Windows starting on days that are no numbers, or far from the interval, once showed seven
    // empty days and found no failed date.
    ReportFixture nanDays = EveryMeasureReport(), farDays = EveryMeasureReport();
    for (auto& window : nanDays.measures[0].windows) window.Day = std::nan("");
    for (auto& m : farDays.measures)
        for (auto& window : m.windows) window.Day += 40000;
    const std::string nan = WriteReportFixture(dir / "nan_days.rep", nanDays);
    const std::string far = WriteReportFixture(dir / "far_days.rep", farDays);
    // Both the NaN days and the far days fail the same check on the first window of measure 1, so
    // they share this message.
    const std::string badDays = " is damaged (the window section of measure 1: window 1 does not start on a day of its interval). Unable to open the file.";
    struct Case {
        std::string file, message;
    };
    const Case cases[] = {
        {dir / "none.rep", "Unable to open the file " + dir / "none.rep" + "."},
        {foreign, "Invalid ORV Report file format."},
        {damaged, "The report file " + damaged + " is damaged (its analysis interval is no pair of dates). Unable to open the file."},
        {nan, "The report file " + nan + badDays},
        {far, "The report file " + far + badDays},
    };
    for (const Case& c : cases) {
        // Each case starts with no messages, so the comparison sees only that file's message.
        messages.Clear();
        TReportBarDlg dialog(form);
        // Loading straight into a dialog refuses the file and says why.
        EXPECT_FALSE(dialog.LoadBarReport(c.file)) << c.file;
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        // Through the main window's road the same file opens no modal dialog, so OnModal reports
        // false.
        EXPECT_EQ(OnModal<TReportBarDlg>([&] { form.WindowRegistry.RoadWindows().BarReport(&form, form, c.file); },
                                         [](TReportBarDlg& d) { d.reject(); }),
                  false)
            << c.file;
    }
}
