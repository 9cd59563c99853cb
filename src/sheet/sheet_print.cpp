// Book printing: page layout inside the margins with room for the header and footer lines.
#include "sheet/sheet_print.h"

#include "platform/clock.h"
#include "platform/date_format.h"
#include "platform/messages.h"
#include "platform/printed_pages.h"
#include "platform/text_encoding.h"
#include "sheet/sheet_pages.h"
#include "sheet/sheet_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <map>
#include <memory>

namespace {
// Units per inch, matching the sheet's 1/96-inch pixels, so margins given in inches are multiplied
// by this value.
constexpr double kInch = 96;
constexpr double kHeaderMargin = 0.5 * kInch;  // header and footer distance from the paper edge
constexpr double kLineHeight = 16;
constexpr double kGap = 6;

// Printer settings kept between prints, by the opaque value handed to the book.
std::map<std::int64_t, PrintChoice>& KeptSettings()
{
    // A function-local static, shared by all books and kept for the program's life. Its keys are
    // the tokens PrintBook hands out.
    static std::map<std::int64_t, PrintChoice> kept;
    return kept;
}

PageContext Context(const TF1Book& book, int sheet, int page, int pages)
{
    PageContext c;
    c.page = page;
    c.pages = pages;
    // The clock is read on each call, so every page's date and time are those at which it is
    // painted.
    const TDateTime now = ClockNow();
    c.date = FormatShortDate(now);
    c.time = FormatDateTimePattern(now, RunDateFormats().longTime);
    c.tableName = book.TableName();
    c.sheetName = book.SheetName(sheet);
    return c;
}

// The printable part of the page: inside the margins and clear of the header and footer lines.
QRectF ContentRect(const TF1Book& book, QSizeF paper)
{
    // The sample context only serves to count lines. Line breaks come from the codes alone, so
    // page numbers, names and dates never change the count.
    PageContext sample = Context(book, 1, 1, 1);
    double header = static_cast<double>(ExpandHeaderCodes(book.Print.header, sample).Lines()) * kLineHeight;
    double footer = static_cast<double>(ExpandHeaderCodes(book.Print.footer, sample).Lines()) * kLineHeight;
    const PrintSettings& p = book.Print;
    // The top is the larger of the margin and the room the header needs. One header line with a
    // half-inch margin needs 48 + 16 + 6 = 70, which beats the margin's 48.
    double top = std::max(p.topMargin * kInch, header > 0 ? kHeaderMargin + header + kGap : 0);
    double bottom = std::max(p.bottomMargin * kInch, footer > 0 ? kHeaderMargin + footer + kGap : 0);
    QRectF r(QPointF(p.leftMargin * kInch, top), QPointF(paper.width() - p.rightMargin * kInch, paper.height() - bottom));
    // When the margins leave less than an inch either way, the whole paper is used instead.
    if (r.width() < kInch || r.height() < kInch) r = QRectF(QPointF(0, 0), paper);  // margins leave no room
    return r;
}

// A line wider than the page, as a values sheet's title on A5 paper, is drawn smaller to print
// whole.
void PaintHeaderLine(QPainter& painter, const QRectF& box, int align, const QString& text)
{
    const double width = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
    painter.save();
    if (width > box.width()) {
        QFont font = painter.font();
        // Shrinks the pixel size by the box-to-text width ratio, keeping at least 1. For example,
        // a 13-pixel font with text 300 wide in a 200 box gives 13*200/300 = 8.67, truncated to 8.
        // This relies on the font having a pixel size, as PaintBookPage sets it.
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * box.width() / width)));
        painter.setFont(font);
    }
    painter.drawText(box, align | Qt::AlignVCenter, text);
    painter.restore();
}

void PaintHeaderParts(QPainter& painter, const HeaderParts& parts, QRectF band, bool fromBottom)
{
    auto paint = [&](const std::vector<std::string>& lines, int align) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            double y = fromBottom ? band.bottom() - static_cast<double>(lines.size() - i) * kLineHeight
                                  : band.top() + static_cast<double>(i) * kLineHeight;
            PaintHeaderLine(painter, QRectF(band.left(), y, band.width(), kLineHeight), align,
                            QString::fromStdString(DisplayText(lines[i])));
        }
    };
    // The three parts share the same band and are painted independently, so long parts can
    // overlap.
    paint(parts.left, Qt::AlignLeft);
    paint(parts.centre, Qt::AlignHCenter);
    paint(parts.right, Qt::AlignRight);
}
}  // namespace

