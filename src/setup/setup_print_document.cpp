// The setup print's document.
#include "setup/setup_print_document.h"

#include "platform/text_encoding.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {
// The document lays out in pixels of 96 per inch; printing scales them to the printer.
constexpr double kMillimetre = 96.0 / 25.4;
constexpr double kValueColumn = 70;  // mm from the left margin
constexpr double kIndentPerBlank = 1.5;
constexpr double kFontPoints = 9;
// A table's columns: the first cell at the margin, the others at tabs, in mm.
constexpr double kTableFirstTab = 18, kTableColumn = 22;
constexpr int kTableTabs = 8;
// Marks a table's heading row and its rows, which are scaled together to the page's width.
constexpr int kTableRowProperty = QTextFormat::UserProperty + 1;

enum class LineKind { Title, Heading, TableHeading, TableRow, Value };

LineKind KindOf(const std::string& line, std::string& text)
{
    const std::pair<const char*, LineKind> markers[] = {
        {"= ", LineKind::Title}, {"# ", LineKind::Heading}, {"+ ", LineKind::TableHeading}, {"| ", LineKind::TableRow}};
    for (auto [marker, kind] : markers)
        if (line.rfind(marker, 0) == 0) {
            text = line.substr(2);
            return kind;
        }
    text = line;
    return LineKind::Value;
}

// A section's heading and a table's column titles are headings: each keeps to the page of the
// line it heads.
int HeadingLevel(LineKind kind) { return kind == LineKind::Heading ? 2 : kind == LineKind::TableHeading ? 3 : 0; }

QList<QTextOption::Tab> Tabs(double first, double step, int count)
{
    QList<QTextOption::Tab> tabs;
    for (int i = 0; i < count; ++i) tabs.append(QTextOption::Tab((first + i * step) * kMillimetre, QTextOption::LeftTab));
    return tabs;
}

// The page (from 0) a line of a laid-out block prints on. A line that would cross the foot of a
// page moves whole to the next, its top on the page's edge give or take a rounding: its middle
// says where it prints.
int PageOfLine(const QTextLayout& layout, const QTextLine& line, double pageHeight)
{
    return static_cast<int>((layout.position().y() + line.y() + line.height() / 2) / pageHeight);
}
}  // namespace

void BuildSetupDocument(QTextDocument& document, const std::vector<std::string>& lines)
{
    document.clear();
    document.setDefaultFont(QFont("Arial", kFontPoints));
    QTextCursor cursor(&document);
    bool first = true;
    for (const std::string& line : lines) {
        std::string text;
        const LineKind kind = KindOf(line, text);
        QTextBlockFormat block;
        block.setHeadingLevel(HeadingLevel(kind));
        QTextCharFormat chars;
        chars.setFont(QFont("Arial", kFontPoints));
        switch (kind) {
        case LineKind::Title:
            block.setAlignment(Qt::AlignHCenter);
            block.setBottomMargin(6);
            chars.setFontPointSize(16);
            chars.setFontWeight(QFont::Bold);
            break;
        case LineKind::Heading:
            block.setTopMargin(4);
            block.setBottomMargin(2);
            chars.setFontPointSize(11);
            chars.setFontWeight(QFont::Bold);
            break;
        case LineKind::TableHeading:
            chars.setFontWeight(QFont::Bold);
            [[fallthrough]];
        case LineKind::TableRow:
            block.setTabPositions(Tabs(kTableFirstTab, kTableColumn, kTableTabs));
            block.setProperty(kTableRowProperty, true);
            break;
        case LineKind::Value: {
            std::size_t blanks = text.find_first_not_of(' ');
            if (blanks == std::string::npos) blanks = text.size();
            // Tabs count from the block's own margin, so an indented label's value stays in the column.
            const double indent = static_cast<double>(blanks) * kIndentPerBlank;
            block.setLeftMargin(indent * kMillimetre);
            text.erase(0, blanks);
            block.setTabPositions(Tabs(kValueColumn - indent, 20, 2));
            break;
        }
        }
        if (first) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(chars);
            first = false;
        } else {
            cursor.insertBlock(block, chars);
        }
        cursor.insertText(QString::fromStdString(DisplayText(text)), chars);
    }
}

int PageOfBlock(const QTextBlock& block)
{
    const QTextDocument* document = block.document();
    document->documentLayout()->blockBoundingRect(block);  // laid out up to the block
    const QTextLayout* layout = block.layout();
    const double pageHeight = document->pageSize().height();
    if (!layout || layout->lineCount() == 0 || pageHeight <= 0) return 0;
    // The block's first line says where it prints.
    return PageOfLine(*layout, layout->lineAt(0), pageHeight);
}

