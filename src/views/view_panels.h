// The measurement views' panels: their font and lines, the legend panel, and the survey
// information panel that heads the trend views, the waveform view (both through the printed
// frame), the events list and the system events window.
#pragma once

#include "survey/records.h"

#include <QFrame>
#include <initializer_list>

class QFont;
class QGridLayout;
class QLabel;
class QWidget;

// The views' panel font: Arial, `pixels` pixels high.
QFont ArialPixels(int pixels);
// A label of a view panel's grid, with its caption; in a narrow view it is cut with an ellipsis,
// its whole line as tooltip, rather than widening the view beyond its window.
QLabel* AddPanelLabel(QWidget* parent, QGridLayout* grid, const char* caption, int row, int column);

// A view's legend panel: raised, `width` wide, in the panel font (Arial 11 px).
QFrame* NewLegendPanel(QWidget* parent, int width);

// A line of a panel: where the window keeps the label, and its caption.
struct TPanelLine {
    QLabel** Label;
    const char* Caption;
};

// The survey information panel: raised, in the panel font, the period's lines in one column (the
// window's own, one a row) and the survey's description, site and operator in the other, which
// takes the spare width. Its height is its lines', so a small window never draws them over each
// other.
class TSurveyPanel : public QFrame {
    Q_OBJECT
public:
    enum class TOrder { PeriodFirst, SurveyFirst };
    TSurveyPanel(QWidget* parent, std::initializer_list<TPanelLine> periodLines, TOrder order = TOrder::PeriodFirst);

    // "Description: ", "Site: " and "Operator: " with the selection's texts.
    void ShowSurvey(const TSurveySelection& selection);

    QLabel *LabelDescr, *LabelSite, *LabelOperator;
    // The panel's grid, for a window's own additions beside the two columns.
    QGridLayout* Grid;
};
