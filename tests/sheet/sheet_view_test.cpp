// The grid view, printing and Save Sheet As.
#include "fixtures/grid_view_probe.h"
#include "fixtures/key_input.h"
#include "fixtures/pdf_text.h"
#include "fixtures/pinned_clock.h"
#include "fixtures/selection_fixture.h"
#include "fixtures/short_date_format.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/file_io.h"
#include "platform/printer_setup.h"
#include "platform/prog_dirs.h"
#include "platform/scripted_messages.h"
#include "sheet/biff5_writer.h"
#include "sheet/save_sheet_as.h"
#include "sheet/sheet_grid_view.h"
#include "sheet/sheet_print.h"
#include "sheet/sheet_units.h"
#include "sheet_samples.h"
#include "xlrd_check.h"
#include "survey/records.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPageSize>
#include <QScrollBar>
#include <QTabBar>
#include <cstdio>
#include <gtest/gtest.h>

namespace {
// A summary-like sheet beside the events-like one: a value marked white on red, wide labels.
void AddSummarySheet(TF1Book& book)
{
    book.SetNumSheets(2);
    book.SetSheetName(2, "Summary");
    book.SetSheet(2);
    book.SetCellText(2, 2, "Tarn - Zidevid Phase Monitor");
    book.SetCellText(4, 2, "Survey Summary");
    book.SetSelection(2, 2, 4, 6);
    book.SetFont("Arial", 12, true);
    book.SetCellNumber(6, 6, 10.01);
    book.SetSelection(6, 6, 6, 6);
    book.SetNumberFormat("+0.0;-0.0");
    book.SetFont("Arial", 10, true, false, false, false, 0xFFFFFF);
    book.SetPattern(1, 0x0000FF, 0x0000FF);
    book.SetSheet(1);
}

// Shows the view at 600 x 400 pixels, where about 20 rows of 17 pixels and 8 columns of 64 fit,
// with both scroll bars dragged to their end.
QAbstractScrollArea* ShowScrolledToTheEnd(SheetGridView& view)
{
    view.resize(600, 400);
    view.Refresh();
    view.show();
    QApplication::processEvents();
    QAbstractScrollArea* canvas = GridCanvas(view);
    canvas->verticalScrollBar()->setValue(canvas->verticalScrollBar()->maximum());
    canvas->horizontalScrollBar()->setValue(canvas->horizontalScrollBar()->maximum());
    return canvas;
}

// The cells' room in a view of `size` without scroll bars: its viewport less the headings.
QSizeF RoomWithoutBars(QSize size)
{
    SheetGridView empty;
    empty.resize(size);
    empty.show();
    QApplication::processEvents();
    const QAbstractScrollArea* canvas = GridCanvas(empty);
    EXPECT_FALSE(canvas->verticalScrollBar()->isVisible() || canvas->horizontalScrollBar()->isVisible());
    return QSizeF(canvas->viewport()->size()) - QSizeF(kGridHeadings.x(), kGridHeadings.y());
}

void Mouse(QWidget* target, QEvent::Type type, QPointF at)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
}  // namespace

TEST(SheetGridView, ShowsAFormattedBookWithTabs)
{
    SheetGridView view;
    view.Book() = SampleFormattedBook();
    view.Book().AutoFitColumns(2, 2, 6, 8, true);
    AddSummarySheet(view.Book());
    view.Book().ShowGridLines = false;
    view.resize(760, 300);
    view.Refresh();
    view.show();
    QImage image = view.grab().toImage();
    image.save(QString::fromStdString(std::string(ORV_SHEET_TEST_OUTPUT) + "/sheet_view.png"));
    auto tabs = view.findChild<QTabBar*>();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Summary");
    // The silver header row is painted somewhere in the top rows.
    bool silver = false;
    for (int x = 0; x < image.width() && !silver; ++x)
        for (int y = 0; y < 80 && !silver; ++y) silver = image.pixelColor(x, y) == QColor(0xC0, 0xC0, 0xC0);
    EXPECT_TRUE(silver);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(view.Book().Sheet(), 2);
    view.grab().save(QString::fromStdString(std::string(ORV_SHEET_TEST_OUTPUT) + "/sheet_view_summary.png"));
}

