// The events list's filter dialog.
#include "views/traces_alarm_dlg.h"

#include "dialogs/field_exit.h"
#include "platform/messages.h"
#include "survey/number_text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// A framed column of boxes.
template <std::size_t N>
QGroupBox* BoxGroup(const QString& title, const std::array<const char*, N>& captions, std::array<QCheckBox*, N>& boxes,
                    QWidget* parent)
{
    // The boxes are children of the group box, so they are deleted with it. The trailing stretch
    // keeps them packed at the top when a neighbouring column is taller.
    auto* group = new QGroupBox(title, parent);
    auto* column = new QVBoxLayout(group);
    for (std::size_t k = 0; k < N; ++k) {
        boxes[k] = new QCheckBox(captions[k], group);
        column->addWidget(boxes[k]);
    }
    column->addStretch(1);
    return group;
}

// A limit's group: its edit with the caption, and the two comparisons.
QGroupBox* LimitGroup(const QString& title, const QString& caption, const QString& greater, QLineEdit*& edit,
                      QRadioButton*& less, QRadioButton*& more, QWidget* parent)
{
    // Row 0 holds the caption and the edit; each radio below spans both columns. Both radios share
    // the group as parent, so Qt makes them mutually exclusive.
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(caption, group), 0, 0);
    edit = new QLineEdit(group);
    // At most eight characters can be typed, which keeps the number within the fixed 80-pixel
    // edit.
    edit->setMaxLength(8);
    edit->setFixedWidth(80);
    grid->addWidget(edit, 0, 1);
    less = new QRadioButton("Less than (<)", group);
    more = new QRadioButton(greater, group);
    grid->addWidget(less, 1, 0, 1, 2);
    grid->addWidget(more, 2, 0, 1, 2);
    return group;
}
}  // namespace

// Three columns side by side: the measure classes; the phases above the event types; the two limit
// groups. A stretch under the limits keeps them at the top. The OK and Cancel row goes below the
// columns, and the constructor ends by showing the default filter_, so every box, edit and radio
// starts in a set state.
TTracesAlarmDlg::TTracesAlarmDlg(QWidget* parent) : FixedDialog(parent, "Events Settings")
{
    auto* groups = new QHBoxLayout;
    // Each caption list has exactly N entries, matching the box array it fills. Qt shows "&&" as a
    // single "&", since a lone "&" would mark a shortcut letter.
    groups->addWidget(BoxGroup<kEventClassCount>("Measure",
                                                 {"Voltage", "Frequency", "Unbalance", "Voltage Harmonics", "Flicker",
                                                  "Powers && Currents", "Current Harmonics", "Digital Inputs"},
                                                 CBoxClasses, this));
    auto* middle = new QVBoxLayout;
    middle->addWidget(BoxGroup<kEventFilterPhases>("Phase", {"L1", "L2", "L3"}, CBoxPhases, this));
    middle->addWidget(BoxGroup<kTypeBoxCount>("Event Type", {"Over", "Under", "Fast Variation", "Transients", "Interruption"},
                                              CBoxTypes, this));
    groups->addLayout(middle);
    auto* limits = new QVBoxLayout;
    limits->addWidget(LimitGroup("Duration Filter", "Duration (s.)", "Greater than (>)", EditDuration, RadioDurationLess,
                                 RadioDurationGreater, this));
    limits->addWidget(
        LimitGroup("Value Filter", "Value", "Greater than (>=)", EditValue, RadioValueLess, RadioValueGreater, this));
    limits->addStretch(1);
    groups->addLayout(limits);
    MainLayout()->addLayout(groups);

    // The two button pointers are kept so that tests can click them.
    const OkCancelButtons buttons = AddOkCancelButtons(this, MainLayout());
    BtnOk = buttons.ok;
    BtnCancel = buttons.cancel;
    // Drops every connection from OK to this dialog made so far. A click on OK then reaches the
    // dialog only through BtnOkClick, which refuses bad input before it accepts.
    BtnOk->disconnect(this);
    connect(BtnOk, &QPushButton::clicked, this, &TTracesAlarmDlg::BtnOkClick);
    // Enter presses OK, which checks both limits itself.
    for (QLineEdit* edit : {EditDuration, EditValue}) CheckOnLeavingField(edit, this, [this, edit] { EditExit(edit); });
    // filter_ is still default-constructed here, so the dialog opens on the default filter until a
    // caller sets another one.
    SetEventFilter(filter_);
}

