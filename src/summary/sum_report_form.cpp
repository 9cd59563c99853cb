// The survey summary report window.
#include "summary/sum_report_form.h"

#include "app/window_registry.h"
#include "sheet/sheet_grid_view.h"
#include "summary/run_summary_dlg.h"
#include "summary/sel_summary_dlg.h"
#include "summary/summary_sheet.h"

TSumReportForm::TSumReportForm(const TChildContext& context, QWidget* parent)
    : TSheetWindow(TViewKind::SummaryReport, context, QSize(680, 500), "Save Survey Summary As", parent)
{
    setWindowTitle("Survey Summary");
}

// Moves the summary in only once TakeSummaryFile gives one: on failure Summary_, the sheet and the
// title stay as they were, and false is returned.
bool TSumReportForm::LoadSummaryReport(const std::string& path)
{
    auto summary = TakeSummaryFile(path);
    if (!summary) return false;
    Summary_ = std::move(*summary);
    FillSummarySheet(Grid->Book(), Summary_);
    Grid->Refresh();
    setWindowTitle(QString::fromStdString("Survey Summary of " + Grid->Book().TableName()));
    return true;
}

void TSumReportForm::PrintSheet()
{
    SetProductPrintSettings();
    // The summary is a page wide: on narrower paper it is scaled down rather than cut into columns.
    Grid->Book().SetPrintFitWidth(true);
    PrintBookKeepingSettings();
}

// After a save, the title shows the saved path in place of the table name.
void TSumReportForm::SheetSaved(const std::string& path)
{
    setWindowTitle(QString::fromStdString("Survey Summary - " + path));
}

// A form whose report does not load is deleted here, so the caller gets null rather than an empty
// window.
TChildForm* CreateSummaryReport(const TChildContext& context, QWidget* parent)
{
    auto* form = new TSumReportForm(context, parent);
    if (form->LoadSummaryReport(SummaryFilePath())) return form;
    delete form;
    return nullptr;
}

void RegisterSummaryWindows(TWindowRegistry& registry)
{
    // The path the registry passes is ignored: every summary report window loads the file at
    // SummaryFilePath().
    registry.RegisterDocumentWindow(TViewKind::SummaryReport,
                                    [](const TChildContext& context, QWidget* parent, const std::string&) {
                                        return CreateSummaryReport(context, parent);
                                    });
    // The main window's road reaches the summary wizard and engine through these two function
    // slots.
    TRoadWindows& road = registry.RoadWindows();
    road.SummaryWizard = RunSummaryWizard;
    road.SummaryEngine = RunSummaryEngine;
}
