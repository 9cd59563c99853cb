// A number format text read once into its sections and their pieces, for number_format.cpp and
// the two renderers (digits, date-times) it hands a section to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One piece of a section, in the order it shows.
struct FormatPiece {
    enum Kind : std::uint8_t {
        Literal,      // text shown as it stands
        Fill,         // "*c": text repeated to fill the cell
        General,      // the number as General shows it
        Text,         // "@": the cell's text
        IntegerDigit, // "0", "#", "?" left of the point
        FractionDigit,
        ExponentDigit,
        NumeratorDigit,
        DenominatorDigit,
        Point,
        Exponent,     // "E+" / "E-"
        Percent,
        Year,
        Month,
        MonthLetter,  // "mmmmm": the month's initial
        MonthName,    // "mmm" (3) and "mmmm" (4)
        Day,
        DayName,      // "ddd" (3) and "dddd" (4)
        Hour,
        Minute,
        Second,
        ElapsedHours, // "[h]": the whole count, not the part of a day
        ElapsedMinutes,
        ElapsedSeconds,
        SubSecond,    // ".0" to ".000" after a time
        AmPm,         // "AM/PM" shows AM or PM; "A/P" its letters as written
    };
    Kind kind;
    char placeholder = 0;  // digits: '0', '#' or '?'
    int width = 0;         // dates: the run's length; sub-seconds: the decimals
    std::string text;      // literals; AM/PM: the morning and afternoon texts
};

// "[>=100]": a section shown only for the numbers it holds.
struct FormatCondition {
    enum Op : std::uint8_t { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual, Always } op = Always;
    double value = 0;
    bool Holds(double v) const;
};

struct FormatSection {
    enum Kind : std::uint8_t { Literals, Digits, Fraction, DateTime, TextSection } kind = Literals;
    std::vector<FormatPiece> pieces;
    std::optional<FormatCondition> condition;  // as written
    std::optional<std::uint32_t> colour;       // 0x00BBGGRR
    // Digits and fractions.
    int integerDigits = 0, fractionDigits = 0, exponentDigits = 0;
    int denominatorDigits = 0;
    long long fixedDenominator = 0;  // "?/8"
    int percents = 0;
    int thousandsDivisions = 0;  // trailing commas: each divides by 1000
    bool grouping = false;       // "#,##0"
    bool exponentPlus = false;   // "E+" shows the sign of a positive exponent too
    // Date-times.
    int subSecondDecimals = 0;
    bool twelveHour = false;
    bool elapsed = false;
    // Fractions: the pieces from the blank after the whole part to the denominator's end.
    std::size_t jointBegin = 0, numeratorBegin = 0, fractionEnd = 0;
};

struct ParsedNumberFormat {
    std::vector<FormatSection> numberSections;  // at most three
    std::optional<FormatSection> textSection;
    // Per number section: the conditions that choose it (explicit or implied), and whether the
    // section shows a negative number without its sign (it takes no number >= 0).
    std::vector<FormatCondition> chosenWhen;
    std::vector<bool> dropsSign;
};

ParsedNumberFormat ParseNumberFormat(const std::string& format);

// A section's text as it is built: the fill character's place in it, and whether every digit
// shown is a 0 (a negative number rounded to zero shows no sign).
struct ShownText {
    std::string text;
    std::size_t fillAt = std::string::npos;
    std::string fill;
    bool allZero = true;
    bool overflow = false;  // "#NUM!": a value too large for the format, which shows no sign
    void Add(const FormatPiece& literalOrFill);
};

// Renderers of one section, for a magnitude >= 0.
void AddDigits(const FormatSection& section, double magnitude, ShownText& shown);
void AddFraction(const FormatSection& section, double magnitude, ShownText& shown);
// A date-time serial (days since 30/12/1899); a negative one only for elapsed times.
void AddDateTime(const FormatSection& section, double serial, ShownText& shown);

// Shared by the renderers.
inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
std::string GeneralText(double v);
// The digits of a value >= 0 with `decimals` (at most kMostDecimals) after the point, rounded half
// away from zero on its 15-digit decimal form.
std::string FixedText(double v, int decimals);
// The 15 significant digits of v >= 0 into `digits` (as to_chars rounds them); returns the power
// of ten of the first.
int FifteenDigits(double v, char* digits);
// Rounds digits[0..count) by digits[count], a half up; true when the carry leaves the first digit
// (then all are "0" and a "1" belongs in front).
bool RoundedUpCarries(char* digits, int count);
constexpr int kMostDecimals = 30;
