// Printing a window on one page, scaled to the page: the trend views, the waveform view and the
// bar report print so, on the road of printed pages (printed_pages.h). PrintWindow runs the whole
// command; PaintWindowForPage draws a window of labels, panels and pictures so that its texts stay
// text on the page.
#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <vector>

class QPainter;
class QWidget;

// A widget the page shows as its picture (a graph), taken when the page is painted.
struct TPagePicture {
    const QWidget* Widget;
    std::function<QImage()> Picture;
};

// The print dialog (nothing more on Cancel); then asPrinted(true) dresses the window as printed,
// the window is laid out and painted at that size, and `paint` draws it in its own pixels onto
// one page of a document named by the window's title: scaled to the page keeping its aspect,
// inside margins of half an inch, framed by a black line of a sixtieth of an inch. Then
// asPrinted(false) puts the window back, whether the printer started or not.
void PrintWindow(QWidget& window, const std::function<void(bool printed)>& asPrinted,
                 const std::function<void(QPainter&)>& paint);

// The window on white: each picture at its widget's place, a grey outline round every shown
// boxed or panelled frame and a line along every shown separator, then every shown label as
// its text (or its pixmap) in its font and colour. Widgets inside a picture are left to it.
void PaintWindowForPage(QPainter& painter, const QWidget& window, const std::vector<TPagePicture>& pictures = {});
