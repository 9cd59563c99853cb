// The setup editor's print: the title asked, the record brought up to date, the template (the
// program folder's, else the program's own) filled and printed as the document "Setup".
#include "setup/setup_form.h"

#include "dialogs/prn_title_dlg.h"
#include "dialogs/radio_group.h"
#include "platform/file_io.h"
#include "platform/messages.h"
#include "platform/prog_dirs.h"
#include "setup/setup_print.h"
#include "setup/setup_print_document.h"

#include <QTextDocument>

namespace {
// The template of the program folder, which may replace the program's own; the program's own
// when the folder holds none. Nothing, after saying so, when the folder's cannot be read.
std::optional<std::vector<std::string>> SetupTemplateLines()
{
    const std::optional<std::string> path = FindFileNoCase(ProgDir(), kSetupTemplateName);
    if (!path) return BuiltInSetupTemplateLines();
    std::optional<std::vector<std::string>> lines = ReadTemplateLines(*path);
    if (!lines) ShowError("Unable to read the print template " + *path + ".");
    return lines;
}
}  // namespace

void TSetupForm::PrintSetup()
{
    TPrnTitleDlg& titleDialog = Context().Services().PrintTitleDialog();
    if (titleDialog.exec() != QDialog::Accepted) return;
    const std::string title = titleDialog.Title().toStdString();
    const std::optional<PrintChoice> choice = AskPrint();
    if (!choice) return;
    // The recorder interval's message does not stop a print; a value that does not convert does,
    // since it would print as 0.
    if (ControlsToSetup() == TControlsResult::FieldRefused) return;
    const std::optional<std::vector<std::string>> lines = SetupTemplateLines();
    if (!lines) return;
    std::string error;
    const std::optional<std::vector<std::string>> filled =
        FillSetupTemplate(*lines, setup_, {path_, title, GroupVSamples->ItemIndex()}, &error);
    if (!filled) {
        ShowError(error);
        return;
    }
    BuildSetupDocument(*PrnMemo, *filled);
    PrintSetupDocument(*PrnMemo, *choice, "Setup");
}
