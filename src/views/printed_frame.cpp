// The header and information panels of a measurement view, and its printing and copying.
#include "views/printed_frame.h"

#include "dialogs/page_info_panel.h"
#include "dialogs/prn_form.h"
#include "platform/clock.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace {
// Reads the standard string as UTF-8 for the Qt labels.
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// Both panels are built as children of the window but neither is placed: PlaceHeader puts the
// survey panel in the window's layout, and the view places the information panel itself. The
// description, site and operator labels belong to the survey panel and are only copied here, so
// ShowSurvey and the view can reach them by the same names.
TPrintedFrame::TPrintedFrame(QWidget& window, const std::string& measureLabel) : window_(window)
{
    PanelTop = new TSurveyPanel(&window, {{&LabelIni, "Start date: "}, {&LabelEnd, "Stop date: "}, {&LabelNRec, "Records: "}});
    PanelTop->setFixedHeight(56);
    PanelTop->setAutoFillBackground(true);
    LabelDescr = PanelTop->LabelDescr;
    LabelSite = PanelTop->LabelSite;
    LabelOperator = PanelTop->LabelOperator;

    // "%s" is a placeholder that ShowSurvey replaces with the survey's name; a second call finds
    // no "%s" left and keeps the first name.
    LabelInfo = new QLabel("Survey: <%s>");
    LabelMeas = new QLabel(Q(measureLabel));
    LabelPrint = new QLabel("Printed on:");
    LabelTarn = new QLabel("Tarn - Zidevid Phase Monitor");
    for (QLabel* l : {LabelInfo, LabelMeas, LabelPrint, LabelTarn}) l->setWordWrap(true);
    PanelInfo = NewPageInfoPanel(&window, {LabelInfo, LabelMeas, LabelPrint, LabelTarn});
}

QHBoxLayout* TPrintedFrame::PlaceHeader()
{
    // The layout is installed on the window itself, so PlaceHeader is called once, before the
    // window has a layout; Qt does not replace a layout a widget already has.
    auto* main = new QVBoxLayout(&window_);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(PanelTop);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    // A graph keeps a readable height however small the window is made or tiled.
    body->addStrut(kLeastGraphHeight);
    // Stretch 1 gives the body row all the height the fixed-height header does not take.
    main->addLayout(body, 1);
    return body;
}

void TPrintedFrame::ShowSurvey(const TSurveySelection& selection, TInfoPrintVal& info)
{
    PanelTop->ShowSurvey(selection);
    LabelInfo->setText(LabelInfo->text().replace("%s", Q(selection.Name)));
    // The three lines are read back from the survey panel after it was filled, so the printed
    // information matches what the header shows.
    info.DescriptionLine = LabelDescr->text().toStdString();
    info.SiteLine = LabelSite->text().toStdString();
    info.OperatorLine = LabelOperator->text().toStdString();
}

void TPrintedFrame::ShowAsPrinted(bool printed)
{
    PanelTop->setFrameShadow(printed ? QFrame::Sunken : QFrame::Raised);
    PanelInfo->setVisible(printed);
    for (QWidget* w : PageOnlyPanels) w->setVisible(printed);
    for (QWidget* w : ScreenOnlyPanels) w->setVisible(!printed);
    std::vector<QWidget*> white{PanelTop};
    white.insert(white.end(), WhiteOnPage.begin(), WhiteOnPage.end());
    for (QWidget* w : white) {
        QPalette p = w->palette();
        // On the screen the colour goes back to the application palette's window colour, not to
        // the colour the widget had before.
        p.setColor(QPalette::Window, printed ? QColor(Qt::white) : QApplication::palette().color(QPalette::Window));
        w->setPalette(p);
    }
}

QImage TPrintedFrame::CopiedPicture()
{
    // The date line stays empty after the copy; Print writes it anew each time, so a copy never
    // shows an earlier printing date.
    LabelPrint->clear();
    PanelTop->setFrameShadow(QFrame::Sunken);
    PanelInfo->show();
    for (QWidget* w : ScreenOnlyPanels) w->hide();
    for (QWidget* w : PageOnlyPanels) w->show();
    // The grab renders the window with the panels as they now stand; every switch is then undone
    // in reverse order. The palette is never changed, so the copy keeps the screen colours.
    const QImage image = window_.grab().toImage();
    for (QWidget* w : PageOnlyPanels) w->hide();
    for (QWidget* w : ScreenOnlyPanels) w->show();
    PanelInfo->hide();
    PanelTop->setFrameShadow(QFrame::Raised);
    return image;
}

void TPrintedFrame::Print(TPrnForm& notice, const std::function<void(bool printed)>& viewAsPrinted,
                          const std::vector<TPagePicture>& pictures)
{
    // Printed at its printing size, whatever the window's: a tiled view would print as it shows,
    // on part of the page. Inside the main window its sub-window sets its size (a maximized one
    // is left as it is).
    auto* sub = qobject_cast<QMdiSubWindow*>(window_.parentWidget());
    QWidget& sized = sub && !sub->isMaximized() ? *sub : window_;
    QSize kept;
    // asPrinted(false) undoes asPrinted(true) step by step in reverse order. `kept` is captured by
    // reference so that the false call restores the size the true call saved.
    const auto asPrinted = [&](bool printed) {
        if (printed) {
            kept = sized.size();
            // kept - window_.size() is the frame around the client area, or zero when the window
            // itself is resized. For example, a 700x500 sub-window holding a 690x470 window
            // becomes 630x430, leaving a 620x400 client.
            sized.resize(kept - window_.size() + PrintingSize);
            viewAsPrinted(true);
            notice.show();
            LabelPrint->setText(Q(PrintLine(ClockNow())));
            ShowAsPrinted(true);
        } else {
            ShowAsPrinted(false);
            viewAsPrinted(false);
            sized.resize(kept);
            notice.hide();
        }
    };
    PrintWindow(window_, asPrinted, [&](QPainter& painter) { PaintWindowForPage(painter, window_, pictures); });
}
