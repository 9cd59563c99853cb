// System short date format.
#include "platform/system_locale.h"

#include "platform/date_format.h"

#include <QLocale>
#include <cstdlib>

// A non-empty ORV_SHORT_DATE_FORMAT overrides the locale; an empty one is ignored.
std::string SystemShortDateFormat()
{
    if (const char* env = std::getenv("ORV_SHORT_DATE_FORMAT"); env && *env) return env;
    std::string format = QLocale::system().dateFormat(QLocale::ShortFormat).toStdString();
    // Non-numeric locale formats fall back to dd/MM/yyyy.
    return IsNumericDateFormat(format) ? format : "dd/MM/yyyy";
}