// Stores the filter before showing it. A later Cancel then leaves EventFilter() returning exactly
// this filter. Any mode other than 0 checks the "greater" radio, the same 0/1 coding that
// BtnOkClick writes back.
void TTracesAlarmDlg::SetEventFilter(const TEventFilter& filter)
{
    filter_ = filter;
    const TEventFilterBoxes boxes = FilterBoxes(filter);
    for (std::size_t k = 0; k < CBoxClasses.size(); ++k) CBoxClasses[k]->setChecked(boxes.Classes[k]);
    for (std::size_t k = 0; k < CBoxPhases.size(); ++k) CBoxPhases[k]->setChecked(boxes.Phases[k]);
    for (std::size_t k = 0; k < CBoxTypes.size(); ++k) CBoxTypes[k]->setChecked(boxes.Types[k]);
    EditDuration->setText(QString::fromStdString(FilterLimitText(filter.DurationLimit)));
    EditValue->setText(QString::fromStdString(FilterLimitText(filter.ValueLimit)));
    (filter.DurationMode == 0 ? RadioDurationLess : RadioDurationGreater)->setChecked(true);
    (filter.ValueMode == 0 ? RadioValueLess : RadioValueGreater)->setChecked(true);
}

// Only whether the text parses matters; the parsed value is thrown away. On failure the focus goes
// back to the edit and all its text is selected, so the next keystroke replaces the bad text.
bool TTracesAlarmDlg::EditExit(QLineEdit* edit)
{
    float value = 0;
    const bool ok = TryStrToSingle(edit->text().toStdString(), value);
    if (!ok) {
        edit->setFocus();
        edit->selectAll();
    }
    return ok;
}

// Every check runs before filter_ is touched. Any refusal returns early and leaves the dialog open
// with the stored filter unchanged.
void TTracesAlarmDlg::BtnOkClick()
{
    // The boxes are collected in the same order SetEventFilter filled them, so index k means the
    // same class, phase or type in both directions.
    TEventFilterBoxes boxes;
    for (std::size_t k = 0; k < CBoxClasses.size(); ++k) boxes.Classes[k] = CBoxClasses[k]->isChecked();
    for (std::size_t k = 0; k < CBoxPhases.size(); ++k) boxes.Phases[k] = CBoxPhases[k]->isChecked();
    for (std::size_t k = 0; k < CBoxTypes.size(); ++k) boxes.Types[k] = CBoxTypes[k]->isChecked();
    // If FilterBoxesValid rejects the ticked boxes, the error is shown and the dialog stays open.
    if (!FilterBoxesValid(boxes)) {
        ShowError(kInvalidFilterMessage);
        return;
    }
    // A limit that is no number keeps the dialog open on its edit, rather than becoming 0.
    float duration = 0, value = 0;
    if (!TryStrToSingle(EditDuration->text().toStdString(), duration)) return EditDuration->setFocus();
    if (!TryStrToSingle(EditValue->text().toStdString(), value)) return EditValue->setFocus();
    // Only after both limits parse are the boxes and limits written into filter_. A checked "less"
    // radio stores mode 0; otherwise 1 is stored.
    ApplyFilterBoxes(boxes, filter_);
    filter_.DurationLimit = duration;
    filter_.DurationMode = RadioDurationLess->isChecked() ? 0 : 1;
    filter_.ValueLimit = value;
    filter_.ValueMode = RadioValueLess->isChecked() ? 0 : 1;
    // Only this path ends the dialog as Accepted with a changed filter.
    accept();
}

void TTracesAlarmDlg::closeEvent(QCloseEvent* event)
{
    // The close box cancels, as Esc and Cancel do.
    event->accept();
    // reject() gives the same Rejected result as Cancel. filter_ changes only in SetEventFilter
    // and BtnOkClick, so closing this way keeps the filter as it was.
    reject();
}
