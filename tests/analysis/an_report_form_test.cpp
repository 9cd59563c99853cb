// The analysis report window, opened through the main window's roads: the filled sheet and the
// report commands it drives, the switch to the failed intervals, printing to PDF, Save Sheet As
// and the saved sheet reopened in the sheet window, and the reports and templates it cannot use.
#include "analysis/an_report_form.h"
#include "analysis/analysis_engine.h"
#include "analysis/grad_gauge.h"
#include "analysis/report_bar_dlg.h"
#include "analysis/report_template.h"
#include "app/main_form.h"
#include "fixtures/data_fixture.h"
#include "fixtures/on_modal.h"
#include "fixtures/report_fixture.h"
#include "fixtures/selection_fixture.h"
#include "fixtures/pdf_text.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/file_io.h"
#include "platform/printer_setup.h"
#include "platform/prog_dirs.h"
#include "platform/scripted_messages.h"
#include "sheet/sheet_grid_view.h"
#include "sheet/xlrd_check.h"
#include "summary/sheet_form.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSize>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Every screenshot and rendered page of these tests lands in the folder named by
// ORV_REPORT_TEST_OUTPUT, so the images can be looked at after a run.
std::string Output(const std::string& name) { return std::string(ORV_REPORT_TEST_OUTPUT) + "/" + name; }

// A program folder with the template, a main window that opens reports and sheets, and the
// messages scripted.
class ReportWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folders must exist before the template is written into dir on the next
        // lines.
        CreateProgramFolders();
        // The remembered path is cleared here and again in TearDown, so a folder one test picked
        // is never the starting folder of the next.
        LastPath() = TLastPath{};
        // Found whatever the letter case of its name.
        ASSERT_TRUE(ReportTemplateBook().WriteFile(dir / "Template.XLS", kFileTypeExcel5));
        // Registering the report and sheet windows lets ItemOpenReportClick and ItemOpenSheetClick
        // create those children; the bar report is registered only by the test that opens it.
        RegisterAnalysisReportWindow(form.WindowRegistry);
        RegisterSheetWindow(form.WindowRegistry);
        // The window is sized and shown so that the grabs saved by the tests capture a real
        // layout.
        form.resize(1100, 760);
        form.show();
    }
    void TearDown() override { LastPath() = TLastPath{}; }

    // Writes the fixture, scripts the file dialog to answer with its path, then drives the menu
    // command; the cast gives null when the active child is not a report window, so callers assert
    // on it before use.
    TAnReportForm* OpenReport(const ReportFixture& fixture, const std::string& name = "site.rep")
    {
        const std::string path = WriteReportFixture(dir / name, fixture);
        messages.PickFile(path);
        form.ItemOpenReportClick();
        return dynamic_cast<TAnReportForm*>(form.ActiveChild());
    }

    // Members are built in the order declared and destroyed in reverse, so the folder exists
    // before the main window is built and outlives it.
    TempProgDir dir;
    ScriptedMessages messages;
    TMainForm form;
};
}  // namespace

