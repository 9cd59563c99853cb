// The run's printer setup applied to and taken from Qt's printers.
#include "platform/qt_printer_setup.h"

#include "platform/printer_setup.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

void ApplyPrinterSetup(QPrinter& printer, const std::string& printerName)
{
    const TPrinterSetup& setup = RunPrinterSetup();
    const std::string& name = printerName.empty() ? setup.PrinterName : printerName;
    // Named first: a printer named afterwards would start again from its own paper.
    if (printer.outputFormat() == QPrinter::NativeFormat && !name.empty())
        printer.setPrinterName(QString::fromStdString(name));
    if (!setup.Paper) return;
    const TPaperSetup& paper = *setup.Paper;
    // A standard paper given in millimetres is known again by its size (Letter is 215.9 mm wide).
    printer.setPageSize(QPageSize(QSizeF(paper.Width, paper.Height), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    printer.setPageOrientation(paper.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (const std::optional<TPageMargins>& m = paper.Margins)
        printer.setPageMargins(QMarginsF(m->Left, m->Top, m->Right, m->Bottom), QPageLayout::Millimeter);
}

void KeepPrinterSetup(const QPrinter& printer)
{
    TPrinterSetup& setup = RunPrinterSetup();
    if (printer.outputFormat() == QPrinter::NativeFormat) setup.PrinterName = printer.printerName().toStdString();
    const QPageLayout layout = printer.pageLayout();
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    setup.Paper = TPaperSetup{size.width(), size.height(), layout.orientation() == QPageLayout::Landscape,
                              TPageMargins{margins.left(), margins.top(), margins.right(), margins.bottom()}};
}
