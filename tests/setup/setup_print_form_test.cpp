// The setup editor's print: the title asked, the template filled and printed as "Setup", and
// what ends the command before it prints.
#include "dialogs/radio_group.h"
#include "fixtures/on_modal.h"
#include "fixtures/pdf_text.h"
#include "platform/file_io.h"
#include "platform/printed_pages.h"
#include "platform/printer_setup.h"
#include "setup/setup_print.h"
#include "setup/setup_print_document.h"
#include "setup_form_fixture.h"

#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {
// Prints with the title typed into the print title dialog (none: the dialog is cancelled).
bool PrintWithTitle(TSetupForm& form, const char* title)
{
    return OnModal<TPrnTitleDlg>([&] { form.PrintSetup(); }, [title](TPrnTitleDlg& dialog) {
        if (!title) {
            dialog.BtnCancel->click();
            return;
        }
        if (*title) dialog.EditTit->setText(title);
        dialog.BtnOk->click();
    });
}

std::string Line(const TSetupForm& form, int line)
{
    return form.PrnMemo->findBlockByNumber(line).text().toStdString();
}

// The shipped template filled with the default setup; nothing, with the error, when it fails.
std::optional<std::vector<std::string>> FilledShippedTemplate(std::string& error)
{
    return FillSetupTemplate(ReadTemplateLines(ORV_SETUP_TEMPLATE).value_or(std::vector<std::string>{}), DefaultSetup(),
                             {"untitled", "Feeder 4", 0}, &error);
}
}  // namespace

TEST_F(SetupFormTest, PrintsTheFilledTemplate)
{
    TSetupForm& form = New();
    form.EditVNom->setText("400");
    form.GroupVSamples->SetItemIndex(1);
    SetInterval(form, "", "", "02/03/2005", "18:30");
    const std::string pdf = PrintToPdf("setup.pdf");
    ASSERT_TRUE(PrintWithTitle(form, "Feeder 4"));
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_TRUE(FileExists(pdf));
    EXPECT_EQ(PdfTitle(pdf), "Setup");
    EXPECT_GE(PdfPages(pdf), 3);
    const std::string text = PdfText(pdf);
    for (const char* shown : {"ORV Instrument Setup", "untitled", "Feeder 4", "400.0 V", "Start waveform",
                              "02/03/2005 18:30:00"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    // The document holds the lines as filled, markers read as styles.
    EXPECT_EQ(Line(form, 0), "ORV Instrument Setup");
    EXPECT_EQ(Line(form, 3), "File:\tuntitled");
    EXPECT_EQ(Line(form, 7), "Nominal voltage:\t400.0 V");
    EXPECT_EQ(Line(form, 225), "Start:\t ");  // no start date: two empty texts
    EXPECT_EQ(Line(form, 226), "Stop:\t02/03/2005 18:30:00");

    // The title typed last is offered again.
    PrintToPdf("again.pdf");
    ASSERT_TRUE(PrintWithTitle(form, ""));
    EXPECT_EQ(services.PrintTitleDialog().EditTit->text(), "Feeder 4");
    EXPECT_EQ(Line(form, 4), "Title:\tFeeder 4");
}

TEST_F(SetupFormTest, PrintGoesOnAfterTheIntervalMessageOnly)
{
    TSetupForm& form = New();
    SetInterval(form, "03/03/2005", "00:00", "02/03/2005", "00:00");
    const std::string printed = PrintToPdf("interval.pdf");
    ASSERT_TRUE(PrintWithTitle(form, "t"));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Recorder Stop date and time must be\rgreater than Start date and time"});
    EXPECT_TRUE(FileExists(printed));

    // A value that does not convert would print as 0: the print stops at its message.
    messages.Clear();
    form.EditVLow->setText("x");
    const std::string refused = PrintToPdf("refused.pdf");
    ASSERT_TRUE(PrintWithTitle(form, "t"));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Invalid float conversion"});
    EXPECT_FALSE(FileExists(refused));
}

TEST_F(SetupFormTest, PrintEndsWithoutTitleOrWithATemplateThatDoesNotFit)
{
    TSetupForm& form = New();
    const std::string pdf = PrintToPdf("none.pdf");
    ASSERT_TRUE(PrintWithTitle(form, nullptr));
    EXPECT_TRUE(messages.Texts().empty());

    // A template of the program folder replaces the program's own; one that does not fit its
    // values says which line.
    dir.Write("stpRef.txt", "= Setup\n");
    ASSERT_TRUE(PrintWithTitle(form, "t"));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"The print template ends before its line 3."});
    EXPECT_FALSE(FileExists(pdf));
}

