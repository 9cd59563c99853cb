// The waveform view: controls, creation, reading and plotting a record, the legend, the
// trigger grid, the traces command and the registration.
#include "views/show_al_vm_form.h"

#include "app/window_registry.h"
#include "dialogs/elided_label.h"
#include "platform/date_format.h"
#include "platform/date_time.h"
#include "platform/messages.h"
#include "survey/event_texts.h"
#include "survey/measure_file_info.h"
#include "survey/samples_survey.h"
#include "views/chart_cursor_line.h"
#include "views/chart_zoomer.h"
#include "views/path_shortening.h"
#include "views/traces_dlg.h"
#include "views/trend_window.h"
#include "views/trigger_grid_view.h"
#include "views/waveform_chart.h"
#include "views/waveform_scaling.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// This is the legend's width beside the chart. ArrangeLegend narrows it to two fifths of a smaller
// window but never below the legend layout's minimum width.
constexpr int kLegendWidth = 190;
// Beside a legend the chart keeps at least this width, below which its vertical axes' labels
// no longer fit beside their titles and are cut; a narrow view puts its legend under the chart
// instead when the chart keeps at least kChartLeastHeight there.
constexpr int kChartLeastWidth = 260;
constexpr int kChartLeastHeight = 200;
// The pause between automatic steps. It counts from the moment a record has been shown, not from
// the previous tick.
constexpr int kStepMilliseconds = 2000;

QString Q(const std::string& s) { return QString::fromStdString(s); }
// Colours hold red in the lowest byte, green in the next and blue in the third; the top byte is
// ignored. For example, 0x0000FF gives pure red.
QColor ToQColor(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void SetTextColour(QLabel* label, std::uint32_t colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, ToQColor(colour));
    label->setPalette(p);
}

// The caption is chosen by the record's content byte. Any other value, including the 0 passed when
// no record was read, gives the samples caption.
const char* CaptionFormat(std::uint8_t content)
{
    switch (content) {
    case 2: return "Survey File <%s> - 2d Harmonic";
    case 1: return "Survey File <%s> - RMS";
    default: return "Survey File <%s> - Voltage Samples";
    }
}
}  // namespace

// Constructing the view opens the file and shows the first record. A failure sets OpenFailed, and
// the registration then deletes the view instead of showing it.
TShowAlVmForm::TShowAlVmForm(const TChildContext& context, QWidget* parent)
    : TChildForm(TViewKind::Samples, context, parent), Frame(*this, "Measure: Voltage Samples"),
      TraceMemory_(NewWaveformTraceSettings())
{
    BuildControls();
    FormCreate();
}

TShowAlVmForm::~TShowAlVmForm() = default;

// PlaceHeader must run first because it installs the window's layout. The chart is added with
// stretch 1 and the legend with none, so extra width goes to the chart.
void TShowAlVmForm::BuildControls()
{
    setFocusPolicy(Qt::StrongFocus);
    Body_ = Frame.PlaceHeader();
    Chart = new TWaveformChart(this);
    Chart->OnPress = [this](double x) { ChartPress(x); };
    // A double-click toggles the cursor where its button could.
    Chart->OnDoubleClick = [this] {
        // The double-click obeys the enabled flag last published for the cursor button.
        if (CommandState().MeasureCursor.Enabled) ToggleCursor();
    };
    // Zooms made with the mouse refresh the toolbar's zoom buttons.
    Chart->Zoomer().OnZoomed = [this] { PublishButtons(); };
    Chart->Zoomer().OnUndone = [this] { PublishButtons(); };
    Body_->addWidget(Chart, 1);
    BuildLegend();
    Body_->addWidget(PanelLegend);

    StepTimer = new QTimer(this);
    // Single-shot: SyncStepTimer restarts it after each step, which StepTimerTick relies on.
    StepTimer->setSingleShot(true);
    StepTimer->setInterval(kStepMilliseconds);
    connect(StepTimer, &QTimer::timeout, this, &TShowAlVmForm::StepTimerTick);
}