std::vector<PrintedPage> BookPages(const TF1Book& book, QSizeF paper)
{
    // The content rectangle depends only on the book's settings and the paper, so it is worked out
    // once for every sheet.
    QRectF content = ContentRect(book, paper);
    std::vector<PrintedPage> pages;
    // A print area on the current sheet prints just that area; else every sheet's used part.
    bool areaOnly = book.SheetAt(book.Sheet()).printArea.has_value();
    for (int s = 1; s <= book.NumSheets(); ++s) {
        if (areaOnly && s != book.Sheet()) continue;
        auto range = PrintRange(book, s);
        // Sheets with nothing to print give no pages.
        if (!range) continue;
        // When fitting to width, pages are cut at the columns' own width, and the height is
        // divided by the scale so the rows fill the shrunk page. For example, 1000 of columns on
        // 700 of content gives scale 0.7, and a content height of 980 becomes 1400 unscaled.
        const FittedWidth fitted = book.Print.fitWidth ? FitWidth(book, s, *range, content.width())
                                                       : FittedWidth{1.0, content.width()};
        for (const CellRange& cells :
             SheetPages(book, s, *range, fitted.width, content.height() / fitted.scale, book.Print.leftToRight))
            pages.push_back({s, cells, fitted.scale});
    }
    return pages;
}

void PaintBookPage(QPainter& painter, const TF1Book& book, QSizeF paper, const std::vector<PrintedPage>& pages,
                   std::size_t index)
{
    // `index` must be below pages.size().
    const PrintedPage& page = pages[index];
    QRectF content = ContentRect(book, paper);
    SheetPaintOptions options;
    options.gridLines = book.Print.gridLines;
    options.noColor = book.Print.noColor;
    options.gridColour = Qt::black;
    painter.save();
    QPointF origin = content.topLeft();
    // When scaled, the origin moves to the content corner before scaling, so cell coordinates
    // start at 0. The restore below undoes this, so headers and footers print at full size.
    if (page.scale != 1) {
        painter.translate(origin);
        painter.scale(page.scale, page.scale);
        origin = QPointF(0, 0);
    }
    PaintSheetCells(painter, book, page.sheet, page.cells, origin, options);
    painter.restore();
    // Page numbers run across the whole print, all sheets included, counting from 1.
    PageContext context = Context(book, page.sheet, static_cast<int>(index) + 1, static_cast<int>(pages.size()));
    QFont font("Arial");
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(Qt::black);
    QRectF band(content.left(), kHeaderMargin, content.width(), paper.height() - 2 * kHeaderMargin);
    PaintHeaderParts(painter, ExpandHeaderCodes(book.Print.header, context), band, false);
    PaintHeaderParts(painter, ExpandHeaderCodes(book.Print.footer, context), band, true);
}

bool PrintBook(TF1Book& book, bool showDialog)
{
    std::optional<PrintChoice> choice;
    auto kept = KeptSettings().find(book.Print.devMode);
    if (showDialog) choice = AskPrint();
    else choice = kept != KeptSettings().end() ? kept->second : PrintChoice{};
    // An empty choice, as from a cancelled dialog, ends the print.
    if (!choice) return false;

    const std::string name = book.TableName().empty() ? book.AppName() : book.TableName();
    const bool printed = PrintPages(*choice, name, [&book](QPrinter& printer) {
        // A full page makes coordinates start at the paper edge, so ContentRect's margins place
        // the content.
        printer.setFullPage(true);
        // Device pixels per sheet pixel: a 600 dpi printer gives 6.25.
        const double scale = printer.resolution() / kInch;
        const QRectF paperPixels = printer.paperRect(QPrinter::DevicePixel);
        const QSizeF paper(paperPixels.width() / scale, paperPixels.height() / scale);
        // The shared pointer keeps the page list alive for as long as the paint callback that
        // holds it by value. The list is built once per print.
        auto pages = std::make_shared<std::vector<PrintedPage>>(BookPages(book, paper));
        if (pages->empty()) ShowMessage("The sheet is empty: there is nothing to print.", MsgType::Information);
        return TPrintedPages{static_cast<int>(pages->size()), [&book, pages, paper, scale](QPainter& painter, int page) {
                                 // Each page is painted in sheet pixels, which this scaling turns
                                 // into device pixels.
                                 painter.scale(scale, scale);
                                 PaintBookPage(painter, book, paper, *pages, static_cast<std::size_t>(page));
                             }};
    });
    if (!printed) return false;
    // Entries are never removed, so the keys run from 1 to the map's size and size + 1 is always
    // unused; each successful print adds one entry.
    std::int64_t token = static_cast<std::int64_t>(KeptSettings().size()) + 1;
    KeptSettings()[token] = *choice;
    // The book keeps the token, so the next print without the dialog reuses these settings.
    book.SetPrintDevMode(token);
    return true;
}
