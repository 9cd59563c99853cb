// The trend-view frame: controls, creation, the head, the axes, loading and plotting, the
// legend, the traces command and the toolbar duties.
#include "views/trend_view_form.h"

#include "graph/zr_graph.h"
#include "platform/date_format.h"
#include "platform/repeated_message_filter.h"
#include "views/member_traces_dialog.h"
#include "views/path_shortening.h"
#include "views/trace_settings.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Also the cap on the legend's width: FormResize narrows it in small views but never widens it
// past this.
constexpr int kLegendWidth = 190;  // the legend's width in a view of its opening size

QString Q(const std::string& s) { return QString::fromStdString(s); }
// The colour is packed with red in the low byte, then green, then blue, so 0x0000FF gives pure
// red.
QColor ToQColor(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The small magnifying glass beside the zoom labels.
QPixmap MagnifierPicture()
{
    // The handle is drawn before the lens, so the filled circle covers its inner end.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    return picture;
}

std::string FormatStamp(TDateTime t, const std::string& pattern) { return FormatDateTimePattern(t, pattern); }
}  // namespace

// Only the controls are built here; FormCreate reads the selection and the file.
TTrendViewForm::TTrendViewForm(CreationKey key, const TTrendMember& member, QWidget* parent)
    : TChildForm(MeasureViewKind(member.Measure), key.Context, parent), Frame(*this, member.MeasureLabel), Member(member)
{
    // The frame keeps its own print line unless the member supplies one.
    if (Member.PrintLine) Frame.PrintLine = Member.PrintLine;
    BuildControls();
}

TTrendViewForm::~TTrendViewForm() = default;

