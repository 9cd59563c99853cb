// Display texts of numbers and texts under cell formats, checked against what Gnumeric shows, and
// typed input read as numbers.
#include "fixtures/short_date_format.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/date_time.h"
#include "platform/file_io.h"
#include "platform/scripted_messages.h"
#include "sheet/number_format.h"
#include "sheet/sheet_book.h"
#include "survey/event_texts.h"

#include <bit>
#include <charconv>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {
// What Gnumeric shows of a case: the same text, the same but for the blanks that "?" leaves in a
// fraction (Gnumeric's are one wider each), or another text for the reason given beside it.
enum class Gnumeric { Same, OtherBlanks, Differs };

struct ShownCase {
    double value;
    const char* format;
    const char* shown;
    Gnumeric gnumeric = Gnumeric::Same;
};

// The format language, case by case. A "Differs" row says why we show what we show.
const ShownCase kShownCases[] = {
    // Elapsed times count whole hours, minutes or seconds; the units below them are parts.
    {1.5, "[h]:mm:ss", "36:00:00"}, {0.125, "[mm]:ss", "180:00"}, {1.5, "[h]", "36"}, {1.5, "[hh]:mm", "36:00"},
    {1.5, "[m]", "2160"}, {1.5, "[ss]", "129600"}, {0.04, "[h]:mm", "0:57"}, {1.99999, "[h]", "47"},
    {1.99999999, "[h]:mm:ss", "48:00:00"}, {-0.5, "[h]:mm", "-12:00"}, {45352.4270833333, "[h]:mm", "1088458:15"},
    {0.00001, "[s].00", "0.86"}, {1e10, "[s]", "864000000000000"},
    // Trailing commas divide by 1000; commas between placeholders group thousands.
    {1234567, "#,##0,", "1,235"}, {2500000, "#,##0,,\"M\"", "3M"}, {2500000, "0.0,,\"M\"", "2.5M"}, {499, "#,##0,", "0"},
    {1234, "#,", "1"}, {1234567, "#,##0.00,", "1,234.57"}, {12, "00,000", "00,012"}, {1234567, "0,000", "1,234,567"},
    {1234567.891, "#,##0.00", "1,234,567.89"}, {0.000123, "0.00#,##0", "0.000123"}, {-1234.5678, "#,##0.00;[Red](#,##0.00)", "(1,234.57)"},
    // Fractions: the nearest with as many denominator digits as the format gives, or its own one.
    {0.5, "?/8", "4/8", Gnumeric::OtherBlanks}, {0.5, "# ?/?", "1/2", Gnumeric::OtherBlanks},
    {1.25, "# ?\?/??", "1  1/4 ", Gnumeric::OtherBlanks}, {2.5, "# ?/?", "2 1/2", Gnumeric::OtherBlanks},
    {-2.5, "# ?/?", "-2 1/2", Gnumeric::OtherBlanks}, {2.5, "?/?", "5/2", Gnumeric::OtherBlanks},
    {3, "# ?/?", "3    ", Gnumeric::OtherBlanks}, {0, "# ?/?", "0    ", Gnumeric::OtherBlanks},
    {0.999, "# ?/?", "1    ", Gnumeric::OtherBlanks}, {0, "?/?", "0/1", Gnumeric::OtherBlanks},
    {3.14159265, "# ?\?\?/???", "3  16/113", Gnumeric::OtherBlanks}, {3.14159265, "?/?", "22/7", Gnumeric::OtherBlanks},
    {0.5, "0 0/0", "0 1/2", Gnumeric::OtherBlanks}, {1.5, "# ?\?/100", "1 50/100", Gnumeric::OtherBlanks},
    {1.25, "?/16", "20/16", Gnumeric::OtherBlanks}, {0.3, "# ?/3", "1/3", Gnumeric::OtherBlanks},
    // Gnumeric stops at 1/7, which is farther from pi's fraction than 14/99.
    {3.14159265358979, "# ?\?/??", "3 14/99", Gnumeric::Differs},
    // Digits fill placeholders from the right; the first takes what is left over.
    {1234567, "###-####", "123-4567"}, {123, "###-####", "-123"}, {12, "000-0000", "000-0012"},
    {123456, "00 00 00", "12 34 56"}, {123456, "# ### ###", " 123 456"}, {12345.678, "0 0.0", "1234 5.7"},
    {12.345, "0.0 0", "12.3 5"}, {1234, "0.00.0", "1234.00.0"}, {1234, "0\".\"00", "12.34"}, {1, "0 \"x\" 0", "0 x 1"},
    {5, "0 ?", "0 5"}, {12, "00000", "00012"}, {-12, "00000", "-00012"},
    {0.5, "#.##", ".5"}, {5, "0.##", "5."}, {5.25, "0.##", "5.25"}, {0, "#.##", "."}, {0.5, ".00", ".50"},
    {0.5, "0.00?", "0.50 "}, {0.5, "0.0??", "0.5  "}, {0.5, "??0.0??", "  0.5  "}, {123.456, "???.???", "123.456"},
    // "#" shows no digit of a zero whole part, as it shows no leading zero.
    {0, "#", "", Gnumeric::Differs}, {0, "(###) ###-####", "() -", Gnumeric::Differs},
    // Sections: >= 0 and < 0 of two, > 0, < 0 and 0 of three; a negative section shows no sign.
    {-1.5, "0.0;(0.0)", "(1.5)"}, {0, "0.0;(0.0)", "0.0"}, {0, "0.0;(0.0);\"zero\"", "zero"},
    {-0.04, "+0.0;-0.0", "-0.0"}, {0.04, "+0.0;-0.0", "+0.0"}, {0, "+0.0;-0.0", "+0.0"}, {-0.04, "0.0", "0.0"},
    {1.5, "0.0;", "1.5"}, {-1.5, "0.0;", ""}, {-1.5, ";0.0", "1.5"}, {0, "0.0;;", ""}, {0, "0.0;-0.0;", ""},
    {-5, "0.0;0.00;0.000", "5.00"}, {-42, "General;(General)", "(42)"}, {-42, "General;General", "42"},
    // Conditions choose sections; no number at or above zero reaches one that shows no sign.
    {1.5, "[>=100]\"big\";[<0]\"neg\";0.0", "1.5"}, {150, "[>=100]\"big\";[<0]\"neg\";0.0", "big"},
    {-5, "[>=100]\"big\";[<0]\"neg\";0.0", "neg"}, {5, "[<0]\"neg\";0.0", "5.0"}, {5, "[>10]0.0", "5"},
    {5, "[>10]0.0;0.00", "5.00"}, {-5, "[>10]0.0;0.00", "-5.00"}, {-5, "[>=0]0.0;0.0", "5.0"},
    {-5, "[>10]0.0;[<-10]0.00", "-5"}, {-50, "[>10]0.0;[<-10]0.00", "50.00"}, {-5, "[>10]0.0;[<-10]0.00;\"other\"", "-other"},
    {-5, "[<=0]0.0;0.00", "-5.0"}, {-5, "[<0]0.0", "5.0"}, {-5, "[= -5]0.0;0.00", "5.0"}, {5, "[<>5]0.0;0.00", "5.00"},
    {-0.5, "[>=0]0.0;[>=-1]0.00;0.000", "0.50"}, {-5, "[>=0]0.0;[>=-1]0.00;0.000", "-5.000"},
    {-0.5, "[<=-1]0.0;[>=1]0.00", "-0.5"}, {5, "[<0]0.0;0.00;0.000", "5.000"}, {-5, "0.0;[>-10]0.00;0.000", "-5.00"},
    {1e7, "[<1000000]0.0;[<1000000000]0.0,,\"M\";0.0,,,\"G\"", "10.0M"}, {5, "[Red][>10]0.0;0.00", "5.00"},
    // Gnumeric reads no exponent in a condition and takes "[<-1e1]" for no condition.
    {-5, "[<-1e1]0.0;0.00", "-5.00", Gnumeric::Differs},
    // Colours and locales show no text; a currency shows its symbol.
    {5, "[Red]0.0", "5.0"}, {-5, "[Blue]0.0;[Red]-0.0", "-5.0"}, {5, "[Color10]0.0", "5.0"}, {5, "[$-409]0.0", "5.0"},
    {5, "[$\u20ac-407]0.0", "\u20ac5.0"}, {5, "[$USD] 0.0", "USD 5.0"},
    // Literals: quoted, escaped, room kept ("_)"), and characters that stand for themselves.
    {1.5, "0.0 \"V\"", "1.5 V"}, {1.5, "0.0\\V", "1.5V"}, {1.5, "0.0_)", "1.5 "}, {1.5, "_(0.0_)", " 1.5 "},
    {1.5, "$#,##0.00", "$1.50"}, {-5, "\"x\"0", "-x5"}, {-5, "(0)", "-(5)"}, {-5, "0\"x\"", "-5x"},
    {5, "0.0 \"km\"\"x\"", "5.0 kmx"}, {5, "\\0", "0"}, {5, "0 !", "5 !"}, {5, "0.0 a", "5.0 a"},
    {1.5, "0.0%", "150.0%"}, {0.015, "0.0%%", "150.0%%"}, {1.5, "%0.0", "%150.0"},
    {42, "\"x\"General", "x42"}, {0.5, "General\" V\"", "0.5 V"}, {5, "0.0_", "5.0 "},
    // A fill character repeats to the cell's width, which a text alone does not have.
    {1.5, "0.0*-", "1.5", Gnumeric::Differs},
    // Gnumeric takes a letter that is a date code as a fault in a number's format and shows nothing.
    {5, "0.0 m", "5.0 m", Gnumeric::Differs},
    // A number under a format whose only section is for texts shows as General.
    {42, "@", "42"}, {42, "\"x\"@", "42"}, {42, "0.0;@", "42.0"}, {-42, "0.0;@", "-42.0"}, {42, "0.0;-0.0;0;@", "42.0"},
    // Exponents: as many digits as the format gives, steps of the whole part's placeholders
    // ("##0": thousands), mantissas rounded half away from zero.
    {12345, "0.0E+0", "1.2E+4"}, {0.5, "##0.0E+0", "500.0E-3"}, {0.125, "0.0E+00", "1.3E-01"}, {2.5, "0E+00", "3E+00"},
    {3.5, "0E+00", "4E+00"}, {12345, "0.00E+00", "1.23E+04"}, {12345, "0.00E-00", "1.23E04"},
    {0.00012345, "0.00E-00", "1.23E-04"}, {12345, "##0.0E+0", "12.3E+3"}, {1234, "##0.0E+0", "1.2E+3"},
    {123456, "##0.0E+0", "123.5E+3"}, {12345, "00.0E+0", "01.2E+4"}, {12345, "#0.0E+0", "1.2E+4"},
    {12345, "###.##E+00", "12.35E+03"}, {0, "0.00E+00", "0.00E+00"}, {0, "##0.0E+0", "0.0E+0"},
    {-12345, "0.00E+00", "-1.23E+04"}, {1e100, "0.00E+00", "1.00E+100"}, {1e-100, "0.00E+000", "1.00E-100"},
    {9.99, "0.0E+00", "1.0E+01"}, {99999, "0.0E+0", "1.0E+5"}, {12345, "0.0E+0\"x\"", "1.2E+4x"},
    {12345, "0.0E+0 0", "1.2E+0 4"}, {-0.04, "0.0E+0", "-4.0E-2"}, {12345, "#,##0.0E+0", "1.2E+4"},
    // Decimals are rounded on the 15-digit form, as "0.00" shows 1.005 as 1.01; Gnumeric rounds
    // the binary fraction, which lies just below the half.
    {0.00012345, "##0.0E+0", "123.5E-6", Gnumeric::Differs},
    // Gnumeric leaves a percent after the exponent out of the scaling.
    {12345, "0.0E+0%", "1.2E+6%", Gnumeric::Differs},
    // Times are rounded to the finest unit shown (whole seconds when none is), then cut into parts.
    {0.00001, "mm:ss.0", "00:00.9"}, {0.00001, "mm:ss.00", "00:00.86"}, {0.00001, "mm:ss.000", "00:00.864"},
    {0.00001, "hh:mm:ss.00", "00:00:00.86"}, {0.0000115, "ss.00", "00.99"}, {0.00001, "s.0", "0.9"},
    {0.00001, ":ss.0", ":00.9"}, {0.00001, "hh:mm.00", "00:00.86"}, {0.4276099, "hh:mm:ss.0", "10:15:45.5"},
    {0.427604166666667, "hh:mm", "10:15"}, {0.427604166666667, "hh:mm:ss", "10:15:45"}, {0.999994, "hh:mm:ss", "23:59:59"},
    {0.999999, "hh:mm:ss", "00:00:00"}, {0.99999999, "hh:mm:ss.00", "00:00:00.00"},
    {45352.999999, "dd/mm/yyyy hh:mm:ss", "02/03/2024 00:00:00"}, {45352.999999, "dd/mm/yyyy", "02/03/2024"},
    // Day, month and year codes of every length.
    {45352, "mmmmm", "M"}, {45352, "mmmm", "March"}, {45352, "mmm", "Mar"}, {45352, "mm", "03"}, {45352, "m", "3"},
    {45352, "mmmmmm", "March"}, {45352, "ddddd", "Friday"}, {45352, "dddd", "Friday"}, {45352, "ddd", "Fri"},
    {45352, "dd", "01"}, {45352, "d", "1"}, {45352, "yyyyy", "2024"}, {45352, "yyy", "2024"}, {45352, "yy", "24"},
    {45352, "y", "24"}, {45352.4, "hhh:mm", "09:36"}, {45352.4, "sss", "00"}, {45352.4, "d h:mm", "1 9:36"},
    // "m" is the minute after an hour or before a second, literals between or not.
    {45352.4270833333, "mm ss", "15 00"}, {45352.4270833333, "m:s", "15:0"}, {45352.4270833333, "h:m", "10:15"},
    {45352.4270833333, "hh \"x\" mm", "10 x 15"}, {45352.4270833333, "mm \"x\" ss", "15 x 00"},
    {45352.4270833333, "yyyy mm", "2024 03"}, {45352.4270833333, "mm:yyyy", "03:2024"}, {45352.25, "h mmm", "6 Mar"},
    // Twelve hours: AM/PM in capitals, A/P as written.
    {45352.75, "h AM/PM", "6 PM"}, {45352.75, "h:mm am/pm", "6:00 PM"}, {45352.75, "h:mm A/P", "6:00 P"},
    {45352.75, "h:mm a/p", "6:00 p"}, {45352.25, "hh:mm AM/PM", "06:00 AM"}, {45352.0, "h AM/PM", "12 AM"},
    {45352.5, "h AM/PM", "12 PM"}, {45352.4, "h am/PM", "9 AM"}, {45352.4, "hh:mm AM/PM \"x\"", "09:36 AM x"},
    {45352.75, "[Red]hh:mm", "18:00"}, {45352.75, "hh:mm:ss \"Uhr\"", "18:00:00 Uhr"},
    {45352.4270833333, "dd/mm/yyyy\\ hh:mm", "01/03/2024 10:15"}, {45352.4270833333, "dd/mm/yyyy;@", "01/03/2024"},
    {45352.4270833333, "d-mmm-yy", "1-Mar-24"}, {45352.4, "yyyy\"\u5e74\"m\"\u6708\"d\"\u65e5\"", "2024\u5e743\u67081\u65e5"},
    // The short dates the program writes, with the times after them.
    {45352.4270833333, "dd/mm/yyyy hh:mm", "01/03/2024 10:15"}, {45352.4270833333, "d.mm.yyyy \"\u0433.\" hh:mm", "1.03.2024 \u0433. 10:15"},
    {45352.4270833333, "m/d/yyyy hh:mm:ss", "3/1/2024 10:15:00"}, {45352.4270833333, "yyyy-mm-dd hh:mm", "2024-03-01 10:15"},
    // The program's days count from 30/12/1899 without a 29 February 1900: before March 1900 a
    // date is one day earlier than in spreadsheets that keep it; there are no negative dates.
    {1, "dd/mm/yyyy", "31/12/1899", Gnumeric::Differs}, {61, "dd/mm/yyyy", "01/03/1900"},
    {-1, "dd/mm/yyyy", "#######", Gnumeric::Differs}, {-0.5, "h:mm", "#######", Gnumeric::Differs},
    {2958465, "dd/mm/yyyy", "31/12/9999"},
};

