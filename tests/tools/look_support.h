// What the look tools share: the folder they write into, with a program folder in it, and the
// wait that lets windows lay out and paint before they are grabbed.
#pragma once

#include "platform/file_io.h"
#include "platform/printer_setup.h"
#include "platform/prog_dirs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageSize>
#include <QStringList>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

// Runs the event loop for `ms` milliseconds.
inline void Settle(int ms)
{
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Saves the window as drawn, once it has laid out and painted, as <folder><name>.png.
inline void SaveWindowPicture(QWidget& window, const std::string& folder, const std::string& name)
{
    Settle(400);
    window.grab().save(QString::fromStdString(folder + name + ".png"));
}

// The paper named by ORV_LOOK_PAPER ("A5", "Letter", "Legal landscape", ...) as the run's printer
// setup, as File > Printer Setup would leave it; false when the name is not a paper's.
inline bool SetLookPaper()
{
    const char* named = std::getenv("ORV_LOOK_PAPER");
    if (!named || !*named) return true;
    const QStringList words = QString(named).split(' ', Qt::SkipEmptyParts);
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto paper = static_cast<QPageSize::PageSizeId>(id);
        if (words.isEmpty() || QPageSize::key(paper).compare(words[0], Qt::CaseInsensitive) != 0) continue;
        const QSizeF size = QPageSize(paper).size(QPageSize::Millimeter);
        RunPrinterSetup().Paper = TPaperSetup{.Width = size.width(), .Height = size.height(),
                                              .Landscape = words.size() > 1 && words[1].compare("landscape", Qt::CaseInsensitive) == 0};
        return true;
    }
    std::fprintf(stderr, "ORV_LOOK_PAPER: no paper is named %s\n", named);
    return false;
}

// The folder named on the command line (with a trailing "/"), created, with the program folder
// <folder>/prog/ and its data and sheet folders; nothing, after the usage line, without one.
// Prints go on the paper ORV_LOOK_PAPER names, when set.
inline std::optional<std::string> LookFolder(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return std::nullopt;
    }
    if (!SetLookPaper()) return std::nullopt;
    const std::string folder = WithTrailingSlash(argv[1]);
    CreateFolder(folder);
    SetProgDir(folder + "prog/");
    CreateFolder(ProgDir());
    CreateProgramFolders();
    return folder;
}
