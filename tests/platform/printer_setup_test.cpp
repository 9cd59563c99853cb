// File > Printer Setup: the paper chosen holds for every later print of the run, on a printer
// or into a PDF file, and the page-setup dialog opens again on what it was told.
#include "platform/printer_setup.h"

#include "fixtures/on_modal.h"
#include "fixtures/pdf_text.h"
#include "fixtures/selection_fixture.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/printed_pages.h"
#include "platform/qt_messages.h"
#include "platform/scripted_messages.h"
#include "platform/window_print.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
using KeptPrinterSetup = KeptProgramSetting<&RunPrinterSetup>;

TPaperSetup Paper(QPageSize::PageSizeId id, bool landscape)
{
    const QSizeF size = QPageSize(id).size(QPageSize::Millimeter);
    return {.Width = size.width(), .Height = size.height(), .Landscape = landscape};
}

// The page in points as the PDF gives it.
void ExpectPage(const std::string& pdf, QPageSize::PageSizeId id, bool landscape)
{
    QSizeF expected = QPageSize(id).sizePoints();
    if (landscape) expected.transpose();
    const PdfPageSize page = FirstPageSize(pdf);
    EXPECT_NEAR(page.width, expected.width(), 1) << pdf;
    EXPECT_NEAR(page.height, expected.height(), 1) << pdf;
}

// A one-page document of one line, printed straight on the road of printed pages; `margins`, when
// given, takes the printer's margins in millimetres.
bool PrintALine(const std::string& pdf, QMarginsF* margins = nullptr)
{
    return PrintPages({.outputFile = pdf}, "Line", [margins](QPrinter& printer) {
        if (margins) *margins = printer.pageLayout().margins(QPageLayout::Millimeter);
        return TPrintedPages{1, [](QPainter& painter, int) { painter.drawLine(0, 0, 100, 100); }};
    });
}
}  // namespace

TEST(PrinterSetup, ThePaperChosenHoldsForEveryLaterPrintOfTheRun)
{
    TempProgDir dir;
    QWidget window;
    window.setWindowTitle("Report");
    (new QVBoxLayout(&window))->addWidget(new QLabel("Voltage 95%"));
    window.show();
    const struct {
        QPageSize::PageSizeId paper;
        bool landscape;
    } cases[] = {{QPageSize::A5, true}, {QPageSize::A5, false}, {QPageSize::Letter, false}, {QPageSize::Legal, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QPageSize::name(c.paper).toStdString() + (c.landscape ? " landscape" : " portrait"));
        ScriptedMessages messages;
        messages.ChoosePrinterSetup({.Paper = Paper(c.paper, c.landscape)});
        ASSERT_TRUE(AskPrinterSetup());
        // A window's print after the print dialog, and another print, and a setup cancelled.
        messages.PrintTo({.outputFile = dir / "window.pdf"});
        PrintWindow(window, [](bool) {}, [&](QPainter& painter) { PaintWindowForPage(painter, window); });
        ExpectPage(dir / "window.pdf", c.paper, c.landscape);
        ASSERT_TRUE(PrintALine(dir / "line.pdf"));
        ExpectPage(dir / "line.pdf", c.paper, c.landscape);
        // The margins, where the setup gives them.
        TPaperSetup withMargins = Paper(c.paper, c.landscape);
        withMargins.Margins = TPageMargins{.Left = 30, .Top = 20, .Right = 15, .Bottom = 25};
        messages.ChoosePrinterSetup({.Paper = withMargins});
        ASSERT_TRUE(AskPrinterSetup());
        QMarginsF margins;
        ASSERT_TRUE(PrintALine(dir / "line.pdf", &margins));
        ExpectPage(dir / "line.pdf", c.paper, c.landscape);
        EXPECT_NEAR(margins.left(), 30, 0.1);
        EXPECT_NEAR(margins.top(), 20, 0.1);
        EXPECT_NEAR(margins.right(), 15, 0.1);
        EXPECT_NEAR(margins.bottom(), 25, 0.1);
        EXPECT_FALSE(AskPrinterSetup());
        ASSERT_TRUE(PrintALine(dir / "again.pdf"));
        ExpectPage(dir / "again.pdf", c.paper, c.landscape);
    }
}

// Qt's own page-setup dialog, as File > Printer Setup shows it: A5, landscape and a top margin
// chosen, OK; a later print is on them, and the dialog shows them when it opens again.
TEST(PrinterSetup, ThePageSetupDialogKeepsWhatItWasTold)
{
    TempProgDir dir;
    KeptPrinterSetup kept;
    RunPrinterSetup() = {};
    QtMessages seam;
    bool told = false;
    ASSERT_TRUE(OnModal<QPageSetupDialog>([&] { told = seam.PrinterSetup(); }, [](QPageSetupDialog& dialog) {
        auto* sizes = dialog.findChild<QComboBox*>("pageSizeCombo");
        auto* landscape = dialog.findChild<QRadioButton*>("landscape");
        ASSERT_TRUE(sizes && landscape);
        auto* top = dialog.findChild<QDoubleSpinBox*>("topMargin");
        ASSERT_TRUE(top);
        const int a5 = sizes->findText("A5");
        ASSERT_GE(a5, 0);
        sizes->setCurrentIndex(a5);
        landscape->click();
        top->setValue(25);  // in the dialog's unit, millimetres
        dialog.accept();
    }));
    EXPECT_TRUE(told);
    QMarginsF margins;
    ASSERT_TRUE(PrintALine(dir / "a5.pdf", &margins));
    ExpectPage(dir / "a5.pdf", QPageSize::A5, true);
    EXPECT_NEAR(margins.top(), 25, 0.1);

    QString shownSize;
    bool shownLandscape = false;
    double shownTop = 0;
    ASSERT_TRUE(OnModal<QPageSetupDialog>([&] { told = seam.PrinterSetup(); }, [&](QPageSetupDialog& dialog) {
        auto* sizes = dialog.findChild<QComboBox*>("pageSizeCombo");
        auto* landscape = dialog.findChild<QRadioButton*>("landscape");
        auto* top = dialog.findChild<QDoubleSpinBox*>("topMargin");
        ASSERT_TRUE(sizes && landscape && top);
        shownSize = sizes->currentText();
        shownLandscape = landscape->isChecked();
        shownTop = top->value();
        dialog.reject();
    }));
    EXPECT_FALSE(told);
    EXPECT_EQ(shownSize.toStdString(), "A5");
    EXPECT_TRUE(shownLandscape);
    EXPECT_NEAR(shownTop, 25, 0.01);
    ASSERT_TRUE(PrintALine(dir / "still_a5.pdf"));
    ExpectPage(dir / "still_a5.pdf", QPageSize::A5, true);
}