// A program folder without the template prints on the one the program was built with.
TEST_F(SetupFormTest, WithoutATemplateInTheProgramFolderTheProgramsOwnIsPrinted)
{
    TSetupForm& form = New();
    DeleteFile(dir / "stpRef.txt");
    const std::string pdf = PrintToPdf("own.pdf");
    ASSERT_TRUE(PrintWithTitle(form, "Feeder 4"));
    EXPECT_TRUE(messages.Texts().empty()) << ::testing::PrintToString(messages.Texts());
    ASSERT_TRUE(FileExists(pdf));
    EXPECT_EQ(Line(form, 0), "ORV Instrument Setup");
    EXPECT_EQ(Line(form, 4), "Title:\tFeeder 4");
    EXPECT_EQ(BuiltInSetupTemplateLines(), *ReadTemplateLines(ORV_SETUP_TEMPLATE));
}

// A heading, a section's ("Current Harmonics") or a table's column titles, never ends a page: on
// every paper it prints on the page of the line it heads.
TEST(SetupPrintDocument, AHeadingPrintsOnThePageOfTheLineItHeads)
{
    std::string error;
    const auto lines = FilledShippedTemplate(error);
    ASSERT_TRUE(lines) << error;
    for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter, QPageSize::A5, QPageSize::Legal}) {
        QTextDocument document;
        BuildSetupDocument(document, *lines);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(paper));
        EXPECT_GE(SetupDocumentPages(document, printer).Count, 3) << paper;
        int headings = 0;
        for (QTextBlock block = document.begin(); block.next().isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() == 0) continue;
            ++headings;
            EXPECT_EQ(PageOfBlock(block.next()), PageOfBlock(block)) << block.text().toStdString() << ", paper " << paper;
        }
        EXPECT_EQ(headings, 12) << paper;  // ten sections, two tables
    }
}

TEST(SetupPrintDocument, ASectionHeadingOverATableHeadingMovesWithItToTheNextPage)
{
    // Labels push the two headings down a line at a time, over the foot of the first page.
    for (int labels = 40; labels <= 90; ++labels) {
        std::vector<std::string> lines{"= Title"};
        for (int i = 0; i < labels; ++i) lines.push_back("Label\t" + std::to_string(i));
        lines.push_back("# Section");
        lines.push_back("+ Order\tEnable");
        for (int i = 0; i < 30; ++i) lines.push_back("| " + std::to_string(i) + "\tYes");
        QTextDocument document;
        BuildSetupDocument(document, lines);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        SetupDocumentPages(document, printer);
        const QTextBlock section = document.findBlockByNumber(labels + 1);
        ASSERT_EQ(section.text().toStdString(), "Section");
        EXPECT_EQ(PageOfBlock(section), PageOfBlock(section.next())) << labels << " labels";
        EXPECT_EQ(PageOfBlock(section.next()), PageOfBlock(section.next().next())) << labels << " labels";
    }
}

// Each line prints once, inside the printed area of its page: a line moved to the next page is
// not drawn as well at the foot of the page before, hidden below the margin but found there by a
// search of the PDF's text; and none is left out (on A5 a heading moved while the document was
// still being laid out once left every line after it unprinted).
TEST(SetupPrintDocument, EveryLinePrintsOnceInsideItsPagesPrintedArea)
{
    TempProgDir dir;
    std::string error;
    const auto lines = FilledShippedTemplate(error);
    ASSERT_TRUE(lines) << error;
    // The print's margins: 20 mm at the sides, 15 mm at the top and foot; a rounding allowed.
    constexpr double kPointsPerMm = 72 / 25.4, kSide = 20 * kPointsPerMm, kTopAndFoot = 15 * kPointsPerMm;
    constexpr double kRounding = 0.5;
    for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter, QPageSize::A5, QPageSize::Legal}) {
        SCOPED_TRACE(QPageSize::name(paper).toStdString());
        QTextDocument document;
        BuildSetupDocument(document, *lines);
        const std::string pdf = dir / "setup.pdf";
        ASSERT_TRUE(PrintPages({.outputFile = pdf}, "Setup", [&](QPrinter& printer) {
            printer.setPageSize(QPageSize(paper));
            return SetupDocumentPages(document, printer);
        }));
        std::map<std::string, int> written, printed;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (const QString& word : block.text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                ++written[word.toStdString()];
        for (const PdfWord& word : PdfWords(pdf)) {
            ++printed[word.text];
            const PdfBox& box = word.box;
            EXPECT_TRUE(box.left >= kSide - kRounding && box.right <= word.pageWidth - kSide + kRounding &&
                        box.top >= kTopAndFoot - kRounding && box.bottom <= word.pageHeight - kTopAndFoot + kRounding)
                << word.text << " on page " << word.page << " at " << box.left << ", " << box.top << " to " << box.right
                << ", " << box.bottom;
        }
        EXPECT_EQ(printed, written);
        // A section's heading stands on one line of the text, once.
        const QStringList text = QString::fromStdString(PdfText(pdf)).split('\n');
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() != 2) continue;
            const QRegularExpression line("^\\s*" + QRegularExpression::escape(block.text()) + "\\s*$");
            EXPECT_EQ(text.filter(line).size(), 1) << block.text().toStdString();
        }
    }
}

