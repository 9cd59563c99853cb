// The bar report dialog: its panels and gauges, navigation, menus and printing.
#include "analysis/report_bar_dlg.h"

#include "analysis/grad_gauge.h"
#include "app/window_registry.h"
#include "dialogs/br_date_form.h"
#include "dialogs/elided_label.h"
#include "dialogs/page_info_panel.h"
#include "graph/qpainter_canvas.h"
#include "platform/file_io.h"
#include "platform/messages.h"
#include "platform/window_print.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <functional>

namespace {
// The client area, laid out in pixels: measure panels on the left, the bars on the right of
// their phase labels, one bar row each.
constexpr int kClientWidth = 560;
// Panels span x 8 to 188, phase labels start at 198, and the 300-pixel bars run from 224 to 524,
// inside the 560-pixel client.
constexpr int kPanelLeft = 8, kPanelWidth = 180, kPhaseLeft = 198, kBarLeft = 224, kBarWidth = 300, kBarHeight = 11;
// The first bar row starts at y 72, leaving room for the 42-pixel top frame and the scale marks
// drawn at y 54.
constexpr int kRowPitch = 20, kGroupGap = 6, kFirstRow = 72;
// 300 / 4 gives 75 pixels between marks, so the five marks fall at x 224, 299, 374, 449 and 524.
constexpr int kScaleStep = kBarWidth / 4;  // the percent scale's marks: 80 % to 100 %
constexpr int kLedSize = 14;

QFont ArialPixels(int pixels, bool bold = false)
{
    // A pixel size keeps text the same number of pixels high whatever the screen's resolution,
    // matching the pixel layout.
    QFont font("Arial");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void SetTextColour(QWidget* widget, TColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ToQColor(colour));
    widget->setPalette(palette);
}

// A scale mark's text centred on x.
QLabel* ScaleMark(QWidget* parent, const QString& text, int x, int y)
{
    // The label is 40 pixels wide starting 20 pixels left of x, which centres its text on x. Its
    // bottom alignment puts the text just above y + 14.
    auto* label = new QLabel(text, parent);
    label->setFont(ArialPixels(11));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    label->setGeometry(x - 20, y, 40, 14);
    return label;
}

// The navigation buttons' pictures: a triangle pointing back or on, red with a stop bar for the
// failed-date buttons; the date picker's a small calendar.
enum class ButtonPicture { DayBack, DayOn, FailedBack, FailedOn, Calendar };
QIcon Picture(ButtonPicture kind)
{
    // The picture is drawn on a transparent 16 by 16 pixmap. The calendar is a white box with a
    // dark red band on top and dots at x 4, 7 and 10, y 8 and 11.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (kind == ButtonPicture::Calendar) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(2, 3, 12, 11);
        p.fillRect(2, 3, 13, 3, QColor(0x80, 0, 0));
        for (int x = 4; x <= 12; x += 3)
            for (int y = 8; y <= 12; y += 3) p.fillRect(x, y, 2, 2, Qt::black);
        return QIcon(pixmap);
    }
    const bool back = kind == ButtonPicture::DayBack || kind == ButtonPicture::FailedBack;
    const bool failed = kind == ButtonPicture::FailedBack || kind == ButtonPicture::FailedOn;
    const QColor colour = failed ? QColor(0xC0, 0, 0) : Qt::black;
    QPainterPath arrow;
    // The triangle spans y 3 to 13: pointing back, its tip is at x 3 and its base at x 11;
    // pointing on, its tip is at x 13 and its base at x 5.
    const double tip = back ? 3 : 13, base = back ? 11 : 5;
    arrow.moveTo(tip, 8);
    arrow.lineTo(base, 3);
    arrow.lineTo(base, 13);
    arrow.closeSubpath();
    p.fillPath(arrow, colour);
    // The stop bar sits past the triangle's base: x 12 for back, x 2 for on.
    if (failed) p.fillRect(back ? 12 : 2, 3, 2, 10, colour);
    return QIcon(pixmap);
}