struct TextCase {
    const char* text;
    const char* format;
    const char* shown;
};

// Texts: the fourth section, or a last one with "@", shows them; without one they show as they are.
const TextCase kTextCases[] = {
    {"abc", "@", "abc"}, {"abc", ";;;", ""}, {"abc", "@\" text\"", "abc text"}, {"abc", "@@", "abcabc"},
    {"abc", "\"<\"@\">\"", "<abc>"}, {"abc", "0.0;@", "abc"}, {"abc", "[Red]@", "abc"}, {"abc", "@_)", "abc "},
    {"abc", "0.0;-0.0;0;@", "abc"}, {"abc", "0.0;-0.0;0;\"t:\"@", "t:abc"}, {"abc", "0.0;-0.0;0", "abc"},
    {"abc", "0.0", "abc"}, {"abc", "General", "abc"}, {"abc", "0;0;0;General", "abc"}, {"abc", "+0.0;-0.0", "abc"},
    {"abc", "dd/mm/yyyy;@", "abc"}, {"abc", "dd/mm/yyyy", "abc"},
};

std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// A Gnumeric workbook of one sheet holding `cells` (its XML elements) in `rows` rows.
std::string GnumericWorkbook(const std::string& cells, int rows)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gnm:Workbook xmlns:gnm=\"http://www.gnumeric.org/v10.dtd\">"
           "<gnm:SheetNameIndex><gnm:SheetName>S</gnm:SheetName></gnm:SheetNameIndex><gnm:Sheets><gnm:Sheet>"
           "<gnm:Name>S</gnm:Name><gnm:MaxCol>0</gnm:MaxCol><gnm:MaxRow>" +
           std::to_string(rows) + "</gnm:MaxRow><gnm:Cells>\n" + cells + "</gnm:Cells></gnm:Sheet></gnm:Sheets></gnm:Workbook>\n";
}

