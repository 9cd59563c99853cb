// The run's printer setup: the printer and the paper (size, orientation, margins) that File >
// Printer Setup or the print dialog chose last. It holds for every later print of the run; the
// printed pages apply it to each printer they open (qt_printer_setup.h).
#pragma once

#include <optional>
#include <string>

struct TPageMargins {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// A paper as the page-setup dialog sets it, in millimetres.
struct TPaperSetup {
    double Width = 0, Height = 0;  // the sheet upright
    bool Landscape = false;
    std::optional<TPageMargins> Margins{};  // nothing: the printer's own
};

struct TPrinterSetup {
    std::string PrinterName{};          // "": the default printer
    std::optional<TPaperSetup> Paper{}; // nothing: the printer's own paper
};

TPrinterSetup& RunPrinterSetup();