void TTrendViewForm::BuildControls()
{
    setFocusPolicy(Qt::StrongFocus);
    QHBoxLayout* body = Frame.PlaceHeader();
    // The graph starts in silver; PrintView switches it to white while printing and back
    // afterwards.
    Chart = new TzrGraph(this);
    Chart->SetColor(clSilver);
    Chart->Appearance.SetBackgroundColor(clWhite);
    TGraphFont font;
    font.Name = "Arial";
    font.Height = -9;
    Chart->SetFont(font);
    Chart->XAxis.SetLabelFont(font);
    Chart->YAxis.SetLabelFont(font);
    Chart->XAxis.SetTitleFont(font);
    Chart->YAxis.SetTitleFont(font);
    Chart->Appearance.SetShowGraphTitle(false);
    // DrawZoomBand uses these margins to clamp the band to the plot area.
    Chart->Dimensions.SetLeftMargin(50);
    Chart->Dimensions.SetTopMargin(15);
    Chart->Dimensions.SetYAxisTitleOffset(12);
    Chart->SetDragAllowed(false);
    if (Member.SecondAxis) {
        Chart->YAxis_Second.SetLabelFont(font);
        Chart->YAxis_Second.SetTitleFont(font);
    }
    if (Member.RightMargin > 0) Chart->Dimensions.SetRightMargin(Member.RightMargin);
    if (!Member.ErrorCaption.empty()) Chart->Appearance.SetErrorCaption(Member.ErrorCaption);
    if (Member.XCursorAtStart) Chart->SetXCursor(true);
    // The graph's mouse events go to the form's handlers, with the shift state dropped.
    Chart->OnMouseDown = [this](TMouseButton b, TShiftState, int x, int y) { ChartMouseDown(b, x, y); };
    Chart->OnMouseMove = [this](TShiftState, int x, int y) { ChartMouseMove(x, y); };
    Chart->OnMouseUp = [this](TMouseButton, TShiftState, int x, int y) { ChartMouseUp(x, y); };
    Chart->OnDblClick = [this] { ChartDblClick(); };
    body->addWidget(Chart, 1);
    // A hidden label that shares the body with the graph, with the same stretch.
    ImageToPrint = new QLabel(this);
    ImageToPrint->hide();
    body->addWidget(ImageToPrint, 1);

    PanelLegend = NewLegendPanel(this, kLegendWidth);
    // The rows keep their height in a short window (tiled views): the legend is cut at its
    // foot, and the wheel scrolls it, instead of squeezing its rows into each other.
    auto* frame = new QVBoxLayout(PanelLegend);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* clip = new QScrollArea(PanelLegend);
    clip->setFrameShape(QFrame::NoFrame);
    clip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No scroll bars: a short window cuts the legend at its foot instead of showing a bar.
    clip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clip->setWidgetResizable(true);
    frame->addWidget(clip);
    auto* rows = new QWidget;
    auto* legend = new QGridLayout(rows);
    legend->setContentsMargins(6, 4, 6, 4);
    legend->setVerticalSpacing(4);
    PanelTitle = new QLabel(" Traces:", PanelLegend);
    PanelTitle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    legend->addWidget(PanelTitle, 0, 0, 1, 2);
    LabelTime = AddPanelLabel(PanelLegend, legend, "Curs Time:", 1, 0);
    LabelCursTime = AddPanelLabel(PanelLegend, legend, "", 1, 1);
    LabelCursTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each trace's row across the legend: the value takes the width its text needs and the
    // name the rest, wrapping onto a second line rather than running into the value (shortened
    // on one line when a narrow view narrows the legend).
    for (std::size_t k = 0; k < kTraceCount; ++k) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        // Each trace's name label holds the full text and shortens only the text it shows.
        LegendLabels[k] = new TElidedLabel(PanelLegend);
        LegendLabels[k]->setTextInteractionFlags(Qt::NoTextInteraction);
        LegendLabels[k]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        LegendLabels[k]->SetWrapped(true);
        LegendLabels[k]->SetElideMode(Qt::ElideRight);  // the phase leads the name
        LegendLabels[k]->SetFullText("none");
        CursorLabels[k] = new QLabel("", PanelLegend);
        CursorLabels[k]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        row->addWidget(LegendLabels[k], 1);
        row->addWidget(CursorLabels[k], 0);
        // The trace rows start at row 2, one per trace, and the zoom block below begins at row 8.
        legend->addLayout(row, 2 + static_cast<int>(k), 0, 1, 2);
    }
    BevelZoom = new QFrame(PanelLegend);
    BevelZoom->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // This bevel and the zoom labels below are shown and hidden together by ShowZoomLabels.
    legend->addWidget(BevelZoom, 8, 0, 1, 2);
    LabelZoomIni = AddPanelLabel(PanelLegend, legend, "Zoom start date: ", 9, 0);
    LabelZoomCurIni = AddPanelLabel(PanelLegend, legend, "", 9, 1);
    LabelZoomEnd = AddPanelLabel(PanelLegend, legend, "Zoom stop date: ", 10, 0);
    LabelZoomCurEnd = AddPanelLabel(PanelLegend, legend, "", 10, 1);
    LabelRecordsZoom = AddPanelLabel(PanelLegend, legend, "Records:  ", 11, 0);
    ImageZoom = AddPanelLabel(PanelLegend, legend, "", 11, 1);
    ImageZoom->setFixedSize(16, 16);
    ImageZoom->setPixmap(MagnifierPicture());
    // Row 12 stretches, which pushes the info panel to the legend's foot.
    legend->setRowStretch(12, 1);
    legend->setColumnStretch(0, 1);
    legend->addWidget(Frame.PanelInfo, 13, 0, 1, 2);
    Frame.WhiteOnPage = {PanelLegend};
    clip->setWidget(rows);
    // eventFilter turns a double-click on the panel, its rows or any label already created into
    // the traces command.
    PanelLegend->installEventFilter(this);
    rows->installEventFilter(this);
    for (QLabel* l : PanelLegend->findChildren<QLabel*>()) l->installEventFilter(this);
    body->addWidget(PanelLegend);
}

void TTrendViewForm::FormCreate()
{
    // The size is set before FormResize, which derives the legend width and the title from it.
    resize(620, 400);
    const TSurveySelection& selection = Context().Selection();
    Frame.ShowSurvey(selection, Values.InfoPrint);
    Values.SurveyName = selection.Name;
    // FileInfo must be set before FormResize, which shortens its file name into the window title.
    Values.FileInfo = selection.File(Member.Measure);
    FormResize();

    Values.Traces = NewTraceSettings(Member);
    // A scale is decided before any values exist, from the trace settings alone.
    DecideScale(NoHighest());
    // The filter is in place for the whole creation, covering the header reading and the first
    // plot.
    TRepeatedMessageFilter oneMessage;
    // A failed opening marks the view, and FormActivate later closes it.
    if (!ReadDataHeader()) {
        OpenFailed_ = true;
        return;
    }
    SetupAxes();
    // A plot that read neither completely nor up to a short file's end also counts as a failed
    // opening.
    OpenFailed_ = !LoadAndPlot();
    UpdateLegend();
    UpdateZoomButtons();
    UpdateCursorButtons();
}