namespace {
bool IsHeading(const QTextBlock& block) { return block.blockFormat().headingLevel() > 0; }

bool IsTableRow(const QTextBlock& block) { return block.blockFormat().boolProperty(kTableRowProperty); }

// The first tab stop right of `x`: the block's own tabs, then Qt's default stops.
double NextTabStop(double x, const QList<QTextOption::Tab>& tabs, double defaultStep)
{
    for (const QTextOption::Tab& tab : tabs)
        if (tab.position > x) return tab.position;
    if (defaultStep <= 0) return x;
    return (std::floor(x / defaultStep) + 1) * defaultStep;
}

// How far a table row reaches at full size, in the document's pixels: each cell from the first
// tab stop past the cell before, as the layout places it (a long cell pushes the rest along).
double TableRowWidth(const QTextBlock& block)
{
    const QFontMetricsF metrics(block.charFormat().font());
    const QList<QTextOption::Tab> tabs = block.blockFormat().tabPositions();
    const double defaultStep = block.document()->defaultTextOption().tabStopDistance();
    const QStringList cells = block.text().split('\t');
    double x = 0;
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0) x = NextTabStop(x, tabs, defaultStep);
        x += metrics.horizontalAdvance(cells[i]);
    }
    return x;
}

// The tables at full size where the widest row fits the page's width, else scaled down together,
// tabs and letters, so that every row stays one line (on A5 the harmonics' rows would wrap).
void FitTablesToWidth(QTextDocument& document, double width)
{
    document.pageCount();  // laid out whole before a format changes (see KeepHeadingsWithNext)
    double widest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (IsTableRow(block)) widest = std::max(widest, TableRowWidth(block));
    // Letters do not narrow exactly with their size: a little room is kept.
    const double scale = widest > width ? 0.97 * width / widest : 1;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!IsTableRow(block)) continue;
        QTextBlockFormat format = block.blockFormat();
        format.setTabPositions(Tabs(kTableFirstTab * scale, kTableColumn * scale, kTableTabs));
        QTextCharFormat size;
        size.setFontPointSize(kFontPoints * scale);
        QTextCursor cursor(block);
        cursor.setBlockFormat(format);
        cursor.mergeBlockCharFormat(size);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(size);
    }
}

// A heading that would stand last on its page starts the next one instead, with the headings
// right above it (a section's heading over a table's). A break moves only what follows it, so
// one pass settles the pages; a run of headings that already starts a page is longer than one
// and stays as it is.
void KeepHeadingsWithNext(QTextDocument& document)
{
    // Laid out whole before a format changes: Qt lays a document out lazily, and a change made
    // while it still does leaves the blocks past the change without lines, printed as nothing
    // (the lower half of the setup on A5 paper).
    document.pageCount();
    for (QTextBlock block = document.begin(); block.isValid() && block.next().isValid(); block = block.next()) {
        if (!IsHeading(block) || PageOfBlock(block.next()) == PageOfBlock(block)) continue;
        QTextBlock first = block;
        while (first.previous().isValid() && IsHeading(first.previous())) first = first.previous();
        QTextBlockFormat format = first.blockFormat();
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) continue;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(first).setBlockFormat(format);
    }
}
}  // namespace

TPrintedPages SetupDocumentPages(QTextDocument& document, QPrinter& printer)
{
    printer.setPageMargins(QMarginsF(20, 15, 20, 15), QPageLayout::Millimeter);
    // Laid out on the printed area in the document's own units, so margins and tabs keep the
    // millimetres they were given whatever the printer's resolution.
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    document.setDocumentMargin(0);
    document.setPageSize(QSizeF(area.width() * kMillimetre, area.height() * kMillimetre));
    FitTablesToWidth(document, document.pageSize().width());
    KeepHeadingsWithNext(document);
    return {document.pageCount(), [&document, &printer](QPainter& painter, int page) {
                // Each page shows its slice of the laid-out document, scaled onto the printer.
                const QSizeF size = document.pageSize();
                painter.scale(printer.width() / size.width(), printer.height() / size.height());
                painter.translate(0, -page * size.height());
                painter.setClipRect(QRectF(0, page * size.height(), size.width(), size.height()));
                painter.setPen(Qt::black);
                // Line by line, each on the one page it prints on: the document's own drawing
                // takes every line that touches the slice, and a line moved to the next page
                // starts on this one's edge, so it would be drawn (hidden, but found in the
                // PDF's text) at this page's foot as well.
                for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                    const QTextLayout* layout = block.layout();
                    for (int i = 0; i < layout->lineCount(); ++i) {
                        const QTextLine line = layout->lineAt(i);
                        if (PageOfLine(*layout, line, size.height()) == page) line.draw(&painter, layout->position());
                    }
                }
            }};
}

bool PrintSetupDocument(QTextDocument& document, const PrintChoice& choice, const std::string& documentName)
{
    return PrintPages(choice, documentName, [&document](QPrinter& printer) { return SetupDocumentPages(document, printer); });
}
