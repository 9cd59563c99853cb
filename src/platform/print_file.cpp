// The print-to-file dialog's request and the folder it remembers.
#include "platform/print_file.h"

#include "platform/file_io.h"
#include "platform/prog_dirs.h"

#include <cstdlib>

std::string& LastPrintFolder()
{
    static std::string folder;
    return folder;
}

FileDialogRequest PrintFileRequest()
{
    const char* home = std::getenv("HOME");
    std::string folder;
    for (const std::string& candidate : {LastPrintFolder(), SheetDir(), std::string(home ? home : "")})
        if (FolderWritable(candidate)) {
            folder = candidate;
            break;
        }
    return {"Print to PDF file", folder, "print.pdf", "PDF Files (*.pdf)|*.pdf", "pdf", false, true};
}