QToolButton* NavigationButton(QWidget* parent, ButtonPicture picture, const char* hint, int x)
{
    auto* button = new QToolButton(parent);
    button->setIcon(Picture(picture));
    button->setToolTip(hint);
    // Every navigation button sits at y 9 in the top frame; only its x differs.
    button->setGeometry(x, 9, 26, 24);
    return button;
}

// The button at the right of a measure panel that pops its menu up.
QToolButton* MenuButton(QLabel* panel)
{
    auto* button = new QToolButton(panel);
    button->setArrowType(Qt::DownArrow);
    // The position uses the panel's width, so the panel's geometry must already be set.
    // BuildPanels creates these buttons only after laying out the panels.
    button->setGeometry(panel->width() - 22, 3, 18, 16);
    return button;
}

QPixmap LedPicture()
{
    QPixmap pixmap(kLedSize, kLedSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0, 0), 1));
    p.setBrush(QColor(0xFF, 0, 0));
    // The disc is inset one pixel so its one-pixel outline stays inside the pixmap.
    p.drawEllipse(QRectF(1, 1, kLedSize - 2, kLedSize - 2));
    return pixmap;
}

QDate ToQDate(double day)
{
    // The report's day value is split by DecodeDateTime into year, month and day for the picker's
    // QDate.
    const DateTimeParts parts = DecodeDateTime(day);
    return {parts.year, parts.month, parts.day};
}

// The items of a menu; several columns become a grid of buttons, as a menu cannot break.
void FillMenu(QMenu* menu, const std::vector<std::vector<TBarMenuItem>>& columns, const std::function<void(int)>& choose)
{
    // Clearing first lets a newly loaded report replace the previous report's items.
    menu->clear();
    // Zero or one column gives plain actions. With no columns the menu stays empty, which
    // ShowBarCaptions uses to disable the menu's button.
    if (columns.size() <= 1) {
        for (const auto& column : columns)
            for (const TBarMenuItem& item : column)
                menu->addAction(QString::fromStdString(item.Caption), menu, [choose, choice = item.Choice] { choose(choice); });
        return;
    }
    auto* grid = new QWidget(menu);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (std::size_t r = 0; r < columns[c].size(); ++r) {
            auto* button = new QToolButton(grid);
            button->setText(QString::fromStdString(columns[c][r].Caption));
            button->setAutoRaise(true);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // The button closes the menu before calling back, as a click on an embedded widget
            // does not close a QMenu by itself.
            QObject::connect(button, &QToolButton::clicked, menu, [menu, choose, choice = columns[c][r].Choice] {
                menu->close();
                choose(choice);
            });
            layout->addWidget(button, static_cast<int>(r), static_cast<int>(c));
        }
    // The whole grid becomes one widget action, placed at column c, row r.
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(grid);
    menu->addAction(action);
}
}  // namespace