TEST_F(ReportWindow, OpensAsAFilledSheetAndSwitchesToTheFailedIntervals)
{
    TAnReportForm* report = OpenReport(EveryMeasureReport());
    ASSERT_TRUE(report) << testing::PrintToString(messages.Texts());
    EXPECT_TRUE(messages.messages.empty()) << testing::PrintToString(messages.Texts());
    const std::string path = dir / "site.rep";
    EXPECT_EQ(report->ViewKind(), TViewKind::AnalysisReport);
    EXPECT_EQ(report->windowTitle().toStdString(), "Analysis Report file - " + path);
    EXPECT_EQ(report->FileName(), path);
    EXPECT_EQ(form.ReportFileName, path);  // the report the bar report opens
    EXPECT_EQ(form.Recent.List(RecentList::Reports), std::vector<std::string>{path});
    const TF1Book& book = report->Grid->Book();
    EXPECT_EQ(book.CellText(2, 2), "Compliance Analysis Report");
    EXPECT_EQ(book.CellText(4, 5), "demo.orv");
    EXPECT_EQ(book.CellText(56, 2), "Voltage Harmonics");
    EXPECT_FALSE(book.ShowGridLines);
    EXPECT_FALSE(book.AllowInCellEditing);
    // While the report is the active child, all four toolbar actions are enabled, including Failed
    // because this fixture holds failed intervals.
    for (QAction* on : {form.BtnPrint, form.BtnSaveSheet, form.BtnBarReport, form.BtnFailed})
        EXPECT_TRUE(on->isEnabled()) << on->text().toStdString();
    EXPECT_FALSE(form.BtnFailed->isChecked());
    // The Analysis menu's items are only checked after its click handler has run.
    form.MAnalysisClick();
    EXPECT_TRUE(form.ItemFailed->isEnabled());
    EXPECT_TRUE(form.ItemBarReport->isEnabled());
    // In the summary view the book ends at the first failed row, so the failed intervals below it
    // cannot be reached.
    EXPECT_EQ(book.MaxRow(), report->FirstFailedRow());
    report->grab().save(QString::fromStdString(Output("report_summary.png")));

    // The first click shows the failed part: the top row jumps to FirstFailedRow and the book
    // grows to one row past its last; the second click turns this back, with the top row at 1.
    form.ItemFailedClick();
    EXPECT_TRUE(report->FailedView());
    EXPECT_TRUE(form.BtnFailed->isChecked());
    EXPECT_TRUE(form.ItemFailed->isChecked());
    EXPECT_EQ(book.TopRow(), report->FirstFailedRow());
    EXPECT_EQ(book.MaxRow(), book.LastRow() + 1);
    report->grab().save(QString::fromStdString(Output("report_failed.png")));
    form.ItemFailedClick();
    EXPECT_FALSE(report->FailedView());
    EXPECT_FALSE(form.BtnFailed->isChecked());
    EXPECT_EQ(book.TopRow(), 1);

    // Another child takes the buttons; the bar report keeps this report.
    form.MdiArea->setActiveSubWindow(form.AddChild(new TChildForm(TViewKind::Voltage, form.ChildContext())));
    EXPECT_FALSE(form.BtnFailed->isEnabled());
    EXPECT_FALSE(form.BtnBarReport->isEnabled());
    // The file name used by the bar report stays that of the report opened earlier.
    EXPECT_EQ(form.ReportFileName, path);
}

// Voltage, frequency and unbalance files of values that are no numbers, analysed over three
// days in windows of three: a NaN is never within the limits, so every share is 100 % out of
// range and every measure fails, with its failed interval listed. (It once read "Passed".)
TEST_F(ReportWindow, FilesOfValuesThatAreNoNumbersFailTheirWindows)
{
    const TSurveySelection survey = NotANumberSurvey(dir, 3);
    TAnalysisParams params;
    SetDefaultAnalysisParams(params);
    // With three days of records and a window of three, there is one window of 3 x 144 = 432
    // records, which is the total the report cells below show.
    params.WindowDays = 3;
    TAnalysisEngine engine(survey, params, DataDir());
    // Each Step does one piece of work and returns false once the run has ended; the empty body
    // just drives it to the end.
    while (engine.Step()) {
    }
    ASSERT_TRUE(engine.Completed());
    EXPECT_FALSE(engine.Passed());
    ASSERT_TRUE(engine.WriteReport(dir / "nan.rep").Saved);
    messages.PickFile(dir / "nan.rep");
    form.ItemOpenReportClick();
    auto* report = dynamic_cast<TAnReportForm*>(form.ActiveChild());
    ASSERT_TRUE(report) << testing::PrintToString(messages.Texts());
    const TF1Book& book = report->Grid->Book();
    // Voltage at rows 15 to 32, frequency 33 to 46, unbalance 47 to 55.
    const std::vector<std::pair<int, std::string>> cells = {
        {14, "Not Passed"}, {25, "432"}, {26, "100.000 %"}, {28, "100.000 %"}, {31, "100.000 %"}, {32, "Not Passed"},
        {43, "432"}, {44, "100.000 %"}, {45, "100.000 %"}, {46, "Not Passed"}, {53, "432"}, {54, "100.000 %"}, {55, "Not Passed"}};
    // Column 5 holds the values; each mismatch names its row.
    for (const auto& [row, text] : cells) EXPECT_EQ(book.CellText(row, 5), text) << row;
    report->parentWidget()->resize(720, 740);  // the voltage block in view too
    // Lets the resize be laid out before the grab.
    QApplication::processEvents();
    report->grab().save(QString::fromStdString(Output("report_not_a_number.png")));
    form.ItemFailedClick();
    // The row after FirstFailedRow holds the heading of the voltage failed intervals, the first
    // measure listed.
    EXPECT_EQ(book.CellText(report->FirstFailedRow() + 1, 2), "Voltages Failed Interval(s)");
    report->grab().save(QString::fromStdString(Output("report_not_a_number_failed.png")));
    // The bar report shows each measure's window red, with none of its records inside.
    RegisterBarReport(form.WindowRegistry);
    // The first lambda presses the toolbar button; the second checks the dialog once it is open,
    // and reject closes it so the trigger can return.
    const bool bars = OnModal<TReportBarDlg>([&] { form.BtnBarReport->trigger(); }, [&](TReportBarDlg& d) {
        for (int m : {MeasureVoltage, MeasureFrequency, MeasureUnbalance})
            for (const TGradGauge* bar : d.Bars(m)) {
                // "0.0%" is the share of records within the limits, since a NaN never lies within
                // them.
                EXPECT_EQ(bar->Caption().toStdString(), "0.0%") << m;
                EXPECT_EQ(bar->Color1(), kFailedColour) << m;
            }
        EXPECT_TRUE(d.Led->isVisible());
        QApplication::processEvents();
        d.grab().save(QString::fromStdString(Output("bar_report_not_a_number.png")));
        d.reject();
    });
    EXPECT_TRUE(bars);
}

