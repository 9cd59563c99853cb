// Where a print goes when no printer is installed: a PDF file the user names in a save dialog
// that starts in a folder the user may write, never in the file system's root.
#pragma once

#include "platform/messages.h"

#include <string>

// The folder of the last print into a file in this run ("" before the first).
std::string& LastPrintFolder();
// "Print to PDF file" proposing "print.pdf" in the first of these folders that exists and may be
// written: LastPrintFolder, the program's sheet folder, the home folder; else in the temporary
// folder.
FileDialogRequest PrintFileRequest();