TReportBarDlg::TReportBarDlg(TSharedWindows& windows, QWidget* parent)
    : FixedDialog(parent, "Report"), windows_(windows)
{
    // The top frame and the panels are positioned by fixed pixel geometry inside `client`. Only
    // the client and the info panel go into the dialog's layout.
    MainLayout()->setContentsMargins(0, 0, 0, 0);
    setFont(ArialPixels(12));
    auto* client = new QWidget(this);
    MainLayout()->addWidget(client);

    auto* top = new QFrame(client);
    top->setFrameShape(QFrame::Panel);
    top->setFrameShadow(QFrame::Raised);
    top->setGeometry(0, 0, kClientWidth, 42);
    auto* start = new QLabel("Start Window", top);
    start->setGeometry(8, 9, 80, 24);
    EditDate = new QLineEdit(top);
    // The date is read only; it changes only through the navigation buttons and the date picker.
    EditDate->setReadOnly(true);
    EditDate->setGeometry(90, 10, 80, 22);
    BtnDayPrev = NavigationButton(top, ButtonPicture::DayBack, "Previous Date", 178);
    BtnDayNext = NavigationButton(top, ButtonPicture::DayOn, "Next Date", 204);
    BtnFailPrev = NavigationButton(top, ButtonPicture::FailedBack, "Previous Failed Date", 236);
    BtnFailNext = NavigationButton(top, ButtonPicture::FailedOn, "Next Failed Date", 262);
    BtnSetDate = NavigationButton(top, ButtonPicture::Calendar, "Select Date", 294);
    Led = new QLabel(top);
    Led->setPixmap(LedPicture());
    Led->setGeometry(328, 14, kLedSize, kLedSize);
    // The LED is shown by ShowWindowBars only when the shown day failed.
    Led->hide();
    // On load this text is replaced by the report's duration text.
    LabelDuration = new QLabel("Window duration: %d day(s)", top);
    LabelDuration->setGeometry(350, 9, 150, 24);
    BtnPrint = new QPushButton("&Print", top);
    BtnPrint->setToolTip("Prints the Report");
    BtnPrint->setGeometry(kClientWidth - 58, 9, 52, 24);

    BuildPanels(client);
    LabelSurvey = new QLabel;
    LabelReportFile = new TElidedLabel;  // a long path loses its middle, keeping the file's name
    PanelInfo = NewPageInfoPanel(this, {LabelSurvey, LabelReportFile});
    MainLayout()->addWidget(PanelInfo);
    HarmMenu = new QMenu(this);
    EventMenu = new QMenu(this);

    connect(BtnDayPrev, &QToolButton::clicked, this, &TReportBarDlg::BtnDayPrevClick);
    connect(BtnDayNext, &QToolButton::clicked, this, &TReportBarDlg::BtnDayNextClick);
    connect(BtnFailPrev, &QToolButton::clicked, this, &TReportBarDlg::BtnFailPrevClick);
    connect(BtnFailNext, &QToolButton::clicked, this, &TReportBarDlg::BtnFailNextClick);
    connect(BtnSetDate, &QToolButton::clicked, this, &TReportBarDlg::BtnSetDateClick);
    connect(BtnPrint, &QPushButton::clicked, this, &TReportBarDlg::BtnPrintClick);
    // These connections must follow BuildPanels, which creates BtnPopupHarm and BtnPopupEvent.
    connect(BtnPopupHarm, &QToolButton::clicked, this, [this] { PopUp(HarmMenu, BtnPopupHarm, PanelHarmonics); });
    connect(BtnPopupEvent, &QToolButton::clicked, this, [this] { PopUp(EventMenu, BtnPopupEvent, PanelEvents); });
}

TReportBarDlg::~TReportBarDlg() = default;