TEST_F(ReportWindow, EveryMeasurePassedLeavesNothingToSwitch)
{
    ReportFixture fixture = EveryMeasureReport();
    // Every measure is marked passed and has its failed intervals removed, so AllPassed holds for
    // the whole report.
    for (auto& m : fixture.measures) {
        m.summary.Passed = true;
        m.failed.clear();
    }
    TAnReportForm* report = OpenReport(fixture);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->AllPassed());
    // With nothing failed, Failed is disabled but the bar report can still be opened.
    EXPECT_FALSE(form.BtnFailed->isEnabled());
    EXPECT_TRUE(form.BtnBarReport->isEnabled());
    form.MAnalysisClick();
    EXPECT_FALSE(form.ItemFailed->isEnabled());
    const int maxRow = report->Grid->Book().MaxRow();
    // Calling the toggle directly while nothing has failed leaves the view and the book's size
    // unchanged.
    report->ToggleFailedIntervals();
    EXPECT_FALSE(report->FailedView());
    EXPECT_EQ(report->Grid->Book().MaxRow(), maxRow);
    EXPECT_FALSE(form.BtnFailed->isChecked());
}

// On paper narrower than the report's columns (A5) the report is scaled down to a page's width:
// each row prints whole on its line, never its last columns on pages of their own.
TEST_F(ReportWindow, OnNarrowPaperEachRowPrintsWholeOnItsLine)
{
    TAnReportForm* report = OpenReport(EveryMeasureReport());
    ASSERT_TRUE(report);
    const QSizeF a5 = QPageSize(QPageSize::A5).size(QPageSize::Millimeter);
    // The scripted printer setup must be taken through AskPrinterSetup before printing, so the
    // print uses A5 paper.
    messages.ChoosePrinterSetup({.Paper = TPaperSetup{.Width = a5.width(), .Height = a5.height()}});
    ASSERT_TRUE(AskPrinterSetup());
    const std::string pdf = dir / "report.pdf";
    messages.PrintTo(PrintChoice{.outputFile = pdf});
    form.ItemPrintClick();
    ASSERT_TRUE(FileExists(pdf)) << testing::PrintToString(messages.Texts());
    // The page width is compared in points, within one point.
    EXPECT_NEAR(FirstPageSize(pdf).width, QPageSize(QPageSize::A5).sizePoints().width(), 1);
    const QString text = QString::fromStdString(PdfText(pdf));
    // The patterns allow any whitespace between fields because the text extracted from the PDF
    // spaces columns loosely; each pattern must match within one row, which fails if the last
    // columns were pushed onto a page of their own.
    for (const char* row : {"Description:\\s+Demonstration feeder", "Records outside\\s+L1\\s+L2\\s+L3",
                            "Thd at most:\\s+\\S+ %\\s+percentile:\\s+95 %"})
        EXPECT_TRUE(text.contains(QRegularExpression(row))) << row << "\n" << text.toStdString();
}

