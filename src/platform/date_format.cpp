// Date-format holder and the four-digit-year widening.
#include "platform/date_format.h"

#include "platform/date_time.h"

#include <cctype>
#include <optional>

DateFormats& RunDateFormats()
{
    // A function-local static built on first call with the DateFormats defaults; every caller gets
    // the same object, so a change made through the reference is seen by all.
    static DateFormats formats;
    return formats;
}

std::string WidenDateFormat(const std::string& format)
{
    // Only the pattern's fields count: a quoted "yy" is text.
    std::optional<std::size_t> twoDigitYear;
    DatePatternReader reader(format);
    DatePatternPiece piece;
    while (reader.Next(piece)) {
        if (piece.field != 'y') continue;
        if (piece.width == 4) return format;
        // Only the first two-digit year is noted, and a four-digit year found later still returns
        // the format as it is; for "dd/MM/yy" the piece starts at 6 and inserting "yy" there gives
        // "dd/MM/yyyy".
        if (!twoDigitYear) twoDigitYear = piece.at;
    }
    if (!twoDigitYear) return format;
    std::string wide = format;
    wide.insert(*twoDigitYear, "yy");
    return wide;
}

bool IsNumericDateFormat(const std::string& format)
{
    std::string fields;  // the pattern without its quoted text, each quoted text a blank
    DatePatternReader reader(format);
    DatePatternPiece piece;
    while (reader.Next(piece)) {
        if (piece.field != 0) fields.append(piece.width, piece.field);
        else if (piece.quoted) fields += ' ';
        else fields += piece.text;
    }
    // The reader splits a run of three M or d into pieces of width 2 and 1, which the rebuilt
    // string joins back, so "MMM" is found again here.
    if (fields.find("MMM") != std::string::npos || fields.find("ddd") != std::string::npos) return false;
    // Any other unquoted letter, a time field or plain text, rules the format out.
    for (char c : fields)
        if (std::isalpha(static_cast<unsigned char>(c)) && c != 'd' && c != 'M' && c != 'y') return false;
    return fields.find('d') != std::string::npos && fields.find('M') != std::string::npos &&
           fields.find('y') != std::string::npos;
}
