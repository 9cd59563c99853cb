// Text sheets whose cells hold tabs, line ends or quotes: written quoted as spreadsheets write
// them, read back as written, and agreeing with Gnumeric both ways (its text read through xlrd).
#include "fixtures/temp_prog_dir.h"
#include "platform/file_io.h"
#include "platform/scripted_messages.h"
#include "sheet/sheet_book.h"
#include "sheet/sheet_files.h"
#include "xlrd_check.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
struct Field {
    const char* what;
    std::string cell;     // the cell's text
    std::string written;  // its field in the text sheet
};

// Cells that need quotes, and cells written as they are.
const Field kFields[] = {
    {"plain", "Date", "Date"},
    {"tab", "Peak\tvalue", "\"Peak\tvalue\""},
    {"CR LF", "line\r\nend", "\"line\r\nend\""},
    {"LF", "lf\nonly", "\"lf\nonly\""},
    {"CR", "cr\ronly", "\"cr\ronly\""},
    {"quote inside", "5\" disk", "\"5\"\" disk\""},
    {"quote first", "\"start", "\"\"\"start\""},
    {"quotes only", "\"\"", "\"\"\"\"\"\""},
    {"blanks around", " a b ", " a b "},
};

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Gnumeric writes a CR without an LF unquoted, to read as a line end: such a cell goes into a
// text of its only quoted.
bool HoldsALoneCr(const Field& f) { return f.cell.find('\r') != std::string::npos && f.cell.find('\n') == std::string::npos; }

// Gnumeric's own reading of a tab-separated text, saved as Excel 5.0/95 for xlrd to tell.
XlrdDump GnumericReads(const TempProgDir& dir, const std::string& text)
{
    const std::string in = dir.Write("gnumeric_in.txt", text);
    const std::string out = dir / "gnumeric_read.xls";
    const std::string command = "ssconvert --import-type=Gnumeric_stf:stf_csvtab --export-type=Gnumeric_Excel:excel_biff7 '" +
                                in + "' '" + out + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return RunXlrd(out, true);
}

// What xlrd_dump.py shows of a text cell.
std::string XlrdText(std::string text)
{
    std::string shown = "t:";
    for (char c : text) {
        if (c == '\\') shown += "\\\\";
        else if (c == '\n') shown += "\\n";
        else if (c == '\r') shown += "\\r";
        else shown += c;
    }
    return shown;
}
}  // namespace

TEST(TextWriter, FieldsHoldingATabALineEndOrAQuoteAreQuotedAndReadBackAsWritten)
{
    TF1Book book;
    std::string expected;
    int col = 1;
    for (const Field& f : kFields) {
        book.SetCellText(1, col++, f.cell);
        expected += (expected.empty() ? "" : "\t") + f.written;
    }
    book.SetCellEntry(2, 2, "12");
    book.SetCellText(2, 3, std::string("zero\0byte", 9));  // would make the file no text
    std::string error;
    const auto bytes = BookFileBytes(book, kFileTypeText, error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_EQ(Text(*bytes), expected + "\r\n\t12\tzero byte\r\n");

    TempProgDir dir;
    ScriptedMessages messages;
    TF1Book again;
    ASSERT_TRUE(again.ReadFile(dir.Write("quoted.txt", Text(*bytes)))) << testing::PrintToString(messages.Texts());
    col = 1;
    for (const Field& f : kFields) EXPECT_EQ(again.CellText(1, col++), f.cell) << f.what;
    EXPECT_DOUBLE_EQ(again.CellNumber(2, 2), 12);
    EXPECT_EQ(again.LastRow(), 2);
    EXPECT_EQ(BookFileBytes(again, kFileTypeText, error), bytes);

    const XlrdDump gnumeric = GnumericReads(dir, Text(*bytes));
    col = 1;
    for (const Field& f : kFields) {
        const std::string key = "cell.1.1." + std::to_string(col++);
        // Gnumeric's text import takes blanks around a field off.
        EXPECT_EQ(gnumeric[key], XlrdText(f.what == std::string("blanks around") ? "a b" : f.cell)) << f.what;
    }
    EXPECT_EQ(gnumeric["cell.1.2.2"], "n:12.0");
}

// A tab-separated file that Gnumeric writes reads as the cells it was written from.
TEST(TextReader, ATextGnumericWroteReadsAsItsCells)
{
    TempProgDir dir;
    // Gnumeric reads the cells from a CSV text and writes them tab-separated.
    std::string csv;
    for (const Field& f : kFields) {
        if (HoldsALoneCr(f)) continue;
        std::string quoted = "\"";
        for (char c : f.cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        csv += (csv.empty() ? "" : ",") + quoted + "\"";
    }
    csv += "\r\nnext,12\r\n";
    const std::string in = dir.Write("cells.csv", csv);
    const std::string out = dir / "gnumeric.txt";
    const std::string command = "ssconvert --export-type=Gnumeric_stf:stf_assistant -O \"separator='\t' eol=windows\" '" + in +
                                "' '" + out + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ScriptedMessages messages;
    TF1Book book;
    ASSERT_TRUE(book.ReadFile(out)) << testing::PrintToString(messages.Texts());
    int col = 1;
    for (const Field& f : kFields)
        if (!HoldsALoneCr(f)) {
            EXPECT_EQ(book.CellText(1, col++), f.cell) << f.what;
        }
    EXPECT_EQ(book.CellText(2, 1), "next");
    EXPECT_DOUBLE_EQ(book.CellNumber(2, 2), 12);
    EXPECT_EQ(book.LastRow(), 2);
    // Gnumeric quoted what needs it.
    const auto written = ReadWholeFile(out);
    ASSERT_TRUE(written);
    EXPECT_NE(Text(*written).find("\"Peak\tvalue\"\t\"line\r\nend\""), std::string::npos) << Text(*written);
}