void TReportBarDlg::BuildPanels(QWidget* client)
{
    // The percent scale over the bars of measures 1 to 5, the events' own scale over theirs.
    auto* barPanel = new QFrame(client);
    // barPanel frames the percent-scale rows and eventsPanel frames the events rows. Both are
    // sized in the loop below.
    barPanel->setFrameShape(QFrame::Box);
    auto* eventsPanel = new QFrame(client);
    eventsPanel->setFrameShape(QFrame::Box);
    for (int k = 0; k <= 4; ++k)
        ScaleMark(client, QString("%1%").arg(kPercentBarFloor + 5 * k), kBarLeft + k * kScaleStep, kFirstRow - 18);

    // Rows are laid out downwards from kFirstRow. Each row advances y by its bars times the row
    // pitch plus the group gap.
    int y = kFirstRow;
    for (const TBarMeasure& row : kBarMeasures) {
        // panels_ and bars_ are indexed by measure number minus one.
        auto& panels = panels_[static_cast<std::size_t>(row.Measure - 1)];
        auto& bars = bars_[static_cast<std::size_t>(row.Measure - 1)];
        if (row.Measure == MeasureEvents) {
            // barPanel is sized when the events row is reached, so it encloses every row laid out
            // before it.
            barPanel->setGeometry(kPhaseLeft - 4, kFirstRow - 22, kClientWidth - kPhaseLeft, y - kFirstRow + 20);
            // These 20 pixels make room for the events' own scale marks above their bars.
            y += 20;
            ScaleMark(client, "0", kBarLeft, y - 16);
            // The middle and right marks are kept so ShowEventScale can relabel them when the
            // events range changes.
            LabelEventsMiddle = ScaleMark(client, "5", kBarLeft + kBarWidth / 2, y - 16);
            LabelEventsRight = ScaleMark(client, "10", kBarLeft + kBarWidth, y - 16);
            eventsPanel->setGeometry(kPhaseLeft - 4, y - 18, kClientWidth - kPhaseLeft, 3 * kRowPitch + 18);
        }
        // Bars are shared evenly among a row's panels. For example, 6 bars over 3 panels gives 2
        // rows each, with panels 38 pixels high.
        const int barsPerPanel = row.Bars / row.Panels;
        for (int p = 0; p < row.Panels; ++p) {
            auto* panel = new QLabel(client);
            panel->setFrameShape(QFrame::Panel);
            panel->setFrameShadow(QFrame::Raised);
            panel->setFont(ArialPixels(12, true));
            panel->setIndent(4);
            // Panel p starts level with its first bar row. The 2 pixels taken off its height leave
            // a gap before the next panel.
            panel->setGeometry(kPanelLeft, y + p * barsPerPanel * kRowPitch, kPanelWidth, barsPerPanel * kRowPitch - 2);
            panels.push_back(panel);
        }
        for (int b = 0; b < row.Bars; ++b) {
            const int rowTop = y + b * kRowPitch;
            if (row.PhaseBars) {
                // Phase labels are numbered by bar index within the row, starting at L1.
                auto* phase = new QLabel(QString("L%1").arg(b + 1), client);
                phase->setFont(ArialPixels(11));
                phase->setGeometry(kPhaseLeft, rowTop, 24, kRowPitch - 2);
            }
            auto* bar = new TGradGauge(client);
            // (20 - 2 - 11) / 2 = 3, so each 11-pixel bar is centred in its 18-pixel row.
            bar->setGeometry(kBarLeft, rowTop + (kRowPitch - 2 - kBarHeight) / 2, kBarWidth, kBarHeight);
            bar->setFont(ArialPixels(9));
            bar->SetBorder(TGradGauge::TBorder::None);
            // Count bars start at the default events range. ShowEventScale later sets the loaded
            // report's range.
            bar->SetMax(row.CountBars ? kDefaultEventBarRange : kPercentBarRange);
            bar->SetCaption(row.CountBars ? "0" : "0%");
            bars.push_back(bar);
        }
        y += row.Bars * kRowPitch + kGroupGap;
    }
    // The client's height is fixed to the rows laid out, plus 2 pixels.
    client->setFixedSize(kClientWidth, y + 2);
    PanelVoltage = panels_[0][0];
    PanelFrequency1 = panels_[1][0];
    PanelFrequency2 = panels_[1][1];
    PanelUnbalance = panels_[2][0];
    PanelHarmonics = panels_[3][0];
    PanelFlicker = panels_[4][0];
    PanelEvents = panels_[5][0];
    // The menu buttons are created after the panels are sized, as MenuButton reads the panel's
    // width.
    BtnPopupHarm = MenuButton(PanelHarmonics);
    BtnPopupEvent = MenuButton(PanelEvents);
}

