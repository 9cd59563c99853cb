// The run's printer setup (printer_setup.h) on Qt's printers: every printer the program opens,
// for a dialog or for printing, starts from it, and a dialog's choice is kept in it.
#pragma once

#include <string>

class QPrinter;

// The printer named (else the setup's printer, else the default one; a PDF printer keeps no
// name) with the setup's paper on it.
void ApplyPrinterSetup(QPrinter& printer, const std::string& printerName = "");
// Keeps the printer's name (a real printer's) and its paper as the run's printer setup.
void KeepPrinterSetup(const QPrinter& printer);
