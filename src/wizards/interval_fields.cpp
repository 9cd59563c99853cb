// Interval fields.
#include "wizards/interval_fields.h"

#include "dialogs/br_date_form.h"
#include "platform/messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
// Read-only, so the text changes only through the date picker and the spin buttons, and Start and
// Stop parse only text those put there.
QLineEdit* ReadOnlyField(QWidget* parent, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setFixedWidth(width);
    return edit;
}
}  // namespace

TIntervalFields::TIntervalFields(TBrDateForm& datePicker, QWidget* parent) : QWidget(parent), datePicker_(datePicker)
{
    EditIniDate = ReadOnlyField(this, 90);
    EditEndDate = ReadOnlyField(this, 90);
    rcEdit1TimeStart = ReadOnlyField(this, 50);
    rcEdit1TimeStop = ReadOnlyField(this, 50);
    BtnIni = new QToolButton(this);
    BtnEnd = new QToolButton(this);
    BtnIni->setText("...");
    BtnEnd->setText("...");
    BtnIni->setToolTip("Set start date");
    BtnEnd->setToolTip("Set stop date");
    BtnOreStart = new TSpinButton(this);
    BtnMinStart = new TSpinButton(this);
    BtnOreStop = new TSpinButton(this);
    BtnMinStop = new TSpinButton(this);
    BtnOreStart->setToolTip("Hours");
    BtnOreStop->setToolTip("Hours");
    BtnMinStart->setToolTip("Minutes");
    BtnMinStop->setToolTip("Minutes");

    // Rows 0 and 2 hold captions spanning a date field with its button and a time field with its
    // two spin buttons; rows 1 and 3 hold the start and stop controls.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel("Start Date", this), 0, 0, 1, 2);
    grid->addWidget(new QLabel("Start Time", this), 0, 2, 1, 3);
    grid->addWidget(EditIniDate, 1, 0);
    grid->addWidget(BtnIni, 1, 1);
    grid->addWidget(rcEdit1TimeStart, 1, 2);
    grid->addWidget(BtnOreStart, 1, 3);
    grid->addWidget(BtnMinStart, 1, 4);
    grid->addWidget(new QLabel("Stop Date", this), 2, 0, 1, 2);
    grid->addWidget(new QLabel("Stop Time", this), 2, 2, 1, 3);
    grid->addWidget(EditEndDate, 3, 0);
    grid->addWidget(BtnEnd, 3, 1);
    grid->addWidget(rcEdit1TimeStop, 3, 2);
    grid->addWidget(BtnOreStop, 3, 3);
    grid->addWidget(BtnMinStop, 3, 4);
    // The empty stretching column to the right keeps the fields packed at their fixed widths on
    // the left.
    grid->setColumnStretch(5, 1);

    connect(BtnIni, &QToolButton::clicked, this, &TIntervalFields::BtnIniClick);
    connect(BtnEnd, &QToolButton::clicked, this, &TIntervalFields::BtnEndClick);
    // Each spin button is tied to one time field and one part of it, Up stepping forward and Down
    // back; the lambdas capture the field and part by value.
    auto wire = [this](TSpinButton* spin, QLineEdit* field, TimeField part) {
        connect(spin, &TSpinButton::Up, this, [=, this] { StepTime(field, part, true); });
        connect(spin, &TSpinButton::Down, this, [=, this] { StepTime(field, part, false); });
    };
    wire(BtnOreStart, rcEdit1TimeStart, TimeField::Hour);
    wire(BtnMinStart, rcEdit1TimeStart, TimeField::Minute);
    wire(BtnOreStop, rcEdit1TimeStop, TimeField::Hour);
    wire(BtnMinStop, rcEdit1TimeStop, TimeField::Minute);
}

void TIntervalFields::ShowInterval(const std::optional<TInterval>& interval)
{
    // No interval clears all four fields, which later makes Start and Stop parse empty text.
    if (!interval) {
        for (QLineEdit* e : {EditIniDate, EditEndDate, rcEdit1TimeStart, rcEdit1TimeStop}) e->clear();
        return;
    }
    IntervalTexts texts = IntervalFieldTexts(*interval);
    EditIniDate->setText(QString::fromStdString(texts.startDate));
    EditEndDate->setText(QString::fromStdString(texts.stopDate));
    rcEdit1TimeStart->setText(QString::fromStdString(texts.startTime));
    rcEdit1TimeStop->setText(QString::fromStdString(texts.stopTime));
}

std::optional<TDateTime> TIntervalFields::Start() const
{
    return IntervalStart(EditIniDate->text().toStdString(), rcEdit1TimeStart->text().toStdString());
}

std::optional<TDateTime> TIntervalFields::Stop() const
{
    return IntervalStop(EditEndDate->text().toStdString(), rcEdit1TimeStop->text().toStdString());
}

// Reports a field that does not parse before checking the order; a stop equal to the start is
// accepted, and only a stop before the start is rejected, each with an error message and no
// interval.
std::optional<TInterval> TIntervalFields::CheckedInterval() const
{
    auto start = Start();
    auto stop = Stop();
    if (!start || !stop) {
        ShowMessage("Invalid date or time.", MsgType::Error);
        return std::nullopt;
    }
    if (*stop < *start) {
        ShowMessage(kStopBeforeStartMessage, MsgType::Error);
        return std::nullopt;
    }
    return TInterval{*start, *stop};
}

void TIntervalFields::BtnIniClick()
{
    // The shared date picker writes its chosen date into the start date field directly.
    datePicker_.PickDateInto(EditIniDate);
}

void TIntervalFields::BtnEndClick()
{
    datePicker_.PickDateInto(EditEndDate);
}

void TIntervalFields::StepTime(QLineEdit* field, TimeField part, bool up)
{
    // The field's whole text is replaced by the stepped text, so StepTimeText decides how an hour
    // or minute wraps and what an unparsable text becomes.
    field->setText(QString::fromStdString(StepTimeText(field->text().toStdString(), part, up)));
}
