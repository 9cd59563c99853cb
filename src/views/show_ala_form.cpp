// The events list window.
#include "views/show_ala_form.h"

#include "app/window_registry.h"
#include "dialogs/alarm_bar_form.h"
#include "platform/messages.h"
#include "platform/repeated_message_filter.h"
#include "sheet/sheet_grid_view.h"
#include "views/path_shortening.h"
#include "views/view_panels.h"
#include "views/sys_event_form.h"
#include "views/traces_alarm_dlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string PeriodTimeText(const std::optional<TDateTime>& time)
{
    return time ? FormatShortDate(*time) + " " + FormatDateTimePattern(*time, "hh:mm:ss") : std::string();
}

// A print footer line: at most 40 characters.
std::string FooterLine(const QLabel* label) { return label->text().left(40).toStdString(); }
}  // namespace

TShowAlaForm::TShowAlaForm(const TChildContext& context, QWidget* parent)
    : TSheetWindow(TViewKind::EventsList, context, QSize(680, 400), "Save Sheet As", parent)
{
    // One message for each kind of bad stamp the opening and the first fill meet.
    TRepeatedMessageFilter oneMessage;
    const TSurveySelection& s = Context().Selection();
    BuildHeaderPanel();
    PanelTop->ShowSurvey(s);
    List_ = std::make_unique<TEventsList>(s);
    FormResize();
    LabelIni->setText(Q("Start date: " + PeriodTimeText(List_->FirstTime())));
    LabelEnd->setText(Q("Stop date: " + PeriodTimeText(List_->LastTime())));
    LabelNRec->setText(QString("Total records: %1").arg(List_->TotalRecords()));
    List_->SetupGrid(Grid->Book());
    FillEventsGrid();
    connect(Grid, &SheetGridView::cellDoubleClicked, this, &TShowAlaForm::GridDblClick);
    connect(BtnSysEvents, &QPushButton::clicked, this, &TShowAlaForm::BtnSysEventsClick);
    TCommandState state = SheetCommandState();
    state.Traces = true;
    PublishCommandState(state);
}

TShowAlaForm::~TShowAlaForm() = default;

void TShowAlaForm::BuildHeaderPanel()
{
    // The period on the left, the survey in the middle, the system events on the right.
    PanelTop = new TSurveyPanel(this, {{&LabelIni, "Start date: "},
                                       {&LabelEnd, "Stop date: "},
                                       {&LabelNRec, "Total records: "},
                                       {&LabelFiltered, "Filtered records: "}});
    LabelDescr = PanelTop->LabelDescr;
    LabelSite = PanelTop->LabelSite;
    LabelOperator = PanelTop->LabelOperator;
    BtnSysEvents = new QPushButton("System Events", PanelTop);
    BtnSysEvents->setEnabled(false);
    PanelTop->Grid->addWidget(BtnSysEvents, 1, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    AddHeaderPanel(PanelTop);
}

void TShowAlaForm::FillEventsGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TAlarmBarForm& progress = Context().Services().ProgressWindow();
    progress.SetProgressCaption("processing Events...");
    progress.ResetProgress();
    progress.show();
    TF1Book& book = Grid->Book();
    List_->Fill(book, Filter_, [&progress](std::int64_t done, std::int64_t total) {
        if (total > 0) progress.SetProgress(static_cast<int>(done * 1000 / total), 1000);
    });
    progress.hide();
    // Only rows really cut at the limit are said, not records the filter and the kinds without a
    // row leave out.
    if (List_->Truncated()) ShowMessage(kEventsTruncatedMessage, MsgType::Warning, MbOk);
    List_->Format(book);
    if (List_->SystemEventsMet()) BtnSysEvents->setEnabled(true);
    LabelFiltered->setText(QString("Filtered records: %1").arg(List_->RowsWritten()));
    Grid->Refresh();
    QApplication::restoreOverrideCursor();
}

void TShowAlaForm::EditEventsFilter()
{
    TTracesAlarmDlg dialog(this);
    dialog.SetEventFilter(Filter_);
    if (dialog.exec() != QDialog::Accepted) return;
    Filter_ = dialog.EventFilter();
    List_->ClearRows(Grid->Book());
    FillEventsGrid();
}

void TShowAlaForm::GridDblClick(int row, int col)
{
    if (!List_->HasSamples() || col != kEventsDateColumn) return EditEventsFilter();
    // Only a list cut at its row limit keeps an open waveform view from being reused: records
    // without a row (system events, the filter's) would otherwise open a new view per click.
    const bool truncated = List_->Truncated();
    if (const auto choice = List_->WaveformOfRow(Grid->Book(), row)) {
        const TSurveySelection& s = Context().Selection();
        Context().ShowSamplesAt(List_->SamplesPath(), truncated, choice->EventTime, s.Start, s.Stop,
                                static_cast<std::int32_t>(choice->Offset));
    }
}

void TShowAlaForm::BtnSysEventsClick()
{
    TSysEventForm form(this);
    form.SetSysEventInfo(Context().Selection(), Context().Selection().File(MeasureEvents));
    form.exec();
}

void TShowAlaForm::PrintSheet()
{
    TF1Book& book = Grid->Book();
    book.SetPrintGridLines(false);
    book.SetPrintLeftToRight(false);
    book.SetSheet(1);
    book.SetPrintNoColor(true);
    // The columns stay together across the page, printed smaller when wider than it.
    book.SetPrintFitWidth(true);
    std::string header = "&L&A of <&F> printed on &D &T\r";
    for (const QLabel* label : {LabelIni, LabelEnd, LabelNRec, LabelFiltered})
        header += label->text().toStdString() + (label == LabelFiltered ? "" : "\r");
    book.SetPrintHeader(header);
    book.SetPrintFooter("&L" + FooterLine(LabelDescr) + "\r" + FooterLine(LabelSite) + "\r" + FooterLine(LabelOperator) +
                        "\r" + std::string(kSheetPrintProductLine) + "\rPage &P/&N");
    book.SetPrintTopMargin(1.4);
    book.SetPrintBottomMargin(1.5);
    // The list keeps no printer settings: each print starts from the default printer.
    book.SetPrintDevMode(0);
    Grid->PrintBook(true);
    Grid->Refresh();
}

void TShowAlaForm::FormResize()
{
    const std::string path = Context().Selection().File(MeasureEvents).FileName;
    const QString shortened = Q(ShortenPath(path, width() / 3, [this](const std::string& s) {
        return fontMetrics().horizontalAdvance(Q(s));
    }));
    setWindowTitle(QString("Survey File <%1> - Events").arg(shortened));
}

void TShowAlaForm::resizeEvent(QResizeEvent* event)
{
    TSheetWindow::resizeEvent(event);
    FormResize();
}

TChildForm* OpenEventsList(const TChildContext& context, QWidget* parent) { return new TShowAlaForm(context, parent); }

void RegisterEventsList(TWindowRegistry& registry) { registry.RegisterMeasureView(MeasureEvents, OpenEventsList); }
