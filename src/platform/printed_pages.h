// The one road of printed pages: every print of the program (a window on one page, a sheet, the
// setup, the curve chart) reaches the printer here. The printer is set up from the print choice
// the message seam returned on the run's printer setup (its paper), the document is laid out on
// its pages and painted page by page, and a printer that will not start is told in the same words
// for every window.
#pragma once

#include "platform/messages.h"

#include <functional>
#include <string>
#include <string_view>

class QPainter;
class QPrinter;

inline constexpr std::string_view kPrinterFailedMessage = "Unable to print: the printer cannot be opened.";

// A document laid out on the printer's pages: how many, and the painting of each (from 0) by a
// painter on the printer.
struct TPrintedPages {
    int Count = 0;
    std::function<void(QPainter& painter, int page)> Paint;
};
// The printer's page and how the document lies on it: `layOut` may set the page up first
// (margins, full page) and says why when there is nothing to print.
using TPageLayOut = std::function<TPrintedPages(QPrinter& printer)>;

// Prints the document named `documentName` on the printer of `choice` (a PDF file when one is
// named). False when it printed nothing: no page, or a printer that would not start
// (kPrinterFailedMessage).
bool PrintPages(const PrintChoice& choice, const std::string& documentName, const TPageLayOut& layOut);
// The same after the print dialog; nothing on Cancel.
bool AskAndPrintPages(const std::string& documentName, const TPageLayOut& layOut);