bool TTrendViewForm::ReadDataHeader()
{
    const TSurveySelection& selection = Context().Selection();
    TTrendOpening opening = OpenTrendHead(Values.FileInfo, Member, selection.Start, selection.Stop);
    if (opening.Fault != TrendOpenFault::None) return false;
    TTrendHead& head = opening.Head;
    Layout_ = std::move(head.Layout);
    FullWindow_ = head.FullWindow;
    // The view starts unzoomed: the zoom window is the full window until a band changes it.
    ZoomWindow_ = FullWindow_;
    Values.PeriodRecords = head.PeriodRecords;
    Values.Traces.RecordTime = FullWindow_.LastTime;
    if (Layout_.AxesHeld) {
        Values.Traces.Axis1Shown = (*Layout_.AxesHeld)[0];
        Values.Traces.Axis2Shown = (*Layout_.AxesHeld)[1];
    }
    // The density curve starts at the interval's first record until the cursor is placed.
    CurveTime_ = FullWindow_.FirstTime;

    const TTrendPeriod period = Period();
    // The stamp is the run's short date followed by the period's time pattern.
    const std::string stamp = RunDateFormats().shortDate + period.HeadTimePattern;
    QLabel *start = Frame.LabelIni, *stop = Frame.LabelEnd, *records = Frame.LabelNRec;
    // The stamps are appended to the labels' own captions, and the finished lines are kept for
    // printing.
    start->setText(start->text() + Q(FormatStamp(FullWindow_.FirstTime, stamp)));
    stop->setText(stop->text() + Q(FormatStamp(FullWindow_.LastTime, stamp)));
    records->setText(records->text() + QString::number(Values.PeriodRecords) + Q(period.RateText));
    Values.InfoPrint.StartLine = start->text().toStdString();
    Values.InfoPrint.StopLine = stop->text().toStdString();
    Values.InfoPrint.RecordsLine = records->text().toStdString();
    return true;
}

void TTrendViewForm::ConfigureTraceSeries()
{
    // Graph series are numbered from 1, series k showing trace entry k - 1.
    for (int k = 1; k <= kTraceCount; ++k) {
        const TTraceEntry& e = Values.Traces.Entries[static_cast<std::size_t>(k - 1)];
        // A trace is shown only when it has an item; axis index 2 puts it on the second Y axis.
        Chart->ConfigureSeries(k, e.Item != 0, true, false, 0.0, e.AxisIndex == 2 ? &Chart->YAxis_Second : &Chart->YAxis);
        Chart->SetSeriesLine(k, true, e.Colour, psSolid);
        Chart->SetSeriesPoints(k, false, 1, 1, true, e.Colour);
        Chart->GetSeries(k).MaxPoints = 0;  // a year of one-minute records is a normal window
    }
}

void TTrendViewForm::DecideScale(const std::array<double, kTraceCount>& highest)
{
    // The scale's kept state is passed back in, so each decision can build on the last.
    Scale_ = Member.Scale(Member, {Values.Traces, highest, Scale_.Kept});
}

void TTrendViewForm::ApplyYAxis()
{
    const std::array<TAxis*, 2> axes = {&Chart->YAxis, &Chart->YAxis_Second};
    const std::array<bool, 2> shown = {Values.Traces.Axis1Shown, Values.Traces.Axis2Shown};
    for (std::size_t a = 0; a < axes.size(); ++a) {
        // The second axis is touched only when the member declares one.
        if (a == 1 && !Member.SecondAxis) break;
        TAxis& axis = *axes[a];
        const TYAxisScale& scale = Scale_.Axes[a];
        // Only axes that follow the shown flag are hidden with the settings; the others keep their
        // visibility.
        if (Member.Axes[a].FollowsShownFlag) {
            axis.SetShowAxis(shown[a]);
            axis.SetShowLabel(shown[a]);
            axis.SetShowTitle(shown[a]);
        }
        axis.SetTitle(scale.Title);
        axis.SetMin(scale.Min);
        axis.SetMax(scale.Max);
        axis.SetStepSize(scale.Step);
        axis.SetAutoSizing(scale.Auto);
        axis.SetAutoStepping(scale.Auto);
    }
}