// A cell of column A; a number when `type` is 40, a text when 60.
std::string GnumericCell(int row, int type, const std::string& format, const std::string& value)
{
    return "<gnm:Cell Row=\"" + std::to_string(row) + "\" Col=\"0\" ValueType=\"" + std::to_string(type) + "\" ValueFormat=\"" +
           Escaped(format) + "\">" + Escaped(value) + "</gnm:Cell>\n";
}

bool Ssconvert(const std::string& options, const std::string& in, const std::string& out)
{
    const std::string command = "LC_ALL=C.UTF-8 ssconvert " + options + " '" + in + "' '" + out + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// What Gnumeric shows of each cell: a workbook of one column (numbers, then texts under their
// formats) converted to text with the formats kept; its minus sign (U+2212) read as "-".
std::vector<std::string> GnumericShows()
{
    TempProgDir dir;
    std::string cells;
    int row = 0;
    for (const ShownCase& c : kShownCases) {
        std::ostringstream value;
        value.precision(17);
        value << c.value;
        cells += GnumericCell(row++, 40, c.format, value.str());
    }
    for (const TextCase& c : kTextCases) cells += GnumericCell(row++, 60, c.format, c.text);
    const std::string in = dir.Write("cases.gnumeric", GnumericWorkbook(cells, row));
    const std::string out = dir / "cases.txt";
    EXPECT_TRUE(Ssconvert("--export-type=Gnumeric_stf:stf_assistant -O 'format=preserve quoting-mode=never eol=unix'", in, out));
    const auto bytes = ReadWholeFile(out);
    std::vector<std::string> lines;
    if (!bytes) return lines;
    std::istringstream text(std::string(bytes->begin(), bytes->end()));
    for (std::string line; std::getline(text, line);) {
        for (std::size_t at; (at = line.find("\u2212")) != std::string::npos;) line.replace(at, 3, "-");
        lines.push_back(line);
    }
    return lines;
}

std::string BlanksCollapsed(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}
}  // namespace