// The legend is a two-column grid, with captions on the left and values on the right. Each trace
// gets a full-width line: its name elided at the right and its cursor reading beside it.
void TShowAlVmForm::BuildLegend()
{
    PanelLegend = NewLegendPanel(this, kLegendWidth);
    auto* legend = new QGridLayout(PanelLegend);
    legend->setContentsMargins(6, 4, 6, 4);
    legend->setVerticalSpacing(3);
    int row = 0;
    PanelTitle = new QLabel(" Traces:", PanelLegend);
    PanelTitle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    legend->addWidget(PanelTitle, row++, 0, 1, 2);
    AddPanelLabel(PanelLegend, legend, "Date:", row, 0);
    LabelIniDate = AddPanelLabel(PanelLegend, legend, "", row++, 1);
    AddPanelLabel(PanelLegend, legend, "Time:", row, 0);
    LabelIniTime = AddPanelLabel(PanelLegend, legend, "", row++, 1);
    AddPanelLabel(PanelLegend, legend, "Event:", row, 0);
    LabelNRecCurr1 = AddPanelLabel(PanelLegend, legend, "", row++, 1);
    LabelTime = AddPanelLabel(PanelLegend, legend, "Curs Time:", row, 0);
    LabelCursTime = AddPanelLabel(PanelLegend, legend, "", row++, 1);
    LabelCursTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (std::size_t k = 0; k < kTraceCount; ++k) {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        LegendLabels[k] = new TElidedLabel(PanelLegend);
        LegendLabels[k]->setTextInteractionFlags(Qt::NoTextInteraction);
        LegendLabels[k]->SetElideMode(Qt::ElideRight);
        LegendLabels[k]->SetFullText("none");
        CursorLabels[k] = new QLabel("", PanelLegend);
        CursorLabels[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(LegendLabels[k], 1);
        line->addWidget(CursorLabels[k], 0);
        legend->addLayout(line, row++, 0, 1, 2);
    }
    LabelTrg = new QLabel("Triggers:", PanelLegend);
    legend->addWidget(LabelTrg, row++, 0, 1, 2);
    TriggerGridView = new TTriggerGridView(PanelLegend);
    legend->addWidget(TriggerGridView, row++, 0, 1, 2, Qt::AlignLeft);
    // The stretch row takes spare height, keeping the rows above together at the top and the
    // trigger and information panels at the foot.
    legend->setRowStretch(row++, 1);

    PanelTrg = new QFrame(PanelLegend);
    PanelTrg->setFrameStyle(QFrame::Box | QFrame::Plain);
    PanelTrg->setAutoFillBackground(true);
    auto* triggers = new QVBoxLayout(PanelTrg);
    triggers->setContentsMargins(4, 2, 4, 2);
    triggers->setSpacing(1);
    // One label for each slot; ShowTriggerLabels fills them.
    for (QLabel*& label : TriggerLabelsShown) {
        label = new QLabel(PanelTrg);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        triggers->addWidget(label);
    }
    // Hidden on the screen; it shows only on the page and in the copy, through the frame's
    // PageOnlyPanels.
    PanelTrg->hide();
    legend->addWidget(PanelTrg, row++, 0, 1, 2);
    // The frame's information panel sits at the foot of the legend, so on the page it appears
    // inside the legend.
    legend->addWidget(Frame.PanelInfo, row++, 0, 1, 2);
    legend->setColumnStretch(1, 1);
    Frame.WhiteOnPage = {PanelLegend, PanelTrg};

    // Only the panel and the labels that exist at this point route their double-clicks to
    // eventFilter; a label created later would not.
    PanelLegend->installEventFilter(this);
    for (QLabel* l : PanelLegend->findChildren<QLabel*>()) l->installEventFilter(this);
}

void TShowAlVmForm::FormCreate()
{
    // The starting size equals the frame's default printing size.
    resize(620, 400);
    const TSurveySelection& selection = Context().Selection();
    Frame.ShowSurvey(selection, Values.InfoPrint);
    Values.SurveyName = selection.Name;
    Values.FileInfo = selection.File(MeasureSamples);
    Values.Traces = NewWaveformTraceSettings();
    // OpenFailed_ is set both when the file cannot be opened and when the first record cannot be
    // read.
    if (!OpenSamplesFile()) {
        OpenFailed_ = true;
        return;
    }
    ShowCurrentEvent();
    OpenFailed_ = !Record_;
}

bool TShowAlVmForm::OpenSamplesFile()
{
    const std::string& path = Values.FileInfo.FileName;
    BinaryFile F;
    TSamplesFileHeader header;
    std::optional<Bytes> index;
    // The header is read only for its file type, and the index is built from the path. Any failure
    // gives the single corrupted-file message.
    if (F.Open(path) && ReadSamplesFileHeader(F, header)) index = BuildSamplesIndexEntries(path);
    F.Close();
    if (!index) {
        ShowError(SurveyCorruptedMessage(MeasureSamples));
        return false;
    }
    FileType_ = header.FileType;
    const TSurveySelection& selection = Context().Selection();
    // Navigation covers only the index entries within the selection's start and stop; an empty
    // period is a warning, not an error.
    if (!Navigation_.Open(std::move(*index), Values.FileInfo, selection.Start, selection.Stop)) {
        ShowMessage("No record found.", MsgType::Warning, MbOk);
        return false;
    }
    Values.PeriodRecords = static_cast<std::uint32_t>(Navigation_.Count());

    // The run's short date format followed by the time to the second.
    const std::string stamp = RunDateFormats().shortDate + " hh:mm:ss";
    const auto entryTime = [&](int number) {
        const auto e = Navigation_.Entry(number);
        return e ? Q(FormatDateTimePattern(e->Time, stamp)) : QString();
    };
    // These lines append to the "Start date: ", "Stop date: " and "Records: " prefixes, which
    // works only because this runs once per view.
    Frame.LabelIni->setText(Frame.LabelIni->text() + entryTime(1));
    Frame.LabelEnd->setText(Frame.LabelEnd->text() + entryTime(Navigation_.Count()));
    Frame.LabelNRec->setText(Frame.LabelNRec->text() + QString::number(Navigation_.Count()));
    // The trigger caption and grid show only for file type 12.
    const bool grid = FileType_ == 12;
    LabelTrg->setVisible(grid);
    TriggerGridView->setVisible(grid);
    return true;
}

bool TShowAlVmForm::ReadSamplesRecord()
{
    // The record is reset first, so a failed read leaves nothing of the previous event. The event
    // number, offset and time still follow the navigation even then.
    Record_.reset();
    const auto entry = Navigation_.CurrentEntry();
    if (entry) Record_ = ::ReadSamplesRecord(Values.FileInfo.FileName, entry->Offset);
    Values.EventNumber = Navigation_.Current();
    Values.EventOffset = entry ? static_cast<std::int32_t>(entry->Offset) : 0;
    RecordTime_ = entry ? entry->Time : 0;
    if (!Record_) return false;
    // Traces are rebuilt for the record's key from TraceMemory_, so each record shows the choice
    // last remembered for it by ApplyTraces.
    const TRecordTraces traces = BuildRecordTraces(Record_->Key(), TraceMemory_);
    TraceNames_ = traces.Names;
    Values.Traces = traces.Settings;
    TraceChannels_ = traces.Channels;
    AnyTrace_ = AnyTraceChosen(Values.Traces);
    return true;
}

void TShowAlVmForm::ShowCurrentEvent()
{
    // After a failed read the steps below still run without a record: the chart's traces are
    // cleared and the legend's date and time are emptied.
    if (!ReadSamplesRecord()) {
        // One message; automatic stepping ends on a record that cannot be read.
        Navigation_.StopStepping();
        SyncStepTimer();
        ShowError(SurveyCorruptedMessage(MeasureSamples));
    }
    UpdateCaption();
    PlotSamples();
    UpdateLegend();
    UpdateTriggerGrid();
    // The cursor keeps its sample index on the new record; ShowCursorAt hides it when that index
    // is past the record's end.
    if (CursorOn_ && Chart->CursorLine().Shown()) ShowCursorAt(CursorIndex_);
    PublishButtons();
}

void TShowAlVmForm::PlotSamples()
{
    // The wait cursor is restored at the end; no return lies between the two calls.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Traces that are not plotted keep a value-initialised range.
    std::array<TValueRange, kTraceCount> ranges{};
    for (std::size_t k = 0; k < kTraceCount; ++k) {
        const int trace = static_cast<int>(k) + 1;
        const int channel = TraceChannels_[k];
        Plotted_[k].clear();
        // A trace whose channel the record lacks plots nothing.
        if (Record_ && Values.Traces.Entries[k].Item != 0 && channel != kNoRecordChannel)
            Plotted_[k] = Record_->ChannelValues(channel);
        if (Plotted_[k].empty()) {
            Chart->ClearTrace(trace);
            continue;
        }
        ranges[k] = ScanSampleRange(Plotted_[k]);
        const TSamplesRecordHead& head = Record_->Head;
        // Each trace's time axis starts at the first sample's time and advances by the sample
        // interval.
        Chart->SetTrace(trace, Plotted_[k], SampleTimeMs(head, 0), SampleIntervalMs(head), Values.Traces.Entries[k].Colour,
                        ChannelAxis(Record_->Key(), channel));
    }
    if (Record_) {
        const TWaveformAxes axes = WaveformAxes(Record_->Key(), Record_->Head, Values.Traces, TraceChannels_, ranges);
        // The first flag is false only for records whose content is 2.
        Chart->SetAxisTitles(Record_->Head.Content != 2, axes.LeftTitle, axes.RightTitle);
        // A zoomed chart keeps showing its zoom over the new record.
        Chart->Zoomer().ReplaceUnzoomed({axes.Bottom, axes.Left, axes.Right});
    }
    QApplication::restoreOverrideCursor();
}

void TShowAlVmForm::UpdateLegend()
{
    LabelTime->setVisible(CursorOn_);
    LabelCursTime->setVisible(CursorOn_);
    // Without a record, channel set 0 is passed to the legend texts.
    const std::uint8_t set = Record_ ? Record_->Head.ChannelSet : 0;
    for (std::size_t k = 0; k < kTraceCount; ++k) {
        const TTraceEntry& e = Values.Traces.Entries[k];
        SetTextColour(LegendLabels[k], e.Colour);
        SetTextColour(CursorLabels[k], e.Colour);
        // A reading shows only while the cursor is on and only for a trace with an item chosen.
        CursorLabels[k]->setVisible(CursorOn_ && e.Item > 0);
        LegendLabels[k]->SetFullText(Q(WaveformTraceLegend(set, TraceNames_, e)));
    }
    LabelIniDate->setText(Record_ ? Q(FormatShortDate(RecordTime_)) : QString());
    LabelIniTime->setText(Record_ ? Q(EventTimeText(RecordTime_)) : QString());
    LabelNRecCurr1->setText(QString::number(Navigation_.Current()) + " of " + QString::number(Navigation_.Count()));
    ArrangeLegend();
}

void TShowAlVmForm::UpdateTriggerGrid()
{
    // Without a record, or for any file type other than 12, the grid is empty.
    TriggerGrid_ = Record_ && FileType_ == 12 ? FillTriggerGrid(*Record_, Values.Traces, TraceChannels_) : TTriggerGrid{};
    TriggerGridView->SetGrid(TriggerGrid_);
}

void TShowAlVmForm::ShowTriggerLabels()
{
    const std::vector<TTriggerLabel> labels = TriggerLabels(TriggerGrid_);
    for (std::size_t i = 0; i < TriggerLabelsShown.size(); ++i) {
        QLabel* label = TriggerLabelsShown[i];
        // A slot shows only where a trigger label with text exists; all remaining slots are
        // hidden.
        const bool shown = i < labels.size() && !labels[i].Text.empty();
        label->setText(shown ? Q(labels[i].Text) : QString());
        label->setVisible(shown);
    }
    // Screen colours first; PrintView switches to the printed ones while printing.
    ColourTriggerLabels(false);
    // The labels take the grid's place on the page, when there are any.
    Frame.PageOnlyPanels.clear();
    Frame.ScreenOnlyPanels.clear();
    if (labels.empty()) return;
    Frame.PageOnlyPanels = {PanelTrg};
    Frame.ScreenOnlyPanels = {LabelTrg, TriggerGridView};
}

void TShowAlVmForm::ColourTriggerLabels(bool printed)
{
    const std::vector<TTriggerLabel> labels = TriggerLabels(TriggerGrid_);
    for (std::size_t i = 0; i < labels.size() && i < TriggerLabelsShown.size(); ++i)
        SetTextColour(TriggerLabelsShown[i], printed ? PrintedTriggerColour(labels[i].Colour) : labels[i].Colour);
}

bool TShowAlVmForm::ThreePhase() const
{
    const std::uint8_t set = Record_ ? Record_->Head.ChannelSet : 0;
    // Channel sets 1 and 7 count as not three-phase; every other set, including 0 without a
    // record, counts as three-phase.
    return set != 1 && set != 7;
}

void TShowAlVmForm::UpdateCaption()
{
    // The path is shortened to a third of the window's width as measured in this font; each resize
    // recomputes it.
    const QString shortened = Q(ShortenPath(Values.FileInfo.FileName, width() / 3, [this](const std::string& s) {
        return fontMetrics().horizontalAdvance(Q(s));
    }));
    setWindowTitle(QString(CaptionFormat(Record_ ? Record_->Head.Content : 0)).replace("%s", shortened));
}

void TShowAlVmForm::resizeEvent(QResizeEvent* event)
{
    TChildForm::resizeEvent(event);
    ArrangeLegend();
    UpdateCaption();
}

void TShowAlVmForm::ArrangeLegend()
{
    // Never narrower than the trigger grid, whose columns it would cut.
    const int leastWidth = PanelLegend->layout()->minimumSize().width();
    // A 500-wide window gives min(190, 200) = 190 and a 400-wide one gives 160, unless the
    // layout's minimum is larger.
    const int beside = std::max(leastWidth, std::min(kLegendWidth, width() * 2 / 5));
    const int legendHeight = PanelLegend->layout()->sizeHint().height();
    // This is the height the chart would keep with the legend under it: the window's height less
    // the header's and the legend's.
    const int chartHeightUnder = height() - Frame.PanelTop->sizeHint().height() - legendHeight;
    // Both conditions must hold, so a narrow but short window keeps the legend beside the chart.
    // For example, 400 - 160 = 240 is below 260, so the legend goes under only if the chart keeps
    // at least 200.
    const bool under = width() - beside < kChartLeastWidth && chartHeightUnder >= kChartLeastHeight;
    Body_->setDirection(under ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (under) {
        // As high as it needs, with the panels the copy adds; the chart takes the rest.
        PanelLegend->setMinimumSize(0, 0);
        PanelLegend->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        PanelLegend->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    } else {
        // A short window (tiled views) cuts the legend at its foot rather than growing.
        PanelLegend->setMinimumSize(beside, 1);
        PanelLegend->setMaximumSize(beside, QWIDGETSIZE_MAX);
        PanelLegend->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
}

void TShowAlVmForm::EditTraces()
{
    // The dialog needs a record's channel set, so without one nothing opens.
    if (!Record_) return;
    TTracesDlg dialog(this);
    dialog.SetMeasure(ThreePhase(), MeasureVoltage);
    // No column table is passed to the dialog.
    dialog.SetTraces(TraceNames_, Values.Traces, TColumnTable{});
    dialog.SetChannelSet(Record_->Head.ChannelSet);
    if (dialog.exec() != QDialog::Accepted) return;
    TTraceSettings edited;
    dialog.GetTraceSettings(edited);
    ApplyTraces(edited);
}

void TShowAlVmForm::ApplyTraces(const TTraceSettings& traces)
{
    if (!Record_) return;
    Values.Traces = traces;
    NormaliseAuxPhases(Record_->Head.ChannelSet, Values.Traces);
    // The choice holds for every record of the same content class.
    TraceMemory_.Remember(Record_->Head.Content, Values.Traces);
    // Channels are remapped from the record's set and the new settings, and the view then redraws
    // as for a new record, without reading it again.
    TraceChannels_ = MapTraceChannels(Record_->Head.ChannelSet, Values.Traces);
    AnyTrace_ = AnyTraceChosen(Values.Traces);
    PlotSamples();
    UpdateLegend();
    UpdateTriggerGrid();
    if (CursorOn_ && Chart->CursorLine().Shown()) ShowCursorAt(CursorIndex_);
    PublishButtons();
}

bool TShowAlVmForm::eventFilter(QObject* watched, QEvent* event)
{
    // Every double-click on a watched object, the legend panel or one of its labels, goes to
    // LegendDblClick and is consumed; other events go to the base class.
    if (event->type() == QEvent::MouseButtonDblClick) {
        LegendDblClick();
        return true;
    }
    return TChildForm::eventFilter(watched, event);
}

void RegisterWaveformView(TWindowRegistry& registry)
{
    // A view whose file failed to open or read is deleted, and the registry gets nullptr instead.
    registry.RegisterMeasureView(MeasureSamples, [](const TChildContext& context, QWidget* parent) -> TChildForm* {
        auto* view = new TShowAlVmForm(context, parent);
        if (!view->OpenFailed()) return view;
        delete view;
        return nullptr;
    });
    registry.RegisterSamplesSurveyLookup(
        [](const std::string& path, TDateTime start, TDateTime stop, TSurveySelection& owner) {
            return LoadSurveyForSamples(path, start, stop, owner);
        });
}
