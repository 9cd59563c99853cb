// The run's printer setup.
#include "platform/printer_setup.h"

TPrinterSetup& RunPrinterSetup()
{
    static TPrinterSetup setup;
    return setup;
}
