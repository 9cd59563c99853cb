// The print-to-file dialog's request and the folder it remembers.
#include "platform/print_file.h"

#include "platform/file_io.h"
#include "platform/prog_dirs.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string& LastPrintFolder()
{
    static std::string folder;
    return folder;
}

namespace {
// The system's temporary folder ($TMPDIR, else /tmp), which every user may write.
std::string TemporaryFolder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return WithTrailingSlash(error || folder.empty() ? "/tmp" : folder.string());
}
}  // namespace

FileDialogRequest PrintFileRequest()
{
    const char* home = std::getenv("HOME");
    // The dialog would otherwise open in the working folder, which may be the root.
    std::string folder = TemporaryFolder();
    for (const std::string& candidate : {LastPrintFolder(), SheetDir(), std::string(home ? home : "")})
        if (FolderWritable(candidate)) {
            folder = candidate;
            break;
        }
    return {"Print to PDF file", folder, "print.pdf", "PDF Files (*.pdf)|*.pdf", "pdf", false, true};
}