TEST_F(ReportWindow, PrintsTheWholeReportAndSavesItAsASheetThatReopens)
{
    TAnReportForm* report = OpenReport(EveryMeasureReport());
    ASSERT_TRUE(report);
    const std::string pdf = dir / "report.pdf";
    messages.PrintTo(PrintChoice{"", pdf, false, 1});
    form.ItemPrintClick();
    ASSERT_TRUE(FileExists(pdf)) << testing::PrintToString(messages.Texts());
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Compliance Analysis Report"), std::string::npos);
    EXPECT_NE(text.find("Events Failed Interval(s)"), std::string::npos);  // the whole book, both parts
    EXPECT_EQ(text.find("printed on"), std::string::npos);                  // no header
    // At least three pages, so the block checks below cross page boundaries.
    EXPECT_GE(PdfPages(pdf), 3);
    // No page breaks a measure's block, nor a failed interval's lines: each starts and ends on
    // the same page.
    std::size_t pageStart = 0;
    // The extracted text separates pages with form feeds; on each page the number of block
    // openings must equal the number of block endings.
    for (int page = 1; pageStart < text.size(); ++page) {
        // When no form feed remains, find gives npos and min clamps it to the text's size, so the
        // last page is read to the end.
        const std::size_t end = std::min(text.find('\f', pageStart), text.size());
        const std::string lines = text.substr(pageStart, end - pageStart);
        const auto count = [&lines](const std::string& what) {
            int n = 0;
            // Counts overlapping matches by resuming one character after each hit.
            for (std::size_t at = lines.find(what); at != std::string::npos; at = lines.find(what, at + 1)) ++n;
            return n;
        };
        // For example, a page holding two measure blocks must show two "Records in the data file:"
        // and two "Result:".
        EXPECT_EQ(count("Records in the data file:"), count("Result:")) << "page " << page << "\n" << lines;
        EXPECT_EQ(count("Start date:"), count("Total analyzed records:")) << "page " << page << "\n" << lines;
        pageStart = end + 1;
    }
    // Printing leaves the report with a non-zero print setting, which the second print below uses
    // again.
    const std::int64_t kept = report->PrintDevMode;
    EXPECT_NE(kept, 0);
    // After printing, the cursor is back on row 1.
    EXPECT_EQ(report->Grid->Book().Row(), 1);
    // Renders the pages at 50 dpi into PNG files beside the screenshots; its errors are thrown
    // away.
    std::system(("pdftoppm -r 50 -png '" + pdf + "' '" + Output("report_print") + "' 2>/dev/null").c_str());
    messages.PrintTo(PrintChoice{"", dir / "again.pdf", false, 1});
    form.ItemPrintClick();
    EXPECT_TRUE(FileExists(dir / "again.pdf"));

    const std::string saved = dir / "sheet/compliance/site.xls";
    messages.PickFile(saved);
    form.ItemSaveSheetAsClick();
    ASSERT_TRUE(FileExists(saved)) << testing::PrintToString(messages.Texts());
    ASSERT_FALSE(messages.fileRequests.empty());
    // The save dialog has its own title, starts in the sheet folder and asks before overwriting.
    EXPECT_EQ(messages.fileRequests.back().title, "Save Report File As");
    EXPECT_EQ(messages.fileRequests.back().folder, SheetDir());
    EXPECT_TRUE(messages.fileRequests.back().askOverwrite);
    // The title shows the saved sheet while FileName still names the .rep file the report came
    // from.
    EXPECT_EQ(report->windowTitle().toStdString(), "Analysis Report file - " + saved);
    EXPECT_EQ(report->FileName(), dir / "site.rep");
    // Keys name the sheet, row and column with a "t:" text prefix; cell 4,5 is the same survey
    // name checked in the grid.
    XlrdDump x = CheckWithXlrd(saved, true);
    EXPECT_EQ(x["cell.1.4.5"], "t:demo.orv");
    EXPECT_EQ(x["cell.1.147.2"], "t:Events for L3 phase: 8");

    messages.PickFile(saved);
    form.ItemOpenSheetClick();
    auto* sheet = dynamic_cast<TSheetForm*>(form.ActiveChild());
    ASSERT_TRUE(sheet) << testing::PrintToString(messages.Texts());
    EXPECT_EQ(sheet->windowTitle().toStdString(), "Sheet file - " + saved);
    EXPECT_EQ(sheet->Grid->Book().CellText(67, 2), "5th:");
    // The reopened sheet keeps all 157 rows of the report, both its summary and its failed
    // intervals.
    EXPECT_EQ(sheet->Grid->Book().MaxRow(), 157);
    EXPECT_EQ(form.Recent.List(RecentList::Sheets), std::vector<std::string>{saved});
    sheet->grab().save(QString::fromStdString(Output("sheet_reopened.png")));
}