void TTrendViewForm::SetupAxes()
{
    // The time range comes from the zoom window widened by the period gap; its length in minutes
    // picks the tick index, which chooses the title, the tick type and a day format from index 5
    // on.
    const TTimeRange x = XAxisRange(ZoomWindow_, Period().GapSeconds);
    const int i = TimeTickIndex(SpanMinutes(x.Min, x.Max));
    // Plotting is switched off while series and axes change and switched back on at the end.
    Chart->SetPlotting(false);
    ConfigureTraceSeries();
    ApplyYAxis();
    Chart->XAxis.SetShowAsTime(true);
    Chart->XAxis.SetTitle(std::string(TimeAxisTitles[static_cast<std::size_t>(i)]));
    Chart->XAxis.SetDateTimeFormat(i >= 5 ? "mmm dd" : "hh:nn");
    Chart->XAxis.SetDateTickType(static_cast<Dateticks>(i));
    Chart->XAxis.SetMin(x.Min);
    Chart->XAxis.SetMax(x.Max);
    Chart->SetPlotting(true);
}

bool TTrendViewForm::LoadAndPlot()
{
    // Cleared first, so a file that cannot be reopened leaves the zoom count at zero.
    ZoomRecords_ = 0;
    TDataFile F;
    // The file is reopened for every plot and closed as soon as the window is read.
    if (!ReopenTrendDataFile(F, Values.FileInfo, Member.Measure)) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Chart->SetPlotting(false);
    // The last plot's values let go first, so that the reading refills their arrays.
    Plotted_ = {};
    const TWindowValues v = ReadTraceWindow(F, ZoomWindow_, Member, Layout_, Values.Traces, Plot_);
    F.Close();
    ZoomRecords_ = v.RecordsRead();
    Plotted_.Records = v.Records;
    Plotted_.Times = v.Times;
    // The scale follows the highest values just read, so the axes are set again before the points
    // are added.
    DecideScale(v.Highest);
    ApplyYAxis();
    for (std::size_t k = 0; k < kTraceCount; ++k) {
        const TSharedYs& values = v.Values[k];
        if (values.Size() == 0) continue;
        // Unscaled values are plotted as read.
        const double divisor = Scale_.Divisor[k];
        // A divisor of 1 shares the values read; any other divisor makes a new array, e.g. 1000
        // plots a reading of 230000 as 230.
        Plotted_.Values[k] = divisor != 1 ? values.Divided(divisor) : values;
        Chart->AddPoints(static_cast<int>(k) + 1, v.Times, Plotted_.Values[k]);
    }
    Chart->SetPlotting(true);
    QApplication::restoreOverrideCursor();
    // The zoom labels show the window in time order, whatever order its ends were given in.
    if (Zoomed_) {
        const TRecordWindow w = OrderedWindow(ZoomWindow_);
        LabelZoomCurIni->setText(Q(FormatStamp(w.FirstTime, "dd/MM hh:mm")));
        LabelZoomCurEnd->setText(Q(FormatStamp(w.LastTime, "dd/MM hh:mm")));
        LabelRecordsZoom->setText("Records: " + QString::number(ZoomRecords_));
    }
    // A file cut short still shows the records it holds (and has said so).
    return v.Complete || v.ShortFile;
}

std::string TTrendViewForm::TraceCaption(int index) const
{
    // Trace indices here are 1-based, as the series numbers are.
    return Member.TraceCaption(Layout_, Values.Traces.Entries[static_cast<std::size_t>(index - 1)]);
}

void TTrendViewForm::UpdateLegend()
{
    LabelTime->setVisible(CursorOn_);
    LabelCursTime->setVisible(CursorOn_);
    for (std::size_t k = 0; k < kTraceCount; ++k) {
        const TTraceEntry& e = Values.Traces.Entries[k];
        for (QLabel* label : std::initializer_list<QLabel*>{LegendLabels[k], CursorLabels[k]}) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, ToQColor(e.Colour));
            label->setPalette(p);
        }
        // A readout shows only while the cursor is on and its trace has an item.
        CursorLabels[k]->setVisible(CursorOn_ && e.Item > 0);
        if (Member.LegendClearsReadouts) CursorLabels[k]->clear();
        LegendLabels[k]->SetFullText(Q(TraceCaption(static_cast<int>(k) + 1)));
    }
}

