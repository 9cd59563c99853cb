// A window printed on one page, and drawn for the page.
#include "platform/window_print.h"

#include "platform/messages.h"
#include "platform/printed_pages.h"

#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace {
// The window's picture on the page: fitted keeping its aspect, inside half-inch margins, framed.
void PaintScaledToPage(QPainter& painter, const QPrinter& printer, QSize windowSize,
                       const std::function<void(QPainter&)>& paint)
{
    // Logical DPI sets the margins and the frame pen; the paint rectangle is the printable area in
    // device pixels.
    const int dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int w = windowSize.width(), h = windowSize.height();
    // The window is first fitted to the page's height, computed in long long so that window pixels
    // times page pixels cannot overflow int. For example, an 800 by 600 window on a 4000 by 5000
    // page gives a width of 6666, which is too wide, so the width becomes 4000 and the height 600
    // * 4000 / 800 = 3000.
    int printedWidth = static_cast<int>(static_cast<long long>(w) * page.height() / h);
    int printedHeight = page.height();
    if (page.width() <= printedWidth) {
        printedWidth = page.width();
        printedHeight = static_cast<int>(static_cast<long long>(h) * page.width() / w);
    }
    // Each margin is half the dots per inch on its axis, taken off both sides of the fitted size.
    const int mx = dpiX / 2, my = dpiY / 2;
    const QRect target(mx, my, printedWidth - 2 * mx, printedHeight - 2 * my);
    // The scale applies only while the window paints; restore returns to page pixels, so the frame
    // is drawn unscaled.
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(static_cast<double>(target.width()) / w, static_cast<double>(target.height()) / h);
    paint(painter);
    painter.restore();
    // The frame pen is a sixtieth of an inch and never thinner than one pixel: at 600 dpi it is 10
    // pixels.
    painter.setPen(QPen(Qt::black, std::max(1, dpiX / 60)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(mx, my), QPoint(printedWidth - mx, printedHeight - my)));
}
}  // namespace

void PrintWindow(QWidget& window, const std::function<void(bool printed)>& asPrinted,
                 const std::function<void(QPainter&)>& paint)
{
    // No choice means the dialog was cancelled, and the window is left untouched.
    const std::optional<PrintChoice> choice = AskPrint();
    if (!choice) return;
    // Laid out and painted at the printing size before the page is taken, and laid out again
    // as it was after.
    const auto dress = [&](bool printed) {
        asPrinted(printed);
        if (window.layout()) window.layout()->activate();
    };
    dress(true);
    // Lets the new layout and its repaint run before the page asks the window to paint.
    QApplication::processEvents();
    PrintPages(*choice, window.windowTitle().toStdString(), [&](QPrinter& printer) {
        // A single page, painted from the window's size as it is at print time.
        return TPrintedPages{1, [&](QPainter& painter, int) { PaintScaledToPage(painter, printer, window.size(), paint); }};
    });
    // Runs after PrintPages returns, so the window is put back whatever the printer did.
    dress(false);
}

namespace {
bool InPicture(const QWidget* widget, const std::vector<TPagePicture>& pictures)
{
    return std::any_of(pictures.begin(), pictures.end(), [widget](const TPagePicture& p) {
        // A widget counts as inside when it is the picture's widget or any descendant of it.
        return p.Widget == widget || p.Widget->isAncestorOf(widget);
    });
}

// The label's font in its screen pixels: a font in points would grow by the printer's resolution
// on top of the page's scale.
QFont ScreenPixelFont(const QLabel& label)
{
    QFont font = label.font();
    if (font.pixelSize() <= 0) font.setPixelSize(QFontInfo(font).pixelSize());
    return font;
}

// A label's indent: its own, or half an "x" for a framed label without one.
int TextIndent(const QLabel& label)
{
    if (label.indent() >= 0) return label.indent();
    return label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance('x') / 2 : 0;
}

QRect PlaceIn(const QWidget& window, const QWidget& widget)
{
    return {widget.mapTo(&window, QPoint(0, 0)), widget.size()};
}
}  // namespace

void PaintWindowForPage(QPainter& painter, const QWidget& window, const std::vector<TPagePicture>& pictures)
{
    painter.fillRect(window.rect(), Qt::white);
    // Pictures come first so that outlines, separators and label texts are drawn over them.
    for (const TPagePicture& p : pictures) painter.drawImage(PlaceIn(window, *p.Widget).topLeft(), p.Picture());
    painter.setPen(QPen(Qt::gray, 1));
    painter.setBrush(Qt::NoBrush);
    std::vector<const QFrame*> separators;
    // findChildren searches all descendants, so nested panels and labels are included.
    for (const QFrame* frame : window.findChildren<QFrame*>()) {
        if (!frame->isVisible() || InPicture(frame, pictures)) continue;
        switch (frame->frameShape()) {
        case QFrame::Box:
        case QFrame::Panel:
        case QFrame::WinPanel:
        // The rectangle is shrunk by one pixel because a one-pixel pen draws drawRect one pixel
        // past the right and bottom edges.
        case QFrame::StyledPanel: painter.drawRect(PlaceIn(window, *frame).adjusted(0, 0, -1, -1)); break;
        case QFrame::HLine:
        case QFrame::VLine: separators.push_back(frame); break;
        case QFrame::NoFrame: break;
        }
    }
    for (const QFrame* separator : separators) {
        const QRect line = PlaceIn(window, *separator);
        // Each separator is a single line through the middle of its widget, along its long axis.
        if (separator->frameShape() == QFrame::HLine) painter.drawLine(line.left(), line.center().y(), line.right(), line.center().y());
        else painter.drawLine(line.center().x(), line.top(), line.center().x(), line.bottom());
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || InPicture(label, pictures)) continue;
        if (!label->pixmap().isNull()) {
            // A pixmap is drawn at the label's top-left at its own size, ignoring alignment.
            painter.drawPixmap(PlaceIn(window, *label).topLeft(), label->pixmap());
            continue;
        }
        if (label->text().isEmpty()) continue;
        // Inside the frame, kept from the aligned side as the label keeps it.
        const QRect box = label->contentsRect().translated(label->mapTo(&window, QPoint(0, 0)));
        painter.setFont(ScreenPixelFont(*label));
        painter.setPen(label->palette().color(QPalette::WindowText));
        int flags = static_cast<int>(label->alignment());
        if (label->wordWrap()) flags |= Qt::TextWordWrap;
        const int indent = TextIndent(*label);
        // The margin pads both sides and the indent only the aligned one: margin 2 and indent 5
        // with left alignment give 7 on the left and 2 on the right.
        const int left = label->margin() + (flags & Qt::AlignLeft ? indent : 0);
        const int right = label->margin() + (flags & Qt::AlignRight ? indent : 0);
        painter.drawText(box.adjusted(left, 0, -right, 0), flags, label->text());
    }
}
