// The views' panels.
#include "views/view_panels.h"

#include "dialogs/elided_label.h"

#include <QGridLayout>
#include <QLabel>

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

void MakeRaised(QFrame* frame)
{
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setFont(ArialPixels(11));
}
}  // namespace

QFont ArialPixels(int pixels)
{
    QFont f("Arial");
    f.setPixelSize(pixels);
    return f;
}

QLabel* AddPanelLabel(QWidget* parent, QGridLayout* grid, const char* caption, int row, int column)
{
    // The caption is only the label's first text. A minimum width of 1 lets the grid squeeze the
    // label below its text's width, so a long line is cut rather than widening the panel.
    auto* label = new TFittedLabel(caption, parent);
    label->setMinimumWidth(1);
    grid->addWidget(label, row, column);
    return label;
}

QFrame* NewLegendPanel(QWidget* parent, int width)
{
    auto* panel = new QFrame(parent);
    MakeRaised(panel);
    panel->setFixedWidth(width);
    // Without this the frame would not paint its own background behind the legend's labels.
    panel->setAutoFillBackground(true);
    return panel;
}

TSurveyPanel::TSurveyPanel(QWidget* parent, std::initializer_list<TPanelLine> periodLines, TOrder order)
    : QFrame(parent)
{
    MakeRaised(this);
    // The fixed vertical policy keeps the panel at its hinted height, the sum of its lines.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Grid = new QGridLayout(this);
    Grid->setContentsMargins(8, 2, 8, 2);
    Grid->setVerticalSpacing(0);
    // The two columns swap by order: PeriodFirst puts the period's lines in column 0 and the
    // survey's in 1, and SurveyFirst gives period 1 and survey 0.
    const int period = order == TOrder::PeriodFirst ? 0 : 1, survey = 1 - period;
    int row = 0;
    // The period's lines take rows 0, 1, … in the order given, and each new label is stored
    // through its line's pointer into the window's own member.
    for (const TPanelLine& line : periodLines) *line.Label = AddPanelLabel(this, Grid, line.Caption, row++, period);
    LabelDescr = AddPanelLabel(this, Grid, "Description:", 0, survey);
    LabelSite = AddPanelLabel(this, Grid, "Site:", 1, survey);
    LabelOperator = AddPanelLabel(this, Grid, "Operator:", 2, survey);
    Grid->setColumnStretch(survey, 1);
}

void TSurveyPanel::ShowSurvey(const TSurveySelection& selection)
{
    // The whole text is replaced, caption included, so the label keeps showing its caption after
    // each call.
    LabelDescr->setText("Description: " + Q(selection.Description));
    LabelSite->setText("Site: " + Q(selection.Site));
    LabelOperator->setText("Operator: " + Q(selection.Operator));
}