bool TTrendViewForm::RunTracesDialog(TTraceSettings& traces)
{
    return EditMemberTraces(this, Member, Layout_, traces);
}

void TTrendViewForm::EditTraces()
{
    // A layout that was never read, as after a failed opening, offers no traces dialog.
    if (!Layout_.Read()) return;
    // The dialog edits a copy, so a cancelled dialog leaves the current settings as they were.
    TTraceSettings edited = Values.Traces;
    if (!RunTracesDialog(edited)) return;
    ApplyTraces(edited);
}

void TTrendViewForm::ApplyTraces(const TTraceSettings& traces)
{
    TRepeatedMessageFilter oneMessage;
    Values.Traces = traces;
    Chart->SetPlotting(false);
    // The scale is reset from the settings alone before reading; LoadAndPlot then decides it again
    // from the values.
    DecideScale(NoHighest());
    ApplyYAxis();
    // AnyTrace_ governs the buttons and whether a double-click on the graph toggles the cursor.
    AnyTrace_ = AnyTraceChosen(Values.Traces);
    ConfigureTraceSeries();
    Chart->SetPlotting(true);
    UpdateZoomButtons();
    UpdateCursorButtons();
    LoadAndPlot();
    UpdateLegend();
}

void TTrendViewForm::FormActivate()
{
    if (OpenFailed_) {
        // Closed after the activation has finished, so the MDI area is not changed under it.
        QTimer::singleShot(0, this, [this] { if (QWidget* w = parentWidget()) w->close(); else close(); });
    }
}

// The main window takes the toolbar from the view that becomes active; the zoom labels stay
// as the view's zoom is.
void TTrendViewForm::FormDeactivate() { ShowZoomLabels(Buttons().ZoomLabelsShown); }

void TTrendViewForm::FormResize()
{
    // A narrow view (tiled side by side) keeps room for the graph: the legend gives way.
    const int legend = std::min(kLegendWidth, width() * 2 / 5);
    PanelLegend->setFixedWidth(legend);
    // Names wrap onto a second line only at the full legend width; a narrowed legend shortens them
    // on one line.
    for (TElidedLabel* name : LegendLabels) name->SetWrapped(legend == kLegendWidth);
    // The file name is shortened to a third of the view's width, measured in the form's font.
    const QString shortened = Q(ShortenPath(Values.FileInfo.FileName, width() / 3, [this](const std::string& s) {
        return fontMetrics().horizontalAdvance(Q(s));
    }));
    // The member's caption format takes the shortened name in place of its %s.
    setWindowTitle(Q(Member.CaptionFormat).replace("%s", shortened));
}

void TTrendViewForm::resizeEvent(QResizeEvent* event)
{
    TChildForm::resizeEvent(event);
    FormResize();
}

void TTrendViewForm::showEvent(QShowEvent* event)
{
    TChildForm::showEvent(event);
    // Called on every show; WatchActivation itself connects only once.
    WatchActivation();
}

// MDI children learn of their activation from the area they live in.
void TTrendViewForm::WatchActivation()
{
    // The flag keeps later shows from connecting the area's signal again.
    if (watchingActivation_) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    // A view not yet inside an MDI area watches nothing and tries again at its next show.
    if (!area) return;
    watchingActivation_ = true;
    connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
        // Deactivations run at once and activations after them, so the view that becomes active
        // has the last word on the toolbar whatever order the views were connected in.
        if (active == sub) QTimer::singleShot(0, this, [this] { FormActivate(); });
        else FormDeactivate();
    });
    // A view that is already active when it connects gets no signal for that, so it is activated
    // here.
    if (area->activeSubWindow() == sub) FormActivate();
}

bool TTrendViewForm::eventFilter(QObject* watched, QEvent* event)
{
    // Every double-click on a watched object is consumed and opens the traces dialog.
    if (event->type() == QEvent::MouseButtonDblClick) {
        LegendDblClick();
        return true;
    }
    return TChildForm::eventFilter(watched, event);
}

void TTrendViewForm::LegendDblClick() { EditTraces(); }