// A format's colours stand over the font's: red and blue numbers, a green text; a fill
// character fills its cell.
TEST(SheetGridView, CellsTakeTheColoursOfTheirFormats)
{
    SheetGridView view;
    TF1Book& book = view.Book();
    book.SetCellNumber(2, 2, -5);
    book.SetCellNumber(3, 2, 5);
    book.SetCellText(4, 2, "volts");
    book.SetCellNumber(5, 2, 1.5);
    book.SetSelection(2, 2, 3, 2);
    book.SetNumberFormat("[Blue]0.0;[Red]-0.0");
    book.SetSelection(4, 2, 4, 2);
    book.SetNumberFormat("0;0;0;[Green]@\" OK\"");
    book.SetSelection(5, 2, 5, 2);
    book.SetNumberFormat("0.0*-");
    book.SetColumnWidth(2, 3000);
    view.resize(400, 200);
    view.Refresh();
    view.show();
    const QImage image = view.grab().toImage();
    image.save(QString::fromStdString(std::string(ORV_SHEET_TEST_OUTPUT) + "/sheet_view_colours.png"));
    auto shows = [&](auto isColour) {
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (isColour(image.pixelColor(x, y))) return true;
        return false;
    };
    EXPECT_TRUE(shows([](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }));
    EXPECT_TRUE(shows([](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; }));
    EXPECT_TRUE(shows([](QColor c) { return c.green() > 200 && c.red() < 60 && c.blue() < 60; }));
}

// Dragged to the end of its scroll bars, a long, wide book shows its last rows and columns
// filling the window, not the last row or column alone.
TEST(SheetGridView, ScrolledToTheEndShowsTheLastPage)
{
    SheetGridView view;
    TF1Book& book = view.Book();
    for (int row = 1; row <= 16013; ++row) book.SetCellNumber(row, 1, row);
    book.SetCellText(1, 40, "last column");
    book.SetMaxRow(book.LastRow() + 2);
    book.SetMaxCol(book.LastCol());
    ShowScrolledToTheEnd(view);
    EXPECT_GE(book.TopRow(), 16015 - 25);
    EXPECT_LE(book.TopRow(), 16013 - 10);
    EXPECT_GE(book.LeftCol(), 40 - 10);
    EXPECT_LE(book.LeftCol(), 40 - 5);
    view.grab().save(QString::fromStdString(std::string(ORV_SHEET_TEST_OUTPUT) + "/sheet_view_end.png"));
}

