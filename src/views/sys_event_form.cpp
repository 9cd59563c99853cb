// The system events window.
#include "views/sys_event_form.h"

#include "dialogs/fixed_dialog.h"
#include "views/view_panels.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// Lays the dialog out top to bottom: the survey panel, the three-column list taking the spare
// height, and the Close button centred between two stretches; Close accepts the dialog.
TSysEventForm::TSysEventForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("System Events");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(700, 405);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    // The three labels get empty prefixes and are handed back through their pointers, so LabelIni,
    // LabelEnd and LabelRec exist only after this call.
    PanelTop = new TSurveyPanel(this, {{&LabelIni, ""}, {&LabelEnd, ""}, {&LabelRec, ""}}, TSurveyPanel::TOrder::SurveyFirst);
    LabelDescr = PanelTop->LabelDescr;
    LabelSite = PanelTop->LabelSite;
    LabelOperator = PanelTop->LabelOperator;
    column->addWidget(PanelTop);

    List = new QTreeWidget(this);
    List->setRootIsDecorated(false);
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setUniformRowHeights(true);
    // Grid lines between the cells, as a report list draws them.
    List->setStyleSheet("QTreeWidget::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }");
    List->setHeaderLabels({"Date ", "Event", "Parameters"});
    List->setColumnWidth(0, 120);
    List->setColumnWidth(1, 150);
    List->header()->setStretchLastSection(true);
    column->addWidget(List, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 6, 8, 6);
    BtnClose = new QPushButton("&Close", this);
    bottom->addStretch(1);
    bottom->addWidget(BtnClose);
    bottom->addStretch(1);
    column->addLayout(bottom);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

// Only stores the file and the period; nothing is read until the dialog is shown, so this call
// must come before the show.
void TSysEventForm::SetSysEventInfo(const TSurveySelection& selection, const TMeasureFileInfo& info)
{
    PanelTop->ShowSurvey(selection);
    LabelIni->clear();
    LabelEnd->clear();
    info_ = info;
    start_ = selection.Start;
    stop_ = selection.Stop;
}

void TSysEventForm::FormShow()
{
    BtnClose->setFocus();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Cleared first so that a second showing lists the period once, not twice.
    List->clear();
    const TSystemEventList events = ReadSystemEvents(info_, start_, stop_);
    QList<QTreeWidgetItem*> items;
    for (const TSystemEventRow& row : events.Rows)
        items.append(new QTreeWidgetItem(QStringList{Q(row.Date), Q(row.Event), Q(row.Parameters)}));
    List->addTopLevelItems(items);
    // The columns' widths are the least they take; a date or name wider in this font widens its column.
    for (int col : {0, 1}) {
        // resizeColumnToContents may also narrow a column; keeping the larger width means a 120
        // pixel date column whose contents need 140 becomes 140, while one needing 90 stays at
        // 120.
        const int least = List->columnWidth(col);
        List->resizeColumnToContents(col);
        List->setColumnWidth(col, std::max(least, List->columnWidth(col)));
    }
    // RecordsRead counts every record read up to the limit, system events or not, so this count
    // can exceed the rows listed.
    LabelRec->setText(QString("Filtered records: %1").arg(events.RecordsRead));
    QApplication::restoreOverrideCursor();
}

void TSysEventForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dialog is centred and its list read again on every showing, after the base class has
    // handled the event.
    CentreOnScreen(this);
    FormShow();
}