bool TReportBarDlg::LoadBarReport(const std::string& fileName)
{
    if (fileName.empty() || !FileExists(fileName)) {
        ShowError("Unable to open the file " + fileName + ".");
        return false;
    }
    // Every check runs before model_ is replaced, so a failed load leaves any earlier model
    // untouched.
    TReportRead read = ReadAnalysisReportFile(fileName);
    if (!read.Report) {
        ShowError(ReportReadMessage(read, fileName));
        return false;
    }
    if (const std::string problem = BarReportProblem(*read.Report); !problem.empty()) {
        // A problem found by BarReportProblem is reported as a BadValue fault so the message takes
        // the same form as a read failure.
        ShowError(ReportReadMessage({ReportFault::BadValue, problem, std::nullopt}, fileName));
        return false;
    }
    model_ = std::make_unique<TBarReport>(std::move(*read.Report));
    setWindowTitle(QString::fromStdString("Analysis Report file - " + fileName));
    LabelSurvey->setText(QString::fromStdString("Survey: <" + model_->Report().Head.Survey.Name + ">"));
    LabelReportFile->SetFullText(QString::fromStdString("Report file: " + fileName));
    LabelDuration->setText(QString::fromStdString(model_->DurationText()));
    // The menus are filled before the captions, because ShowBarCaptions enables each popup button
    // by whether its menu is empty. The captions come before ShowDate, because ShowEventScale sets
    // the events bars' maximum before their progress is set.
    BuildMenus();
    ShowBarCaptions();
    ShowDate();
    return true;
}

void TReportBarDlg::BuildMenus()
{
    FillMenu(HarmMenu, model_->HarmonicMenu(), [this](int channel) { HarmonicChosen(channel); });
    // The events menu is wrapped as a single column, so it always becomes plain actions.
    FillMenu(EventMenu, {model_->EventMenu()}, [this](int category) { EventCategoryChosen(category); });
}

void TReportBarDlg::ShowBarCaptions()
{
    for (const TBarMeasure& row : kBarMeasures) {
        const bool analysed = model_->Analysed(row.Measure);
        const auto& panels = panels_[static_cast<std::size_t>(row.Measure - 1)];
        for (std::size_t p = 0; p < panels.size(); ++p) {
            panels[p]->setText(QString::fromStdString(model_->PanelCaption(row.Measure, static_cast<int>(p))));
            // Measures not analysed get the not-analysed colour for their captions.
            SetTextColour(panels[p], analysed ? clBlack : kNotAnalysedColour);
        }
    }
    BtnPopupHarm->setEnabled(!HarmMenu->isEmpty());
    BtnPopupEvent->setEnabled(!EventMenu->isEmpty());
    ShowEventScale();
}

void TReportBarDlg::ShowEventScale()
{
    const TEventScale scale = model_->EventScale();
    LabelEventsMiddle->setText(QString::fromStdString(scale.Middle));
    LabelEventsRight->setText(QString::fromStdString(scale.Right));
    // Only the events bars take the category's range; the percent bars keep theirs.
    for (TGradGauge* bar : Bars(MeasureEvents)) bar->SetMax(scale.Range);
}

void TReportBarDlg::ShowDate()
{
    EditDate->setText(QString::fromStdString(model_->ShownDateText()));
    BtnDayPrev->setEnabled(model_->HasPreviousWindow());
    // Both failed-date buttons are enabled under the same conditions as the day step buttons in
    // their direction.
    BtnFailPrev->setEnabled(model_->HasPreviousWindow());
    BtnDayNext->setEnabled(model_->HasNextWindow());
    BtnFailNext->setEnabled(model_->HasNextWindow());
    ShowWindowBars();
}

void TReportBarDlg::ShowWindowBars()
{
    for (const TBarMeasure& row : kBarMeasures) {
        const std::vector<TBarLook> looks = model_->Bars(row.Measure);
        const auto& bars = Bars(row.Measure);
        // Bars and looks are paired up to the shorter list. A cleared look keeps the bar's
        // previous colours but still sets its background, caption and progress.
        for (std::size_t b = 0; b < bars.size() && b < looks.size(); ++b) {
            const TBarLook& look = looks[b];
            bars[b]->SetBackColor(look.BackColor);
            if (!look.Cleared) {
                bars[b]->SetColor1(look.Colour);
                bars[b]->SetColor2(look.Colour);
            }
            bars[b]->SetCaption(QString::fromStdString(look.Caption));
            bars[b]->SetProgress(look.Progress);
        }
    }
    Led->setVisible(model_->ShownDayFailed());
}