TEST(NumberFormat, ShowsNumbersAsASpreadsheetShowsThem)
{
    for (const ShownCase& c : kShownCases) EXPECT_EQ(FormatCellNumber(c.value, c.format), c.shown) << c.value << " under " << c.format;
}

// A number the format scales past what a double holds shows the error alone, whatever its sign.
TEST(NumberFormat, ANumberScaledPastAnyDoubleShowsTheErrorWithoutASign)
{
    for (const char* format : {"0.0%", "# ?/?%", "0.0E+0%"}) {
        EXPECT_EQ(FormatCellNumber(-1e307, format), "#NUM!") << format;
        EXPECT_EQ(FormatCellNumber(1e307, format), "#NUM!") << format;
    }
}

TEST(NumberFormat, ShowsTextsByTheirFormatsTextSection)
{
    for (const TextCase& c : kTextCases) EXPECT_EQ(FormatCellText(c.text, c.format), c.shown) << c.text << " under " << c.format;
}

// The tables above are what a spreadsheet shows: Gnumeric shows the same, but where a row says why not.
TEST(NumberFormat, GnumericShowsTheSameTexts)
{
    const std::vector<std::string> gnumeric = GnumericShows();
    ASSERT_EQ(gnumeric.size(), std::size(kShownCases) + std::size(kTextCases));
    std::size_t row = 0;
    for (const ShownCase& c : kShownCases) {
        const std::string& theirs = gnumeric[row++];
        if (c.gnumeric == Gnumeric::Same) EXPECT_EQ(theirs, c.shown) << c.value << " under " << c.format;
        else if (c.gnumeric == Gnumeric::OtherBlanks) EXPECT_EQ(BlanksCollapsed(theirs), BlanksCollapsed(c.shown)) << c.value << " under " << c.format;
        else EXPECT_NE(theirs, c.shown) << c.value << " under " << c.format << ": Gnumeric now agrees";
    }
    for (const TextCase& c : kTextCases) EXPECT_EQ(gnumeric[row++], c.shown) << c.text << " under " << c.format;
}