// A sheet of 434 rows that leaves its scroll limits as a book has them (16384 rows, 256 columns)
// scrolls to its last rows and columns in use, not to empty ones up to the limits; Ctrl+End goes
// to its last cell and Ctrl+Home back to the first. The keys still move the selection past the
// used part, and the scroll bars follow it.
TEST(SheetGridView, ScrollBarsEndAtTheUsedPartAndCtrlEndGoesToTheLastCell)
{
    SheetGridView view;
    TF1Book& book = view.Book();
    for (int row = 3; row <= 434; ++row)
        for (int col = 2; col <= 12; ++col) book.SetCellNumber(row, col, row);
    QAbstractScrollArea* canvas = ShowScrolledToTheEnd(view);
    EXPECT_GE(book.TopRow(), 436 - 25);
    EXPECT_LE(book.TopRow(), 434 - 10);
    EXPECT_GE(book.LeftCol(), 13 - 10);
    EXPECT_LE(book.LeftCol(), 12 - 5);
    view.grab().save(QString::fromStdString(std::string(ORV_SHEET_TEST_OUTPUT) + "/sheet_view_used_end.png"));
    PressKey(canvas, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(book.Row(), 1);
    EXPECT_EQ(book.Col(), 1);
    EXPECT_EQ(book.TopRow(), 1);
    EXPECT_EQ(book.LeftCol(), 1);
    PressKey(canvas, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(book.Row(), 434);
    EXPECT_EQ(book.Col(), 12);
    EXPECT_GE(book.TopRow(), 434 - 25);
    EXPECT_LE(book.TopRow(), 434 - 10);
    EXPECT_GE(book.LeftCol(), 12 - 10);
    view.grab().save(QString::fromStdString(std::string(ORV_SHEET_TEST_OUTPUT) + "/sheet_view_ctrl_end.png"));
    for (int i = 0; i < 10; ++i) PressKey(canvas, Qt::Key_Down);
    EXPECT_EQ(book.Row(), 444);
    EXPECT_GE(canvas->verticalScrollBar()->maximum(), book.TopRow());
    EXPECT_GE(book.TopRow(), 444 - 25);
    PressKey(canvas, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(book.Row(), 1);
    EXPECT_EQ(book.TopRow(), 1);
}

// The scroll bars a window shows are those its used part needs, from the moment it is shown
// and again when the book is filled while it is shown, the horizontal one included where only
// the vertical one leaves the columns too little room.
TEST(SheetGridView, ShowsTheScrollBarsItsUsedPartNeeds)
{
    // 4 pixels more than the columns up to one past the used part (the scrollable part) take in
    // the "beside the bar" cases.
    const double roomWithoutBars = RoomWithoutBars({600, 400}).width();
    struct Case {
        const char* name;
        int rows, cols;
        bool columnsFillTheRoom;
        bool vertical, horizontal;
    };
    const Case cases[] = {
        {"fits", 10, 5, false, false, false},
        {"long", 100, 5, false, true, false},
        {"wide", 10, 20, false, false, true},
        {"wide, the longest of the values sheets", 434, 38, false, true, true},
        {"narrow enough without the vertical bar only", 100, 5, true, true, true},
        {"narrow enough when short", 10, 5, true, false, false},
    };
    for (const Case& c : cases) {
        for (const bool filledWhileShown : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (filledWhileShown ? ", filled while shown" : ", filled before"));
            SheetGridView view;
            TF1Book& book = view.Book();
            auto fill = [&] {
                for (int row = 1; row <= c.rows; ++row)
                    for (int col = 1; col <= c.cols; ++col) book.SetCellNumber(row, col, row);
                if (c.columnsFillTheRoom) {
                    const double pastUsed = sheet_units::ColumnPixels(book.ColumnWidth(c.cols + 1));
                    book.SetColumnWidths(1, c.cols, sheet_units::ColumnWidthFromPixels((roomWithoutBars - 4 - pastUsed) / c.cols), false);
                }
                view.Refresh();
            };
            view.resize(600, 400);
            if (!filledWhileShown) fill();
            view.show();
            QApplication::processEvents();
            if (filledWhileShown) {
                fill();
                QApplication::processEvents();
            }
            QAbstractScrollArea* canvas = GridCanvas(view);
            EXPECT_EQ(canvas->verticalScrollBar()->isVisible(), c.vertical);
            EXPECT_EQ(canvas->horizontalScrollBar()->isVisible(), c.horizontal);
            // Dragged to their end, the bars show the last column and row in use wholly.
            canvas->verticalScrollBar()->setValue(canvas->verticalScrollBar()->maximum());
            canvas->horizontalScrollBar()->setValue(canvas->horizontalScrollBar()->maximum());
            EXPECT_TRUE(CellWhollyInView(view, c.rows, c.cols));
        }
    }
}

// Grown to hold its sheet, a window drops both bars, though each, while shown, leaves the other
// too little room: the scrollable part is 4 pixels narrower and lower than the room without
// bars, and was shown first in a window lower and wider, with the vertical bar alone.
TEST(SheetGridView, GrownToHoldItsSheetAWindowDropsBothBars)
{
    const QSizeF room = RoomWithoutBars({600, 400});
    SheetGridView view;
    TF1Book& book = view.Book();
    for (int row = 1; row <= 10; ++row)
        for (int col = 1; col <= 5; ++col) book.SetCellNumber(row, col, row);
    // One column and two rows past the used part scroll too.
    book.SetColumnWidths(1, 6, sheet_units::ColumnWidthFromPixels((room.width() - 4) / 6), false);
    for (int row = 1; row <= 12; ++row) book.SetRowHeight(row, static_cast<int>((room.height() - 4) / 12 * 15));
    view.resize(640, 360);
    view.Refresh();
    view.show();
    QApplication::processEvents();
    QAbstractScrollArea* canvas = GridCanvas(view);
    ASSERT_TRUE(canvas->verticalScrollBar()->isVisible());
    ASSERT_FALSE(canvas->horizontalScrollBar()->isVisible());
    view.resize(600, 400);
    QApplication::processEvents();
    EXPECT_FALSE(canvas->verticalScrollBar()->isVisible());
    EXPECT_FALSE(canvas->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(CellWhollyInView(view, 12, 6));
}

// Every key that selects a cell brings it wholly into view, not only partly at the right or the
// foot of the window, also where the move brings a scroll bar that takes part of the room; a
// column wider than the window shows its left part.
TEST(SheetGridView, AKeyBringsTheCellItSelectsWhollyIntoView)
{
    struct Press {
        int key;
        Qt::KeyboardModifiers modifiers;
        int times;
    };
    struct Case {
        const char* name;
        int rows, cols;
        std::vector<Press> presses;
    };
    const Case cases[] = {
        {"a values sheet", 434, 8,
         {{Qt::Key_End, Qt::ControlModifier, 1},
          {Qt::Key_Home, Qt::ControlModifier, 1},
          {Qt::Key_Right, Qt::NoModifier, 12},
          {Qt::Key_Down, Qt::NoModifier, 30},
          {Qt::Key_PageDown, Qt::NoModifier, 3},
          {Qt::Key_Home, Qt::NoModifier, 1},
          {Qt::Key_End, Qt::ControlModifier, 1},
          {Qt::Key_Up, Qt::NoModifier, 40},
          {Qt::Key_Left, Qt::NoModifier, 10}}},
        {"a small sheet left by the keys", 3, 3, {{Qt::Key_Down, Qt::NoModifier, 30}, {Qt::Key_Right, Qt::NoModifier, 15}}},
        {"a small sheet left across first", 3, 3, {{Qt::Key_Right, Qt::NoModifier, 15}, {Qt::Key_Down, Qt::NoModifier, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetGridView view;
        TF1Book& book = view.Book();
        for (int row = 2; row <= c.rows; ++row)
            for (int col = 2; col <= c.cols; ++col) book.SetCellNumber(row, col, row + col / 100.0);
        // The values sheet's columns: a narrow first one, a wide date, then values of two widths.
        book.SetColumnWidth(1, 256 * 1);
        book.SetColumnWidth(2, 256 * 20);
        for (int col = 3; col <= 12; ++col) book.SetColumnWidth(col, 256 * (col % 2 ? 9 : 17));
        book.SetRowHeight(2, 500);
        view.resize(600, 400);
        view.Refresh();
        view.show();
        QApplication::processEvents();
        QAbstractScrollArea* canvas = GridCanvas(view);
        for (const Press& press : c.presses)
            for (int i = 0; i < press.times; ++i) {
                PressKey(canvas, press.key, press.modifiers);
                ASSERT_TRUE(CellWhollyInView(view, book.Row(), book.Col()))
                    << "key " << press.key << " #" << i + 1 << ": " << CellReference(book.Row(), book.Col());
            }
    }
    // Ctrl+End selects the last cell in use; a column wider than the window shows from its left.
    SheetGridView view;
    TF1Book& book = view.Book();
    book.SetCellNumber(20, 8, 6.40);
    book.SetColumnWidth(5, 256 * 120);
    view.resize(600, 400);
    view.Refresh();
    view.show();
    QApplication::processEvents();
    PressKey(GridCanvas(view), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(CellReference(book.Row(), book.Col()), "H20");
    EXPECT_TRUE(CellWhollyInView(view, 20, 8));
    PressKey(GridCanvas(view), Qt::Key_Home, Qt::NoModifier);
    for (int i = 0; i < 4; ++i) PressKey(GridCanvas(view), Qt::Key_Right);
    EXPECT_EQ(book.LeftCol(), 5);
}

TEST(SheetGridView, ClickSelectsAndDoubleClickNamesTheCell)
{
    SheetGridView view;
    view.Book() = SampleFormattedBook();
    view.Book().ShowRowHeading = false;
    view.Book().ShowColHeading = false;
    view.Book().SetColumnWidth(1, 256 * 10);
    view.resize(600, 300);
    view.Refresh();
    view.show();
    int changes = 0, row = 0, col = 0;
    QObject::connect(&view, &SheetGridView::selectionChanged, [&] { ++changes; });
    QObject::connect(&view, &SheetGridView::cellDoubleClicked, [&](int r, int c) { row = r, col = c; });
    QWidget* viewport = GridCanvas(view)->viewport();
    // Column 1 is 70 pixels wide, the default column about 64; rows 17 pixels, row 2 about 27.
    QPointF inRow3Col2(100, 17 + 27 + 5);
    Mouse(viewport, QEvent::MouseButtonPress, inRow3Col2);
    Mouse(viewport, QEvent::MouseButtonRelease, inRow3Col2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(view.Book().SelStartRow(), 3);
    EXPECT_EQ(view.Book().SelStartCol(), 2);
    Mouse(viewport, QEvent::MouseButtonDblClick, inRow3Col2);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 2);
    // A drag selects a range; the active cell stays where it began.
    Mouse(viewport, QEvent::MouseButtonPress, QPointF(10, 5));
    Mouse(viewport, QEvent::MouseMove, QPointF(150, 70));
    EXPECT_EQ(view.Book().SelEndRow(), 4);
    EXPECT_EQ(view.Book().SelEndCol(), 3);
    EXPECT_EQ(view.Book().Row(), 1);
}

TEST(SheetPrint, PrintsEveryPageIntoThePdfChosen)
{
    TempProgDir dir;
    const ShortDateFormat dates("dd/MM/yyyy");
    const PinnedClock clock(*EncodeDateTime({2024, 7, 2, 9, 41, 5, 0}));
    TF1Book book = SampleFormattedBook();
    for (int r = 7; r <= 200; ++r) book.SetCellEntry(r, 3, std::to_string(r) + ".50");
    book.SetTableName("survey.orv");
    book.SetPrintHeader("&L&A of <&F> printed on &D &T\rStart date: 10/02/2024 10:15:00");
    book.SetPrintFooter("&LDescription: test\r&CPage &P/&N");
    book.SetPrintTopMargin(1.4);
    book.SetPrintBottomMargin(1.5);
    ScriptedMessages messages;
    std::string pdf = dir / "print.pdf";
    messages.PrintTo(PrintChoice{"", pdf, false, 1});
    ASSERT_TRUE(PrintBook(book, true)) << testing::PrintToString(messages.Texts());
    ASSERT_TRUE(FileExists(pdf));
    EXPECT_NE(book.PrintDevMode(), 0);
    // A4 at 96 dpi, as the printer reports it.
    auto pages = BookPages(book, QSizeF(793.7, 1122.5));
    EXPECT_GT(pages.size(), 1u);
    std::string command = "pdfinfo '" + pdf + "' | grep Pages";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char line[128] = {};
    ASSERT_TRUE(fgets(line, sizeof line, pipe.get()));
    EXPECT_EQ(std::stoi(std::string(line).substr(6)), static_cast<int>(pages.size()));
    // &D and &T: the date and time it was printed, in the run's formats.
    EXPECT_NE(PdfText(pdf).find("printed on 02/07/2024 09:41:05"), std::string::npos) << PdfText(pdf);
    std::string render = "pdftoppm -r 60 -f 1 -l 1 -png '" + pdf + "' '" + ORV_SHEET_TEST_OUTPUT + "/sheet_print' 2>/dev/null";
    EXPECT_EQ(std::system(render.c_str()), 0);
}

// A header line wider than the paper's printed width, as a values sheet's title on A5, prints
// whole inside the margins, smaller; a footer line too.
TEST(SheetPrint, AHeaderLineWiderThanThePagePrintsWholeInsideItsMargins)
{
    TempProgDir dir;
    const ShortDateFormat dates("dd/MM/yyyy");
    const PinnedClock clock(*EncodeDateTime({2024, 7, 2, 9, 41, 5, 0}));
    TF1Book book = SampleFormattedBook();
    book.SetTableName("demo.orv");
    book.SetPrintHeader("&LVoltage Harmonics values of <&F> printed on &D &T\rStart date: 10/02/2024 10:15:00");
    book.SetPrintFooter("&LDescription: a long description of the feeder and the site it was measured at\r&CPage &P/&N");
    ScriptedMessages messages;
    const QSizeF a5 = QPageSize(QPageSize::A5).size(QPageSize::Millimeter);
    messages.ChoosePrinterSetup({.Paper = TPaperSetup{.Width = a5.width(), .Height = a5.height()}});
    ASSERT_TRUE(AskPrinterSetup());
    const std::string pdf = dir / "print.pdf";
    messages.PrintTo(PrintChoice{.outputFile = pdf});
    ASSERT_TRUE(PrintBook(book, true)) << testing::PrintToString(messages.Texts());
    const std::vector<PdfWord> words = PdfWords(pdf);
    ASSERT_FALSE(words.empty());
    EXPECT_NEAR(words[0].pageWidth, QPageSize(QPageSize::A5).sizePoints().width(), 1);
    // The side margins, and the top and foot margins the header and footer stand in, in points.
    constexpr double kMargin = 0.75 * 72, kTopAndFoot = 72, kRounding = 0.5;
    std::string printed;
    for (const PdfWord& w : words) {
        if (w.page != 1 || (w.box.top > kTopAndFoot && w.box.bottom < w.pageHeight - kTopAndFoot)) continue;
        printed += w.text + " ";
        EXPECT_TRUE(w.box.left >= kMargin - kRounding && w.box.right <= w.pageWidth - kMargin + kRounding)
            << w.text << " at " << w.box.left << " to " << w.box.right << " of " << w.pageWidth;
    }
    EXPECT_NE(printed.find("Voltage Harmonics values of <demo.orv> printed on 02/07/2024 09:41:05 "), std::string::npos) << printed;
    EXPECT_NE(printed.find("measured at "), std::string::npos) << printed;
}

TEST(SheetPrint, PrintAreaOfTheCurrentSheetPrintsAlone)
{
    TF1Book book = SampleFormattedBook();
    book.SetNumSheets(3);
    book.SetSheet(3);
    book.SetCellText(1, 1, "third");
    book.SetSheet(1);
    QSizeF a4(793.7, 1122.5);
    EXPECT_EQ(BookPages(book, a4).size(), 2u);  // sheet 2 is empty
    book.SetSelection(3, 2, 4, 3);
    book.SetPrintAreaFromSelection();
    auto pages = BookPages(book, a4);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].cells, (CellRange{3, 2, 4, 3}));
    book.ClearPrintArea();
    EXPECT_EQ(BookPages(book, a4).size(), 2u);
}

TEST(SheetPrint, CancelledDialogPrintsNothing)
{
    TF1Book book = SampleFormattedBook();
    ScriptedMessages messages;  // no print answer: the dialog is cancelled
    EXPECT_FALSE(PrintBook(book, true));
    EXPECT_EQ(book.PrintDevMode(), 0);
}

TEST(SaveSheetAs, ProposesTheTypeLastChosenInTheFolderLastUsed)
{
    TempProgDir dir;
    CreateProgramFolders();
    KeptLastPath keptLastPath;
    LastPath() = TLastPath{};
    TF1Book book = SampleFormattedBook();
    SaveSheetDialog dialog = MakeSaveSheetDialog();
    ScriptedMessages messages;
    std::string text = dir / "out/list.txt";
    CreateFolder(dir / "out");
    messages.PickFile(text);
    ASSERT_EQ(SaveSheetAs(book, dialog), text);
    ASSERT_EQ(messages.fileRequests.size(), 1u);
    const FileDialogRequest& first = messages.fileRequests[0];
    EXPECT_EQ(first.title, "Save Sheet As");
    EXPECT_EQ(first.filter, "Excel 5.0 Format (*.xls)|*.xls|Text File (*.txt)|*.txt");
    EXPECT_EQ(first.fileName, "*.xls");
    EXPECT_EQ(first.folder, SheetDir());
    EXPECT_TRUE(first.askOverwrite);
    auto written = ReadWholeFile(text);
    ASSERT_TRUE(written);
    EXPECT_EQ(std::string(written->begin(), written->begin() + 7), "\r\n\tDate");  // tab-separated text
    EXPECT_TRUE(LastPath().SheetPathSet);
    EXPECT_EQ(LastPath().SheetPath, dir / "out/");

    messages.PickFile(dir / "out/list2.xls");
    ASSERT_TRUE(SaveSheetAs(book, dialog));
    EXPECT_EQ(messages.fileRequests[1].fileName, "*.txt");
    EXPECT_EQ(messages.fileRequests[1].folder, dir / "out/");
    auto excel = ReadWholeFile(dir / "out/list2.xls");
    ASSERT_TRUE(excel);
    EXPECT_EQ((*excel)[0], 0xD0);
    XlrdDump x = CheckWithXlrd(dir / "out/list2.xls");
    EXPECT_EQ(x["cell.1.2.2"], "t:Date");

    // A file that cannot be written leaves the folder the next dialog starts in as it was.
    messages.PickFile(dir / "gone/list3.xls");
    EXPECT_FALSE(SaveSheetAs(book, dialog));
    EXPECT_EQ(LastPath().SheetPath, dir / "out/");

    messages.CancelFileDialog();
    EXPECT_FALSE(SaveSheetAs(book, dialog));
}
