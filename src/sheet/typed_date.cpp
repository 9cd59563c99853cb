// Date-time texts of the program's own form read as serials, and their number formats.
#include "sheet/typed_date.h"

#include "platform/date_time.h"
#include "sheet/number_format.h"

#include <algorithm>

namespace {
// The time each form adds to the date, Qt-style and as a number format.
constexpr const char* kTimePatterns[TypedDateForms::kFormCount] = {"", " hh:mm", " hh:mm:ss", " hh:mm:ss"};
constexpr const char* kTimeFormats[TypedDateForms::kFormCount] = {"", " hh:mm", " hh:mm:ss", " hh:mm:ss.00"};
constexpr int kHundredthsForm = 3;
// How each form's text ends, 9 standing for a digit.
constexpr std::string_view kTimeShapes[TypedDateForms::kFormCount] = {"", " 99:99", " 99:99:99", " 99:99:99.99"};

bool EndsLike(std::string_view text, std::string_view shape)
{
    if (text.size() < shape.size()) return false;
    const std::string_view end = text.substr(text.size() - shape.size());
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == '9' ? end[i] < '0' || end[i] > '9' : end[i] != shape[i]) return false;
    return true;
}

// Spreadsheets count 1900 as a leap year: their day numbers agree with ours from 1 March 1900.
// Number formats show dates up to 31/12/9999.
constexpr double kFirstSharedDay = 61;
constexpr double kLastDay = 2958465;

// Literal text between the fields of a date: separators as they stand, anything else quoted
// (blanks around it stay outside the quotes), a double quote escaped.
void AppendLiteral(std::string& format, std::string_view text)
{
    if (text.find_first_not_of(" -/.:") == std::string_view::npos) {
        format += text;
        return;
    }
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    format += text.substr(0, first);
    format += '"';
    for (char c : text.substr(first, last - first + 1)) {
        if (c == '"') format += "\"\\\"\"";
        else format += c;
    }
    format += '"';
    format += text.substr(last + 1);
}

// The text the program writes for `t` in a form: the form's pattern, then for hundredths a point
// and two digits, as the number format shows them (an event's ".25" is read back as a quarter of
// a second, which is what the text says).
std::string ProgramText(double t, const std::string& pattern, int form)
{
    std::string text = FormatDateTimePattern(t, pattern);
    if (form == kHundredthsForm) {
        const int hundredths = DecodeDateTime(t).millisecond / 10;
        text += '.';
        text += static_cast<char>('0' + hundredths / 10);
        text += static_cast<char>('0' + hundredths % 10);
    }
    return text;
}

// Date-times that try a form's number format: one- and two-digit fields, both centuries a
// two-digit year reads, midnight and the last hundredth of a day.
const DateTimeParts kSamples[] = {
    {2024, 3, 5, 9, 7, 3, 40},
    {1999, 12, 31, 23, 59, 59, 990},
    {1950, 11, 20, 0, 0, 0, 0},
    {2049, 10, 28, 12, 30, 45, 500},
};

// A sample as far as a form shows it.
double SampleIn(DateTimeParts parts, int form)
{
    if (form < kHundredthsForm) parts.millisecond = 0;
    if (form < 2) parts.second = 0;
    if (form < 1) parts.hour = parts.minute = 0;
    return *EncodeDateTime(parts);
}
}  // namespace

std::optional<std::string> DateNumberFormat(std::string_view datePattern)
{
    std::string format;
    std::string literal;  // the literal text since the last field
    DatePatternReader reader(datePattern);
    DatePatternPiece piece;
    while (reader.Next(piece)) {
        if (piece.field == 0) {
            literal += piece.text;
            continue;
        }
        if (piece.field != 'd' && piece.field != 'M' && piece.field != 'y') return std::nullopt;
        AppendLiteral(format, literal);
        literal.clear();
        format.append(piece.width, piece.field == 'M' ? 'm' : piece.field);
    }
    AppendLiteral(format, literal);
    return format;
}

TypedDateForms::TypedDateForms(std::string dateFormat) : dateFormat_(std::move(dateFormat))
{
    const std::optional<std::string> date = DateNumberFormat(dateFormat_);
    if (!date) return;
    // How long a date's text can be: the literal text, and each field's digits.
    std::size_t shortest = 0, longest = 0;
    DatePatternReader reader(dateFormat_);
    DatePatternPiece piece;
    while (reader.Next(piece)) {
        shortest += piece.field == 0 ? piece.text.size() : piece.width == 1 ? 1 : piece.width;
        longest += piece.field == 0 ? piece.text.size() : piece.width == 1 ? 2 : piece.width;
    }
    for (int form = 0; form < kFormCount; ++form) {
        const auto f = static_cast<std::size_t>(form);
        lengths_[f] = {shortest + kTimeShapes[f].size(), longest + kTimeShapes[f].size()};
        patterns_[f] = dateFormat_ + kTimePatterns[f];
        const std::string format = *date + kTimeFormats[f];
        const bool shown = std::all_of(std::begin(kSamples), std::end(kSamples), [&](const DateTimeParts& parts) {
            const double t = SampleIn(parts, form);
            return FormatCellNumber(t, format) == ProgramText(t, patterns_[f], form);
        });
        if (shown) numberFormats_[f] = format;
    }
}

std::optional<TypedDate> TypedDateForms::Read(std::string_view text) const
{
    for (int form = kFormCount - 1; form >= 0; --form) {
        const auto f = static_cast<std::size_t>(form);
        if (numberFormats_[f].empty() || text.size() < lengths_[f].first || text.size() > lengths_[f].second ||
            !EndsLike(text, kTimeShapes[f]))
            continue;
        const bool hundredths = form == kHundredthsForm;
        std::optional<DateTimeParts> parts = ReadWrittenDateTime(hundredths ? text.substr(0, text.size() - 3) : text, patterns_[f]);
        if (!parts) continue;
        if (hundredths) parts->millisecond = ((text[text.size() - 2] - '0') * 10 + (text.back() - '0')) * 10;
        const std::optional<double> t = EncodeDateTime(*parts);
        if (!t || *t < kFirstSharedDay || *t > kLastDay) return std::nullopt;
        return TypedDate{*t, form};
    }
    return std::nullopt;
}

bool TypedDateForms::Offers(const std::string& numberFormat) const
{
    return !numberFormat.empty() && std::find(numberFormats_.begin(), numberFormats_.end(), numberFormat) != numberFormats_.end();
}
