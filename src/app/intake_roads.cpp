// Intake roads of the main window.
#include "app/intake_roads.h"

#include "dialogs/drive_dlg.h"
#include "dialogs/read_dlg.h"
#include "survey/intake/drive_access.h"
#include "survey/intake/floppy_reader.h"
#include "wizards/save_read_dlg.h"

namespace {
// Shows the save wizard modally and returns the survey file it recorded, but only when the wizard
// was accepted.
std::optional<std::string> RunSaveWizard(TSaveReadDlg& dlg)
{
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.SurveyFile;
}
}  // namespace

std::optional<char> ChooseDrive(QWidget* parent)
{
    TDriveDlg dlg(parent, DriveBAvailable());
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.Drive;
}

bool ReadFloppyArchives(QWidget* parent, char drive, TDriveAccess& access, std::uint16_t& mask)
{
    TFloppyReader reader(drive, access);
    TReadDlg dlg(parent, reader);
    // The reader window opens only when ReadArchiveDisks calls the callback it is given, and it
    // shares that loop's reader; the loop fills mask.
    return ReadArchiveDisks(reader, [&] { dlg.exec(); }, mask);
}

bool ReadFloppyArchives(QWidget* parent, char drive, std::uint16_t& mask)
{
    // The access lives on the stack for this call only, and the call goes to the form that takes
    // an explicit access.
    TSystemDriveAccess access;
    return ReadFloppyArchives(parent, drive, access, mask);
}

std::optional<std::string> StoreReceivedData(QWidget* parent, TSharedWindows& windows, std::uint16_t mask)
{
    TSaveReadDlg dlg(windows, parent);
    // The wizard gets the received measures before it runs.
    dlg.ReceivedMask = mask;
    return RunSaveWizard(dlg);
}

std::optional<std::string> ImportRepositoryFile(QWidget* parent, TSharedWindows& windows, const std::string& rpyPath)
{
    TSaveReadDlg dlg(windows, parent);
    // When the import fails, the call returns before the wizard is ever shown.
    if (!dlg.ImportRepository(rpyPath)) return std::nullopt;
    return RunSaveWizard(dlg);
}