// Workbooks name the fraction formats by their built-in numbers: Gnumeric writes no format record
// for them, and a reader without them showed such cells as General.
TEST(NumberFormat, BuiltInFractionFormatsOfAWorkbookAreShown)
{
    TempProgDir dir;
    const std::string cells = GnumericCell(0, 40, "# ?/?", "0.5") + GnumericCell(1, 40, "# ?\?/??", "1.25");
    const std::string in = dir.Write("fractions.gnumeric", GnumericWorkbook(cells, 2));
    ASSERT_TRUE(Ssconvert("--export-type=Gnumeric_Excel:excel_biff7", in, dir / "fractions.xls"));
    TF1Book book;
    ScriptedMessages messages;
    ASSERT_TRUE(book.ReadFile(dir / "fractions.xls"));
    EXPECT_EQ(book.DisplayText(1, 1, 1), "1/2");
    EXPECT_EQ(book.DisplayText(1, 2, 1), "1  1/4 ");
}

// The date-times the program types from its own texts (the short date, then " hh:mm", " hh:mm:ss"
// or " hh:mm:ss" and hundredths) show exactly those texts under the formats made of the same parts.
TEST(NumberFormat, TypedDateTimesShowTheTextsTheProgramWrote)
{
    struct DateForm {
        const char* pattern;  // the program's short date format
        const char* format;   // the same as a cell format
    } forms[] = {
        {"dd/MM/yyyy", "dd/mm/yyyy"}, {"d.MM.yyyy \u0433.", "d.mm.yyyy \"\u0433.\""}, {"M/d/yyyy", "m/d/yyyy"}, {"yyyy-MM-dd", "yyyy-mm-dd"},
    };
    std::mt19937 random(3);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (const DateForm& form : forms) {
        const ShortDateFormat pinned(form.pattern);
        const std::string format = form.format;
        for (int i = 0; i < 4000; ++i) {
            const int year = 1900 + below(8100), month = 1 + below(12), day = 1 + below(DaysInMonth(year, month));
            // The last hundredth of a day, and its first, besides times anywhere in it.
            const bool edge = i % 10 == 0;
            const int hour = edge ? 23 * (i % 20 == 0) : below(24), minute = edge ? 59 * (i % 20 == 0) : below(60);
            const int second = edge ? 59 * (i % 20 == 0) : below(60), hundredths = edge ? 99 * (i % 20 == 0) : below(100);
            const double date = *EncodeDate(year, month, day);
            const double minutes = date + TimeFraction(hour, minute, 0, 0);
            EXPECT_EQ(FormatCellNumber(minutes, format + " hh:mm"), FormatShortDate(minutes) + " " + FormatDateTimePattern(minutes, "hh:mm"));
            const double seconds = date + TimeFraction(hour, minute, second, 0);
            EXPECT_EQ(FormatCellNumber(seconds, format + " hh:mm:ss"), FormatDateTime(seconds));
            // An event's text writes its record's hundredths (kept as milliseconds) as the two
            // digits after the seconds; typed, they are hundredths of a second.
            const double record = date + TimeFraction(hour, minute, second, hundredths);
            const double typed = date + TimeFraction(hour, minute, second, hundredths * 10);
            EXPECT_EQ(FormatCellNumber(typed, format + " hh:mm:ss.00"), EventDateText(record));
        }
    }
}

