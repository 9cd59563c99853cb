// TPrintedFrame: the panels a measurement view prints with, and its Print and Copy to Clipboard.
// The header above the graph, the survey panel, holds the view's three period lines on the left
// and the survey's description, site and operator on the right; the information panel (survey,
// measure, the printing date, the product line) shows only on the printed page and in the copied
// picture.
// A view builds one, places the two panels in its layout and calls Print and CopiedPicture;
// the trend views and the waveform view compose it.
#pragma once

#include "platform/window_print.h"
#include "survey/records.h"
#include "survey/trace_records.h"
#include "views/print_lines.h"
#include "views/view_panels.h"

#include <QImage>
#include <QSize>
#include <functional>
#include <string>
#include <vector>

class QHBoxLayout;
class QLabel;
class QWidget;
class TPrnForm;

inline constexpr int kLeastGraphHeight = 120;

class TPrintedFrame {
public:
    // The two panels as children of `window`, the information panel hidden.
    TPrintedFrame(QWidget& window, const std::string& measureLabel);

    // Header: the survey panel with "Start date: ", "Stop date: ", "Records: " for the view to
    // complete, and the survey.
    TSurveyPanel* PanelTop;
    QLabel *LabelIni, *LabelEnd, *LabelNRec, *LabelDescr, *LabelSite, *LabelOperator;
    // Information panel.
    QFrame* PanelInfo;
    QLabel *LabelInfo, *LabelMeas, *LabelPrint, *LabelTarn;

    // The view's own additions to the printed look: panels shown only on the page and in the
    // copied picture besides the information panel (the waveform view's trigger labels), and
    // panels painted white on the page besides the header (the legend).
    std::vector<QWidget*> PageOnlyPanels;
    std::vector<QWidget*> WhiteOnPage;
    // Shown widgets that give way on the page and in the copy (the waveform view's trigger
    // grid, which its labels replace there).
    std::vector<QWidget*> ScreenOnlyPanels;
    // The client size the window is printed at.
    QSize PrintingSize{620, 400};
    // The information panel's date line on the page, for the moment of printing.
    std::string (*PrintLine)(TDateTime now) = ShortDatePrintLine;

    // Lays the window out: the header above a row, returned, for the view's graph and legend,
    // at least kLeastGraphHeight high.
    QHBoxLayout* PlaceHeader();

    // The survey's description, site, operator and name; the three header lines become lines 0
    // to 2 of `info`.
    void ShowSurvey(const TSurveySelection& selection, TInfoPrintVal& info);

    // The window as Copy to Clipboard takes it: the information panel shown without a printing
    // date, the header's bevel lowered.
    QImage CopiedPicture();
    // Print: the print dialog, then the window at its printing size with the printing notice
    // (the view's context hands it) up, "Printed on: " and the date in the information panel,
    // the panels as printed, drawn on one page; viewAsPrinted(true) and (false) switch the view's
    // own parts (its graph's colour), and `pictures` are the widgets the page shows as pictures.
    void Print(TPrnForm& notice, const std::function<void(bool printed)>& viewAsPrinted,
               const std::vector<TPagePicture>& pictures);

private:
    void ShowAsPrinted(bool printed);

    QWidget& window_;
};
