// The analysis report window: loading, the template, the two parts, printing and saving.
#include "analysis/an_report_form.h"

#include "analysis/report_template.h"
#include "app/window_registry.h"
#include "platform/file_io.h"
#include "platform/messages.h"
#include "platform/prog_dirs.h"
#include "sheet/sheet_files.h"
#include "sheet/sheet_grid_view.h"

#include <QApplication>
#include <QCursor>

namespace {
constexpr std::string_view kTemplateName = "template.xls";

QString Caption(const std::string& path) { return QString::fromStdString("Analysis Report file - " + path); }

// The template of the program folder, which may replace the program's own; the program's own
// (the book the build writes beside it) when the folder has none, or after saying why the one
// there cannot be used.
TF1Book ReadReportTemplate()
{
    // The template is looked up in the program folder without regard to case; when none is there,
    // the program's own book is used and nothing is said.
    const auto path = FindFileNoCase(ProgDir(), std::string(kTemplateName));
    if (!path) return ReportTemplateBook();
    // 16u << 20 is 16,777,216 bytes, the limit handed to ReadWholeFile for the template.
    constexpr std::uint64_t kLargestTemplate = 16u << 20;
    auto bytes = ReadWholeFile(*path, kLargestTemplate);
    // A preset reason, so the warning still names one when the bytes cannot be read and
    // ReadBookBytes never runs.
    std::string error = "it cannot be read";
    int type = 0;
    std::optional<TF1Book> book;
    if (bytes) book = ReadBookBytes(*bytes, type, error);
    // Any bytes read as text; a template is a workbook.
    if (book && type != kFileTypeExcel5) {
        book.reset();
        error = "it is not an Excel 5.0 workbook";
    }
    if (book) return std::move(*book);
    // The warning comes from every call, and FillReportSheet calls this on each fill.
    ShowMessage("The report template " + *path + " cannot be used: " + error +
                    ". The report is shown on the program's own template.",
                MsgType::Warning);
    return ReportTemplateBook();
}
}  // namespace

TAnReportForm::TAnReportForm(const TChildContext& context, QWidget* parent)
    : TSheetWindow(TViewKind::AnalysisReport, context, QSize(600, 300), "Save Report File As", parent)
{
    setWindowTitle("Analysis Report");
    // Published at once, so the main window's commands follow this window even before a report is
    // loaded.
    PublishReportState();
}

bool TAnReportForm::LoadReport(const std::string& fileName)
{
    // Checked first, so a missing file gets its own message rather than the reader's fault
    // message.
    if (!FileExists(fileName)) {
        ShowError("Unable to open the file " + fileName + ".");
        return false;
    }
    // The wait cursor covers only the read and is restored before any error box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TReportRead read = ReadAnalysisReportFile(fileName);
    QApplication::restoreOverrideCursor();
    if (!read.Report) {
        ShowError(ReportReadMessage(read, fileName));
        return false;
    }
    // The window's state changes only after a sound read, so a failed load leaves FileName_ and
    // Report_ as they were.
    FileName_ = fileName;
    Report_ = std::move(*read.Report);
    setWindowTitle(Caption(fileName));
    FillReportSheet();
    return true;
}

void TAnReportForm::FillReportSheet()
{
    // The template is read before the wait cursor is set, so its warning box shows under the
    // normal cursor.
    TF1Book templateBook = ReadReportTemplate();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TF1Book& book = Grid->Book();
    book = std::move(templateBook);
    // The free function fills the grid's book and returns the parts that later toggling and the
    // command state rely on.
    Parts = ::FillReportSheet(book, Report_);
    // A fresh fill shows the summary, so the flag is reset to match.
    FailedView_ = false;
    Grid->Refresh();
    PublishReportState();
    QApplication::restoreOverrideCursor();
}

void TAnReportForm::ToggleFailedIntervals()
{
    // With every measure passed there are no failed rows, so the toggle does nothing.
    if (Parts.AllPassed) return;
    FailedView_ = !FailedView_;
    ShowReportPart(Grid->Book(), FailedView_, Parts.FirstFailedRow);
    Grid->Refresh();
    PublishReportState();
}

void TAnReportForm::PrintSheet()
{
    SetReportPrintSettings(Grid->Book());
    PrintBookKeepingSettings();
}

void TAnReportForm::SheetSaved(const std::string& path) { setWindowTitle(Caption(path)); }

void TAnReportForm::PublishReportState()
{
    TCommandState state = SheetCommandState();
    // The failed-intervals command is enabled only when some measure failed, and checked while
    // that part is shown.
    state.FailedIntervals = {!Parts.AllPassed, FailedView_};
    state.BarReport = true;
    state.ReportFile = FileName_;
    PublishCommandState(state);
}

TChildForm* OpenAnalysisReport(const TChildContext& context, QWidget* parent, const std::string& path)
{
    // When the load fails, the form is deleted before it is shown and the caller gets null.
    auto* form = new TAnReportForm(context, parent);
    if (form->LoadReport(path)) return form;
    delete form;
    return nullptr;
}

void RegisterAnalysisReportWindow(TWindowRegistry& registry)
{
    registry.RegisterDocumentWindow(TViewKind::AnalysisReport, OpenAnalysisReport);
}