void TReportBarDlg::BtnDayPrevClick()
{
    model_->StepDay(-1);
    ShowDate();
}

void TReportBarDlg::BtnDayNextClick()
{
    model_->StepDay(1);
    ShowDate();
}

void TReportBarDlg::BtnSetDateClick()
{
    // The date picker is shared through windows_ and is preset to the shown day. A cancelled
    // picker changes nothing.
    TBrDateForm& picker = windows_.DatePicker();
    picker.SetCalendarDate(ToQDate(model_->ShownDay()));
    if (picker.exec() != QDialog::Accepted) return;
    const QDate chosen = picker.GetCalendarDate();
    const std::optional<TDateTime> day = EncodeDate(chosen.year(), chosen.month(), chosen.day());
    // The display is refreshed only when the date could be encoded and the model accepted it.
    if (day && model_->SelectDate(*day)) ShowDate();
}

void TReportBarDlg::FindFailedDate(bool forward)
{
    // When no failed date lies in that direction, an information message is shown and the view
    // stays as it was.
    if (!model_->FindFailedDate(forward)) {
        ShowMessage(std::string(kNoFailedDateMessage), MsgType::Information);
        return;
    }
    // The search may have made another channel or category current.
    ShowBarCaptions();
    ShowDate();
}

void TReportBarDlg::BtnFailPrevClick() { FindFailedDate(false); }
void TReportBarDlg::BtnFailNextClick() { FindFailedDate(true); }

void TReportBarDlg::HarmonicChosen(int channel)
{
    model_->ChooseHarmonicChannel(channel);
    // A harmonic channel changes only the harmonics caption and the bars, so the other captions
    // and the events scale are left alone.
    PanelHarmonics->setText(QString::fromStdString(model_->PanelCaption(MeasureVoltageHarmonics)));
    ShowWindowBars();
}

void TReportBarDlg::EventCategoryChosen(int category)
{
    model_->ChooseEventCategory(category);
    PanelEvents->setText(QString::fromStdString(model_->PanelCaption(MeasureEvents)));
    // A new category can change the events range, so the scale is set before the bars are redrawn.
    ShowEventScale();
    ShowWindowBars();
}

void TReportBarDlg::PopUp(QMenu* menu, QToolButton* button, QLabel* panel)
{
    // The menu opens at the panel's bottom edge, level with the button's left side.
    menu->popup(panel->mapToGlobal(QPoint(button->x(), panel->height())));
}

void TReportBarDlg::BtnPrintClick()
{
    // Each picture pairs a widget with a fresh image of it: the date box and every bar of every
    // measure. PaintWindowForPage paints the page from these.
    std::vector<TPagePicture> pictures{{EditDate, [this] { return EditDate->grab().toImage(); }}};
    for (const auto& bars : bars_)
        for (TGradGauge* bar : bars) pictures.push_back({bar, [bar] { return bar->grab().toImage(); }});
    PrintWindow(*this,
                [this](bool printed) {
                    // While `printed` is true, the print button is hidden and the survey and
                    // report file panel is shown.
                    BtnPrint->setVisible(!printed);
                    PanelInfo->setVisible(printed);
                },
                [this, &pictures](QPainter& p) { PaintWindowForPage(p, *this, pictures); });
}

void RegisterBarReport(TWindowRegistry& registry)
{
    // Each call builds a modal dialog on the stack. It is shown only when the report loads, and it
    // is destroyed when the call returns.
    registry.RoadWindows().BarReport = [](QWidget* parent, TSharedWindows& windows, const std::string& reportFile) {
        TReportBarDlg dialog(windows, parent);
        if (dialog.LoadBarReport(reportFile)) dialog.exec();
    };
}
