// The printer of a print choice, and the page loop every print goes through.
#include "platform/printed_pages.h"

#include "platform/qt_printer_setup.h"

#include <QPainter>
#include <QPrinter>

namespace {
void ConfigurePrinter(QPrinter& printer, const PrintChoice& choice)
{
    // A named file turns the printer into a PDF writer before the setup is applied;
    // ApplyPrinterSetup names a printer only in native format, so the file is kept.
    if (!choice.outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(choice.outputFile));
    }
    ApplyPrinterSetup(printer, choice.printerName);
    // A copy count of 0 or less is taken as 1.
    printer.setCopyCount(choice.copies > 0 ? choice.copies : 1);
}
}  // namespace

bool PrintPages(const PrintChoice& choice, const std::string& documentName, const TPageLayOut& layOut)
{
    QPrinter printer(QPrinter::HighResolution);
    ConfigurePrinter(printer, choice);
    printer.setDocName(QString::fromStdString(documentName));
    const TPrintedPages pages = layOut(printer);
    // Layout runs on the configured printer because it depends on its page; with no pages this
    // returns without a message, since layOut explains why.
    if (pages.Count <= 0) return false;
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowError(std::string(kPrinterFailedMessage));
        return false;
    }
    for (int page = 0; page < pages.Count; ++page) {
        // newPage is called between pages only.
        if (page > 0) printer.newPage();
        // save/restore gives each page the same starting painter state, so a transform left by one
        // page's Paint does not carry into the next.
        painter.save();
        pages.Paint(painter, page);
        painter.restore();
    }
    painter.end();
    return true;
}

bool AskAndPrintPages(const std::string& documentName, const TPageLayOut& layOut)
{
    const std::optional<PrintChoice> choice = AskPrint();
    return choice && PrintPages(*choice, documentName, layOut);
}