// On the paper Printer Setup chose, each row of a table prints whole on one line, so on one page:
// the harmonics' eight columns are wider than A5, where a row once wrapped onto a second line and
// the "2nd" row's two lines fell on two pages.
TEST(SetupPrintDocument, EveryTableRowPrintsOnOneLineOnThePaperChosen)
{
    TempProgDir dir;
    std::string error;
    const auto lines = FilledShippedTemplate(error);
    ASSERT_TRUE(lines) << error;
    // The tables' rows (their headings too), each as its cells.
    std::vector<std::vector<std::string>> rows;
    std::set<std::string> firstCells;
    for (const std::string& line : *lines)
        if (line.starts_with("| ") || line.starts_with("+ ")) {
            rows.emplace_back();
            for (const QString& cell : QString::fromStdString(line.substr(2)).split('\t')) rows.back().push_back(cell.toStdString());
            firstCells.insert(rows.back().front());
        }
    ASSERT_EQ(rows.size(), 2u * 2 + 49 + 25);  // two tables' headings and Thd rows, 49 and 24 orders and DC
    const struct {
        QPageSize::PageSizeId paper;
        bool landscape;
    } papers[] = {{QPageSize::A5, false}, {QPageSize::A4, false}, {QPageSize::Letter, false},
                  {QPageSize::Legal, false}, {QPageSize::A5, true}};
    for (const auto& p : papers) {
        SCOPED_TRACE(QPageSize::name(p.paper).toStdString() + (p.landscape ? " landscape" : ""));
        ScriptedMessages messages;
        const QSizeF size = QPageSize(p.paper).size(QPageSize::Millimeter);
        messages.ChoosePrinterSetup({.Paper = TPaperSetup{.Width = size.width(), .Height = size.height(), .Landscape = p.landscape}});
        ASSERT_TRUE(AskPrinterSetup());
        QTextDocument document;
        BuildSetupDocument(document, *lines);
        const std::string pdf = dir / "setup.pdf";
        ASSERT_TRUE(PrintSetupDocument(document, {.outputFile = pdf}, "Setup"));
        std::vector<PdfWord> words = PdfWords(pdf);
        ASSERT_FALSE(words.empty());
        const QSizeF paper = QPageSize(p.paper).sizePoints();
        EXPECT_NEAR(words[0].pageWidth, p.landscape ? paper.height() : paper.width(), 1);
        // The printed lines in reading order, those a table row's first cell starts.
        std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
            return std::tie(a.page, a.box.top, a.box.left) < std::tie(b.page, b.box.top, b.box.left);
        });
        std::vector<std::vector<std::string>> printed;
        for (std::size_t i = 0; i < words.size();) {
            std::size_t end = i + 1;
            while (end < words.size() && words[end].page == words[i].page && words[end].box.top - words[i].box.top < 1) ++end;
            std::vector<const PdfWord*> line;
            for (std::size_t k = i; k < end; ++k) line.push_back(&words[k]);
            std::sort(line.begin(), line.end(), [](const PdfWord* a, const PdfWord* b) { return a->box.left < b->box.left; });
            if (firstCells.contains(line.front()->text)) {
                printed.emplace_back();
                for (const PdfWord* w : line) printed.back().push_back(w->text);
            }
            i = end;
        }
        EXPECT_EQ(printed, rows);
    }
}
