// Typed date-times: the program's own date-time texts read as serials under number formats that
// show the same texts, in the book, in written files (xlrd, our reader, the text writer).
#include "fixtures/short_date_format.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/date_time.h"
#include "platform/file_io.h"
#include "platform/scripted_messages.h"
#include "sheet/number_format.h"
#include "sheet/sheet_book.h"
#include "sheet/typed_date.h"
#include "xlrd_check.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
double At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0)
{
    return *EncodeDateTime({year, month, day, hour, minute, second, millisecond});
}
}  // namespace

TEST(TypedDate, NumberFormatsFollowTheDatePattern)
{
    struct Case { const char* pattern; const char* format; };
    const Case cases[] = {
        {"dd/MM/yyyy", "dd/mm/yyyy"},
        {"d.MM.yyyy 'г'.", "d.mm.yyyy \"г.\""},
        {"M/d/yyyy", "m/d/yyyy"},
        {"yyyy-MM-dd", "yyyy-mm-dd"},
        {"dd.MM.yy", "dd.mm.yy"},
        {"'Day' d 'of' M, yyyy", "\"Day\" d \"of\" m\",\" yyyy"},
        {"yyyy'\"'MM", "yyyy\"\"\\\"\"\"mm"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateNumberFormat(c.pattern), c.format) << c.pattern;
    EXPECT_FALSE(DateNumberFormat("dd/MM/yyyy hh:mm"));
}

// Exactly the texts the program writes are dates; anything near them stays text.
TEST(TypedDate, TheProgramsOwnFormsAreRead)
{
    const TypedDateForms forms("dd/MM/yyyy");
    struct Case { const char* text; int form; double serial; };
    const Case dates[] = {
        {"15/03/2024", 0, At(2024, 3, 15)},
        {"15/03/2024 10:15", 1, At(2024, 3, 15, 10, 15)},
        {"15/03/2024 10:15:30", 2, At(2024, 3, 15, 10, 15, 30)},
        {"01/03/1900 00:00", 1, 61},
        {"31/12/9999", 0, At(9999, 12, 31)},
        {"29/02/2024 00:00", 1, At(2024, 2, 29)},
    };
    for (const Case& c : dates) {
        const std::optional<TypedDate> read = forms.Read(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->form, c.form) << c.text;
        EXPECT_EQ(read->serial, c.serial) << c.text;
        EXPECT_EQ(FormatCellNumber(read->serial, forms.NumberFormat(read->form)), c.text);
    }
    EXPECT_EQ(forms.NumberFormat(1), "dd/mm/yyyy hh:mm");
    for (const char* text : {"5/03/2024", "15/3/2024", "15/03/24", "15/03/2024 9:15", "15/03/2024 10:15:3",
                             "15/03/2024 10:15:30.250", "15/03/2024 10:15:30.2", "15/03/2024 10:15.25",
                             "15/03/2024 ", " 15/03/2024", "31/02/2024", "15/03/2024 24:00", "15/03/2024 10:60",
                             "28/02/1900", "31/12/9999 00:01", "15-03-2024", "3/15/2024 10:15", "Voltage", "", "15/03/2024T10:15"})
        EXPECT_FALSE(forms.Read(text)) << text;
}

TEST(TypedDate, OtherDateFormatsHaveTheirOwnForms)
{
    struct Case { const char* pattern; const char* text; double serial; const char* format; };
    const Case cases[] = {
        {"d.MM.yyyy 'г'.", "5.03.2024 г. 10:15", At(2024, 3, 5, 10, 15), "d.mm.yyyy \"г.\" hh:mm"},
        {"M/d/yyyy", "3/15/2024 10:15:30", At(2024, 3, 15, 10, 15, 30), "m/d/yyyy hh:mm:ss"},
        {"yyyy-MM-dd", "2024-03-15 10:15", At(2024, 3, 15, 10, 15), "yyyy-mm-dd hh:mm"},
        {"dd/MM/yy", "15/03/49", At(2049, 3, 15), "dd/mm/yy"},
    };
    for (const Case& c : cases) {
        const TypedDateForms forms(c.pattern);
        const std::optional<TypedDate> read = forms.Read(c.text);
        ASSERT_TRUE(read) << c.pattern;
        EXPECT_EQ(read->serial, c.serial) << c.pattern;
        EXPECT_EQ(forms.NumberFormat(read->form), c.format) << c.pattern;
        EXPECT_FALSE(forms.Read("15/03/2024 10:15")) << c.pattern;
    }
    // A date format whose number format would show something else offers no form: "ddd" writes
    // the day twice, the number format a day name.
    const TypedDateForms days("ddd/MM/yyyy");
    EXPECT_FALSE(days.Read("055/03/2024"));
    EXPECT_FALSE(TypedDateForms("dd/MM/yyyy hh").Read("05/03/2024 10"));
}

// An event's time, with hundredths, is a date too, shown as the program writes it.
TEST(TypedDate, HundredthsAreDates)
{
    const TypedDateForms forms("dd/MM/yyyy");
    const double t = At(2024, 3, 15, 10, 15, 30, 250);
    EXPECT_EQ(FormatCellNumber(t, "dd/mm/yyyy hh:mm:ss.00"), "15/03/2024 10:15:30.25");
    ASSERT_TRUE(forms.Read("15/03/2024 10:15:30.25").has_value());
    EXPECT_EQ(forms.Read("15/03/2024 10:15:30.25")->serial, t);
    EXPECT_EQ(forms.Read("15/03/2024 23:59:59.99")->serial, At(2024, 3, 15, 23, 59, 59, 990));
    EXPECT_EQ(forms.Read("15/03/2024 10:15:30.00")->serial, At(2024, 3, 15, 10, 15, 30));
    EXPECT_EQ(forms.NumberFormat(3), "dd/mm/yyyy hh:mm:ss.00");
}

// A typed date is its serial under the date format, read as the text typed and aligned as the
// text was; literal text, and a cell formatted otherwise, keep the text.
TEST(TypedDate, TypedDatesBecomeDatesShownAsTyped)
{
    TF1Book book;
    book.SetCellEntry(2, 2, "15/03/2024 10:15");
    book.SetCellEntry(3, 2, "16/03/2024");
    book.SetCellText(4, 2, "15/03/2024 10:15");
    book.SetSelection(5, 2, 5, 2);
    book.SetNumberFormat("0.00");
    book.SetCellEntry(5, 2, "15/03/2024 10:15");
    EXPECT_EQ(book.CellNumber(2, 2), At(2024, 3, 15, 10, 15));
    EXPECT_EQ(book.CellNumber(3, 2), At(2024, 3, 16));
    for (int row = 2; row <= 5; ++row) EXPECT_EQ(book.CellEntry(row, 2), row == 3 ? "16/03/2024" : "15/03/2024 10:15");
    EXPECT_EQ(book.CellNumber(4, 2), 0);
    EXPECT_EQ(book.CellNumber(5, 2), 0);
    const CellStyle& date = book.StyleOf(*book.SheetAt(1).Find(2, 2));
    EXPECT_EQ(date.numberFormat, "dd/mm/yyyy hh:mm");
    EXPECT_EQ(date.horizontal, 2);
    // Rewriting a date keeps its style; a later alignment holds.
    book.SetSelection(2, 2, 2, 2);
    book.SetAlignment(4, false, 2, 0);
    book.SetCellEntry(2, 2, "15/03/2024 10:16");
    EXPECT_EQ(book.StyleOf(*book.SheetAt(1).Find(2, 2)).horizontal, 4);
    EXPECT_EQ(book.CellEntry(2, 2), "15/03/2024 10:16");
    // Under another short date format its own texts are dates, ours are not.
    const ShortDateFormat us("M/d/yyyy");
    book.SetCellEntry(6, 2, "3/15/2024 10:15");
    book.SetCellEntry(7, 2, "15/03/2024 10:15");
    EXPECT_EQ(book.CellNumber(6, 2), At(2024, 3, 15, 10, 15));
    EXPECT_EQ(book.CellEntry(6, 2), "3/15/2024 10:15");
    EXPECT_EQ(book.CellNumber(7, 2), 0);
}

// Fitted to typed dates, a column is as wide as it was for their texts: column 2 of one-digit
// days and months only, 3 with a wider one last, 4 in bold.
TEST(TypedDate, FittedColumnsAreAsWideAsForTheTexts)
{
    const ShortDateFormat shortDate("d/M/yyyy");
    const std::vector<std::vector<const char*>> columns = {
        {"1/2/2024 09:00", "3/4/2024 10:00", "5/6/2024 11:00"},
        {"1/2/2024", "3/4/2024 10:00:00", "1/2/2024 00:00", "28/12/2024 23:59:59", "3/4/2024"},
        {"Date", "28/12/2024 23:59", "1/2/2024 00:00"},
    };
    TF1Book typed, literal;
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (std::size_t r = 0; r < columns[c].size(); ++r) {
            typed.SetCellEntry(static_cast<int>(r) + 1, static_cast<int>(c) + 2, columns[c][r]);
            literal.SetCellText(static_cast<int>(r) + 1, static_cast<int>(c) + 2, columns[c][r]);
        }
    EXPECT_GT(typed.CellNumber(2, 3), 0);
    for (TF1Book* book : {&typed, &literal}) {
        book->SetSelection(1, 4, 3, 4);
        book->SetFont("Arial", 10, true);
        book->AutoFitColumns(-1, 2, -1, 4, false);
    }
    for (int c = 2; c <= 4; ++c) EXPECT_EQ(typed.ColumnWidth(c), literal.ColumnWidth(c)) << c;
    EXPECT_LT(typed.ColumnWidth(2), typed.ColumnWidth(3));
}

// Written, the dates are dates to xlrd and to our reader, with the texts typed; the text writer
// writes the bytes it wrote when they were text.
TEST(TypedDate, WrittenDatesAreDatesAndTextsAsBefore)
{
    TempProgDir dir;
    ScriptedMessages messages;
    const char* texts[] = {"15/03/2024", "15/03/2024 10:15", "15/03/2024 10:15:30", "15/03/2024 10:15:30.25"};
    TF1Book typed, literal;
    for (int i = 0; i < 4; ++i) {
        typed.SetCellEntry(2 + i, 2, texts[i]);
        literal.SetCellText(2 + i, 2, texts[i]);
        typed.SetCellEntry(2 + i, 3, "207.30");
        literal.SetCellEntry(2 + i, 3, "207.30");
    }
    const XlrdDump x = WriteAndCheckWithXlrd(typed, dir / "dates.xls");
    EXPECT_EQ(x["cell.1.2.2"], "d:15/03/2024 00:00:00");
    EXPECT_EQ(x["cell.1.3.2"], "d:15/03/2024 10:15:00");
    EXPECT_EQ(x["cell.1.4.2"], "d:15/03/2024 10:15:30");
    EXPECT_EQ(x["cell.1.5.2"], XlrdTypedText(texts[3]));
    EXPECT_EQ(x[x.XfOf(1, 3, 2) + "format"], "dd/mm/yyyy hh:mm");

    TF1Book read;
    ASSERT_TRUE(read.ReadFile(dir / "dates.xls"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(read.CellEntry(2 + i, 2), texts[i]);
        EXPECT_EQ(read.CellNumber(2 + i, 2), typed.CellNumber(2 + i, 2));
    }
    EXPECT_EQ(read.CellNumber(3, 2), At(2024, 3, 15, 10, 15));

    ASSERT_TRUE(typed.WriteFile(dir / "typed.txt", kFileTypeText));
    ASSERT_TRUE(literal.WriteFile(dir / "literal.txt", kFileTypeText));
    EXPECT_EQ(ReadWholeFile(dir / "typed.txt"), ReadWholeFile(dir / "literal.txt"));
    EXPECT_TRUE(messages.messages.empty());
}