TEST(NumberFormat, ColoursComeFromTheSectionShown)
{
    constexpr std::uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00, kDarkGreen = 0x008000;
    struct Case {
        double value;
        const char* format;
        std::optional<std::uint32_t> colour;
    } cases[] = {
        {5, "[Red]0.0", kRed},           {-5, "[Blue]0.0;[Red]-0.0", kRed},       {5, "[Blue]0.0;[Red]-0.0", kBlue},
        {0, "[Blue]0;[Red]-0;[Green]0", kGreen}, {150, "[Red][>=100]0;[Blue]0", kRed}, {50, "[Red][>=100]0;[Blue]0", kBlue},
        {5, "[Color10]0", kDarkGreen},   {5, "[MAGENTA]0", 0xFF00FF},             {5, "[Color57]0", std::nullopt},
        {5, "0.0", std::nullopt},        {5, "General", std::nullopt},            {-5, "[Red]0;0", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CellNumberColour(c.value, c.format), c.colour) << c.value << " under " << c.format;
    EXPECT_EQ(CellTextColour("[Green]0;[Red]@"), kRed);
    EXPECT_EQ(CellTextColour("[Red]0.0"), std::nullopt);
}

// A text cell shows its format's text section and is fitted by it; the text set stays the cell's.
TEST(NumberFormat, TextCellsShowTheirFormatAndKeepTheirText)
{
    TF1Book book;
    for (int col = 1; col <= 3; ++col) book.SetCellText(1, col, "abc");
    book.SetSelection(1, 1, 1, 1);
    book.SetNumberFormat(";;;");
    book.SetSelection(1, 2, 1, 2);
    book.SetNumberFormat("@\" volts and more\"");
    EXPECT_EQ(book.DisplayText(1, 1, 1), "");
    EXPECT_EQ(book.DisplayText(1, 1, 2), "abc volts and more");
    EXPECT_EQ(book.DisplayText(1, 1, 3), "abc");
    EXPECT_EQ(book.CellText(1, 1), "abc");
    EXPECT_EQ(book.CellText(1, 2), "abc");
    book.AutoFitColumns(1, 1, 1, 3, true);
    EXPECT_LT(book.ColumnWidth(1), book.ColumnWidth(3));
    EXPECT_LT(book.ColumnWidth(3), book.ColumnWidth(2));
}

TEST(NumberFormat, FormatsNumbersAsTheFormatSays)
{
    struct Case {
        double value;
        const char* format;
        const char* shown;
    } cases[] = {
        {207.3, "General", "207.3"},     {12, "General", "12"},         {1e20, "General", "1E+20"},
        {207.3, "0.00", "207.30"},       {-0.004, "0.00", "0.00"},      {-3.25, "0.0", "-3.3"},
        {10.0, "+0.0;-0.0", "+10.0"},    {-10.5, "+0.0;-0.0", "-10.5"}, {0.25, "0%", "25%"},
        {1234567.891, "#,##0.00", "1,234,567.89"}, {0.000123, "0.00#,##0", "0.000123"}, {0.5, "#.##", ".5"}, {12345, "0.00E+00", "1.23E+04"},
        {45337.4270833333, "dd/mm/yyyy hh:mm", "15/02/2024 10:15"}, {0.75, "h:mm AM/PM", "6:00 PM"},
        {5, "\"Value \"0", "Value 5"},   {3, "[Red]0", "3"},            {0, "0;-0;\"zero\"", "zero"},
        {-0.0, "General", "0"},          {-0.0, "0.00", "0.00"},        {-0.0, "General\" V\"", "0 V"},
        {-1e-300, "General", "-1E-300"},
        // A fraction of eleven integer digits shows them, rounded; one that rounds to twelve does not.
        {12222222222.2222, "General", "12222222222"}, {-12345678901.5, "General", "-12345678902"},
        {9999999999.5, "General", "10000000000"}, {99999999999.7, "General", "1E+11"},
        // Plain fixed formats, rounded half away from zero on 15 digits, carries included.
        {1.005, "0.00", "1.01"},         {9.995, "0.00", "10.00"},      {999.5, "0", "1000"},
        {0, "0.00", "0.00"},             {-0.0, "0.0", "0.0"},          {1e-20, "0.000", "0.000"},
        {0.0005, "0.000", "0.001"},      {1e20, "0", "100000000000000000000"},
        {-1234.5678, "0.000", "-1234.568"}, {0.5, "0", "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatCellNumber(c.value, c.format), c.shown) << c.format;
}

TEST(NumberFormat, TypedInputIsANumberOnlyWhenItIsAPlainDecimal)
{
    struct Case {
        const char* text;
        bool number;
        double value;
        int decimals;
    } cases[] = {
        {"207.30", true, 207.3, 2}, {"-100.00", true, -100, 2}, {"+5", true, 5, 0}, {"12", true, 12, 0},
        {"1e3", true, 1000, -1},    {".5", true, 0.5, 1},       {"", false, 0, 0},  {" 5", false, 0, 0},
        {"5 ", false, 0, 0},        {"inf", false, 0, 0},       {"nan", false, 0, 0}, {"1,5", false, 0, 0},
        {"10/02/2024", false, 0, 0}, {"-", false, 0, 0},        {"1e", false, 0, 0}, {"0x10", false, 0, 0},
    };
    for (const Case& c : cases) {
        double v = 0;
        int d = 0;
        EXPECT_EQ(ParseTypedNumber(c.text, v, d), c.number) << c.text;
        if (c.number) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
            EXPECT_EQ(d, c.decimals) << c.text;
        }
    }
}

// Plain decimals of up to 15 digits are read without from_chars: they must read as it reads them,
// bit for bit, the half-way cases and the signed zero included.
TEST(NumberFormat, PlainDecimalsReadAsFromCharsReadsThem)
{
    std::mt19937_64 random(11);
    std::vector<std::string> texts = {"0", "-0", "-0.000", "0.1", "0.3", "1.005", "9.995", "999999999999999", "0.000000000000001",
                                      "123456789012.345", "+7.25", "00012.500"};
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 15), fraction = static_cast<int>(random() % (digits + 1));
        std::string text = random() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            if (d == digits - fraction) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double v = 0, expected = 0;
        int decimals = 0;
        ASSERT_TRUE(ParseTypedNumber(text, v, decimals)) << text;
        const std::size_t start = text[0] == '+' ? 1 : 0;
        std::from_chars(text.data() + start, text.data() + text.size(), expected);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(expected)) << text;
    }
}

