// Interval page of the wizards.
#include "wizards/interval_page.h"

#include "dialogs/fixed_dialog.h"
#include "wizards/interval_fields.h"
#include "wizards/interval_rules.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The survey selection wizard passes this table whole. Measure k stands for bit k-1 in every mask
// below, so each Measure must be at least 1.
const TMeasureBox kAllMeasureBoxes[kMeasureCount] = {
    {1, "Voltage"},           {2, "Frequency"}, {3, "Unbalance"},       {4, "Voltage Harmonics"},
    {5, "Flicker"},           {6, "Alarms"},    {7, "Powers && Currents"}, {8, "Voltage Samples"},
    {9, "Current Harmonics"}, {10, "Energy"},
};

namespace {
// Up to this many boxes fit in one column; more are split over two columns.
constexpr int kBoxesInOneColumn = 6;
}  // namespace

TIntervalPage::TIntervalPage(QWidget* parent, std::span<const TMeasureBox> boxes, TBrDateForm& datePicker)
    : QWidget(parent), boxes_(boxes.begin(), boxes.end())
{
    auto* types = new QGroupBox("Data Types", this);
    auto* typesGrid = new QGridLayout(types);
    const int count = static_cast<int>(boxes_.size());
    // Worked example: 10 boxes give rows = (10+1)/2 = 5, so two columns of 5. 7 boxes give rows 4,
    // so columns of 4 and 3. 6 boxes stay in one column of 6.
    const int rows = count > kBoxesInOneColumn ? (count + 1) / 2 : count;
    for (int i = 0; i < count; ++i) {
        auto* box = new QCheckBox(boxes_[static_cast<std::size_t>(i)].Caption, types);
        // Boxes fill column by column. With rows 5, box i = 7 lands in row 2, column 1.
        typesGrid->addWidget(box, i % rows, i / rows);
        connect(box, &QCheckBox::clicked, this, &TIntervalPage::CBoxClick);
        // checks_ runs parallel to boxes_, so index i in both vectors is the same measure. Box,
        // CheckedMask, OfferMeasures and StoreChoices all rely on this.
        checks_.push_back(box);
    }
    Interval = new TIntervalFields(datePicker, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BoldLabel("Select the data type and the interval:", this));
    auto* row = new QHBoxLayout;
    row->addWidget(types, 3);
    row->addWidget(Interval, 2, Qt::AlignTop);
    layout->addLayout(row);
    layout->addStretch();
}

QCheckBox* TIntervalPage::Box(int measure) const
{
    // Linear search that returns the first box for the measure.
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i].Measure == measure) return checks_[i];
    return nullptr;
}

unsigned TIntervalPage::CheckedMask() const
{
    unsigned mask = 0;
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (checks_[i]->isChecked()) mask |= 1u << (boxes_[i].Measure - 1);
    return mask;
}

void TIntervalPage::OfferMeasures(const TSurveySelection& selection, unsigned available)
{
    // The page keeps a pointer to the caller's selection and uses it on later ticks, so that
    // record must outlive the page's use of it.
    selection_ = &selection;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const bool offered = (available & (1u << (boxes_[i].Measure - 1))) != 0;
        checks_[i]->setEnabled(offered);
        // Unavailable boxes are disabled and unticked, so they never enter CheckedMask. Every
        // offered box is ticked, so the default interval spans all available measures.
        checks_[i]->setChecked(offered);
    }
    DefaultInterval();
}

void TIntervalPage::DefaultInterval()
{
    // Before OfferMeasures the fields are cleared. Afterwards the default follows the current
    // ticks and overwrites any interval the user typed.
    Interval->ShowInterval(selection_ ? ::DefaultInterval(*selection_, CheckedMask()) : std::nullopt);
}

void TIntervalPage::CBoxClick()
{
    DefaultInterval();
    // Emitted after the fields are refilled, so a listener asking AnyChecked sees the new ticks.
    emit MeasuresChanged();
}

bool TIntervalPage::StoreChoices(TSurveySelection& selection) const
{
    auto interval = Interval->CheckedInterval();
    // A refused interval writes nothing, so the record stays as it was.
    if (!interval) return false;
    const unsigned checked = CheckedMask();
    // Each box on the page writes its flag, ticked or not. Measures with no box keep their
    // Selected flag.
    for (const TMeasureBox& box : boxes_) selection.File(box.Measure).Selected = (checked & (1u << (box.Measure - 1))) != 0;
    selection.Start = interval->first;
    selection.Stop = interval->last;
    return true;
}
