// The export road's windows.
#include "export/export_windows.h"

#include "app/window_registry.h"
#include "dialogs/job_window.h"
#include "export/exporter.h"
#include "export/sel_export_dlg.h"
#include "platform/prog_dirs.h"

void RegisterExportWindows(TWindowRegistry& registry)
{
    // Both entries are plain functions; only the wizard's reports an outcome.
    registry.RoadWindows().ExportWizard = RunExportWizard;
    registry.RoadWindows().Exporter = RunExporter;
}

bool RunExportWizard(QWidget* parent, TSharedWindows& windows)
{
    TSelExportDlg wizard(windows, parent);
    return wizard.exec() == QDialog::Accepted;
}

void RunExporter(QWidget* parent)
{
    // When the hand-over file cannot be read the exporter starts Failed, and its first Step ends
    // with the missing-choices message.
    TExporter exporter(SurveySelection(), DataDir() + std::string(kExportParamsFileName));
    TJobDlg window(parent, "Exporting", exporter);
    window.exec();
}