TEST_F(ReportWindow, ReportsThatCannotBeShownGiveAMessageAndNoWindow)
{
    ReportFixture badOffset = EveryMeasureReport();
    // Moves the summary offset of measure 2 far past the end of the file.
    badOffset.summaryOffsetPatches = {{2, 99999999}};
    WriteReportFixture(dir / "offset.rep", badOffset);
    Bytes truncated = ReportBytes(EveryMeasureReport());
    // Cut to 3000 bytes, short of the 3359-byte head that the message names.
    truncated.resize(3000);
    WriteBytes(dir / "short.rep", truncated);
    // A file that begins with a header line of another kind of file.
    dir.Write("other.rep", "Tarn - Zidevid Phase Monitor Survey file\r\n");
    ReportFixture nanDays = EveryMeasureReport();
    // Index 1 is the second failed interval of measure 1, which is how the message numbers it.
    nanDays.measures[0].failed[1].Day = std::nan("");  // voltage
    WriteReportFixture(dir / "nan_day.rep", nanDays);
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {"other.rep", "Invalid ORV Report file format."},
        {"offset.rep", "The report file " + dir / "offset.rep" + " is damaged (the summary section of measure 2 at offset 99999999). Unable to open the file."},
        {"short.rep", "The report file " + dir / "short.rep" + " is damaged (it holds 3000 bytes, its head 3359). Unable to open the file."},
        {"nan_day.rep", "The report file " + dir / "nan_day.rep" +
                            " is damaged (the summary section of measure 1: failed interval 2 does not start on a day of its interval). Unable to open the file."},
        {"missing.rep", "Unable to open the file " + dir / "missing.rep" + "."},
    };
    for (const auto& c : cases) {
        // Cleared before each case so each case has exactly its one message; missing.rep is never
        // written.
        messages.Clear();
        // Called directly, without the main window, so each failure must return null and report
        // one error.
        EXPECT_EQ(OpenAnalysisReport(form.ChildContext(), nullptr, dir / c.file), nullptr) << c.file;
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message}) << c.file;
        ASSERT_FALSE(messages.messages.empty());
        EXPECT_EQ(messages.messages[0].type, MsgType::Error);
    }
    // Through the main window's Open Analysis Report: the message, and nothing to reopen.
    messages.Clear();
    messages.PickFile(dir / "short.rep");
    form.ItemOpenReportClick();
    // Through the menu the failure still gives one message, and the file is added neither to the
    // recent list nor as a window.
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_TRUE(form.Recent.List(RecentList::Reports).empty());
    EXPECT_EQ(form.MdiArea->subWindowList().size(), 0);
}

// A template in the program folder replaces the program's own; without one, or with one that
// cannot be used (said once), the report is shown on the program's own labels.
TEST_F(ReportWindow, TheProgramFolderTemplateWinsAndWithoutOneTheProgramsOwnIsUsed)
{
    // Removes SetUp's template so that the first case runs with no template file at all.
    DeleteFile(dir / "Template.XLS");
    const std::string rep = WriteReportFixture(dir / "site.rep", EveryMeasureReport());
    TF1Book own = ReportTemplateBook();
    // The program folder's template differs from the program's own only in this label, so label
    // 4,2 shows which one was used.
    own.SetCellText(4, 2, "Recording:");
    ASSERT_TRUE(own.WriteFile(dir / "own.xls", kFileTypeExcel5));
    const Bytes ownBytes = *ReadWholeFile(dir / "own.xls");
    const struct {
        std::string content;  // of "template.xls"; none: missing
        std::string label;    // of the survey's name
        std::string message;
    } cases[] = {
        {"", "Survey:", ""},
        {std::string(ownBytes.begin(), ownBytes.end()), "Recording:", ""},
        {"Survey\tSite\r\n", "Survey:",
         "The report template " + dir / "template.xls" +
             " cannot be used: it is not an Excel 5.0 workbook. The report is shown on the program's own template."},
    };
    for (const auto& c : cases) {
        // Cases run in order: the empty first case writes nothing, and the third overwrites the
        // second's workbook with plain text.
        if (!c.content.empty()) dir.Write("template.xls", c.content);
        messages.Clear();
        // The window is never added to the main window, so the unique_ptr owns and deletes it.
        std::unique_ptr<TChildForm> window(OpenAnalysisReport(form.ChildContext(), nullptr, rep));
        auto* report = dynamic_cast<TAnReportForm*>(window.get());
        ASSERT_TRUE(report);
        EXPECT_EQ(messages.Texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        EXPECT_EQ(report->Grid->Book().CellText(4, 5), "demo.orv");
        EXPECT_EQ(report->Grid->Book().CellText(4, 2), c.label);
        // The verdict cell is filled the same way whichever template gives the labels.
        EXPECT_EQ(report->Grid->Book().CellText(104, 5), "Not Passed");
    }
}