TEST(NumberFormat, CalendarDatesAreTheFormatsWithADayMonthOrYear)
{
    struct Case {
        const char* format;
        bool date;
    } cases[] = {
        {"dd/mm/yyyy hh:mm", true}, {"m/d/yy", true},     {"mmm-yy", true},      {"d-mmm", true},
        {"yyyy", true},             {"dd/mm/yyyy;@", true}, {"h:mm", false},     {"hh:mm:ss", false},
        {"mm:ss", false},           {"[h]:mm:ss", false}, {"h:mm AM/PM", false}, {"General", false},
        {"0.00", false},            {"\"day\" 0", false}, {"\\d0", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ShowsCalendarDate(c.format), c.date) << c.format;
}

// Widths counted in characters: a number never shows cut; General gives up digits first.
TEST(NumberFormat, NumberTooWideForItsCellShowsShorterOrHashes)
{
    struct Case {
        double value;
        const char* format;
        double width;
        const char* shown;
    } cases[] = {
        {207.3, "General", 5, "207.3"},           {123456.789, "General", 8, "123456.8"},
        {123456.789, "General", 6, "123457"},     {123456.789, "General", 5, "1E+05"},
        {12345678, "General", 7, "1.2E+07"},      {-0.000123456, "General", 7, "-0.0001"},
        {123456.789, "General", 4, "####"},       {207.3, "0.00", 5, "#####"},
        {45337.4270833333, "dd/mm/yyyy hh:mm", 10, "##########"}, {45337.4270833333, "dd/mm/yyyy hh:mm", 16, "15/02/2024 10:15"},
        {5, "0", 0.5, ""},
        // A fill character takes the room left, where the format puts it.
        {1.5, "0.0*-", 8, "1.5-----"}, {1.5, "*-0.0", 5, "--1.5"}, {-1.5, "0.0*-", 6, "-1.5--"}, {1.5, "0.0*-", 3, "1.5"},
        {1.5, "0.0*-", 2, "##"},
    };
    auto characters = [](const std::string& text) { return static_cast<double>(text.size()); };
    for (const Case& c : cases)
        EXPECT_EQ(FitCellNumber(c.value, c.format, c.width, characters), c.shown) << c.value << " in " << c.width;
}
