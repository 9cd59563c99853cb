// Excel 5.0 files written by the book, checked by Debian's xlrd: values, fonts, widths, heights,
// merged formats, the edge sizes, and the refusals of what Excel 5.0 cannot hold.
#include "platform/file_io.h"
#include "platform/scripted_messages.h"
#include "sheet/sheet_book.h"
#include "sheet/sheet_files.h"
#include "fixtures/temp_prog_dir.h"
#include "sheet_samples.h"
#include "xlrd_check.h"

#include <cstdlib>
#include <limits>
#include <gtest/gtest.h>

namespace {
// Each check writes the book to book.xls in the test's own directory and returns what xlrd read
// back, looked up by string keys.
XlrdDump WriteAndCheck(const TF1Book& book, const TempProgDir& dir) { return WriteAndCheckWithXlrd(book, dir / "book.xls"); }

std::string Key(const char* what, int sheet, int row, int col)
{
    // Builds a dump key such as "cell.1.3.2" for sheet 1, row 3, column 2; rows and columns are
    // 1-based, as the header at row 2, column 8 of an eight-column sheet shows.
    return std::string(what) + "." + std::to_string(sheet) + "." + std::to_string(row) + "." + std::to_string(col);
}

}  // namespace

TEST(Biff5Writer, FormattedSheetReadsBackInXlrdWithItsValuesAndFormats)
{
    TempProgDir dir;
    TF1Book book = SampleFormattedBook();
    XlrdDump x = WriteAndCheck(book, dir);
    // The sheet holds text such as "Duration (s.)", so code page 1252 is expected to be declared
    // in the file.
    EXPECT_EQ(x["codepage"], "1252");
    EXPECT_EQ(x["sheet.1.name"], "Events");
    EXPECT_EQ(x["sheet.1.nrows"], "6");
    EXPECT_EQ(x["sheet.1.ncols"], "8");
    // Dumped cells carry a type prefix before the colon: "t:" for text, "n:" for a number, "b:"
    // for a blank, "e:" for an error.
    EXPECT_EQ(x[Key("cell", 1, 2, 8)], "t:Duration (s.)");
    EXPECT_EQ(x[Key("cell", 1, 3, 2)], XlrdTypedText("10/02/2024 10:15:03.25"));
    EXPECT_EQ(x[Key("cell", 1, 3, 6)], "n:207.3");
    EXPECT_EQ(x[Key("cell", 1, 3, 7)], "n:30.0");
    EXPECT_EQ(x[Key("cell", 1, 3, 5)], "b:");  // a formatted blank keeps its borders
    // Widths and heights are compared as raw numbers in xlrd's units.
    EXPECT_EQ(x["sheet.1.colwidth.1"], "850");
    EXPECT_EQ(x["sheet.1.rowheight.2"], "400");

    // Header row: bold Arial 10 on silver, centred, outline medium all round.
    std::string h = x.XfOf(1, 2, 3);
    // Font height is in twentieths of a point, so 200 is the 10 point of the header and 240 below
    // is 12 point.
    EXPECT_EQ(x[x.FontOf(1, 2, 3) + "name"], "Arial");
    EXPECT_EQ(x[x.FontOf(1, 2, 3) + "bold"], "1");
    EXPECT_EQ(x[x.FontOf(1, 2, 3) + "height"], "200");
    // In BIFF codes, pattern 1 is solid fill, hor 2 is centred and hor 3 is right, vert 1 is
    // centred, and line style 1 is thin while 2 is medium.
    EXPECT_EQ(x[h + "pattern"], "1");
    EXPECT_EQ(x[h + "patternfore"], "c0c0c0");
    EXPECT_EQ(x[h + "hor"], "2");
    EXPECT_EQ(x[h + "vert"], "1");
    EXPECT_EQ(x[h + "top"], "2");
    EXPECT_EQ(x[h + "bottom"], "2");
    EXPECT_EQ(x[h + "left"], "1");  // inner line kept (-1 left it as it was)
    EXPECT_EQ(x[h + "topcolour"], "000000");

    // Inside cell: thin lines, right-aligned; the outline is medium at the range's edges only.
    std::string inner = x.XfOf(1, 4, 4);
    EXPECT_EQ(x[inner + "left"], "1");
    EXPECT_EQ(x[inner + "top"], "1");
    EXPECT_EQ(x[inner + "hor"], "3");
    // Column 2, row 8 and row 6 lie on the formatted range's outer edge, so those sides take the
    // medium line and inner sides stay thin.
    EXPECT_EQ(x[x.XfOf(1, 4, 2) + "left"], "2");
    EXPECT_EQ(x[x.XfOf(1, 6, 8) + "bottom"], "2");
    EXPECT_EQ(x[x.XfOf(1, 6, 8) + "right"], "2");

    // Colours by their RGB, the typed decimals and the custom number format.
    EXPECT_EQ(x[x.FontOf(1, 3, 4) + "colour"], "ff0000");
    std::string odd = x.FontOf(1, 5, 2);
    EXPECT_EQ(x[odd + "colour"], "563412");
    EXPECT_EQ(x[odd + "italic"], "1");
    EXPECT_EQ(x[odd + "underline"], "1");
    EXPECT_EQ(x[odd + "strikeout"], "1");
    EXPECT_EQ(x[odd + "height"], "240");
    // Cell (3,6) shows 207.3 with two decimals, while (3,7) keeps General and reads back as 30.0.
    EXPECT_EQ(x[x.XfOf(1, 3, 6) + "format"], "0.00");
    EXPECT_EQ(x[x.XfOf(1, 4, 6) + "format"], "+0.0;-0.0");
    EXPECT_EQ(x[x.XfOf(1, 3, 7) + "format"], "General");
}

TEST(Biff5Writer, GnumericReadsTheFileToo)
{
    TempProgDir dir;
    TF1Book book = SampleFormattedBook();
    ScriptedMessages messages;
    ASSERT_TRUE(book.WriteFile(dir / "book.xls", kFileTypeExcel5));
    // ssconvert, Gnumeric's converter, must exit with 0; its output is silenced, so only the CSV
    // it leaves is checked.
    std::string command = "ssconvert '" + dir / "book.xls" + "' '" + dir / "book.csv" + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto csv = ReadWholeFile(dir / "book.csv");
    ASSERT_TRUE(csv);
    std::string text(csv->begin(), csv->end());
    // Gnumeric's CSV leaves out the empty first row and column and gives the numbers unformatted.
    EXPECT_EQ(text.rfind("Date,Measure,Type,Unit,Threshold,Peak,\"Duration (s.)\"\n", 0), 0u) << text;
    // A date too, in Gnumeric's own form, with its hundredths.
    const std::string date = "\"2024/02/10 10:15:03.250\"";
    // Cells (3,4) and (3,5) hold nothing in the CSV, hence the two commas before 207.3.
    EXPECT_NE(text.find(date + ",\"L1 Voltage\",,,207.3"), std::string::npos) << text;
    EXPECT_NE(text.find(",60,"), std::string::npos) << text;
}

TEST(Biff5Writer, ViewSwitchesReachTheFile)
{
    TempProgDir dir;
    TF1Book book;
    book.SetCellText(1, 1, "x");
    // All three view switches are off, so the dump must show 0 for both gridlines and headings.
    book.ShowGridLines = false;
    book.ShowRowHeading = false;
    book.ShowColHeading = false;
    XlrdDump x = WriteAndCheck(book, dir);
    EXPECT_EQ(x["sheet.1.gridlines"], "0");
    EXPECT_EQ(x["sheet.1.headings"], "0");
}

struct EdgeCase {
    const char* name;
    int sheets, rows, cols;
    int labelLength;  // 0: numbers
};

class Biff5WriterEdges : public testing::TestWithParam<EdgeCase> {};

// Round trips at the edges: every cell xlrd reads back holds what was written.
TEST_P(Biff5WriterEdges, XlrdReadsEveryCellWritten)
{
    const EdgeCase& e = GetParam();
    TempProgDir dir;
    TF1Book book;
    book.SetNumSheets(e.sheets);
    double sum = 0;
    for (int s = 1; s <= e.sheets; ++s) {
        book.SetSheet(s);
        for (int r = 1; r <= e.rows; ++r)
            for (int c = 1; c <= e.cols; ++c) {
                // A label's characters cycle with (r + c) % 26, so the cell at row 1, column 1
                // holds 'c' repeated labelLength times.
                if (e.labelLength) {
                    book.SetCellText(r, c, std::string(static_cast<std::size_t>(e.labelLength), char('a' + (r + c) % 26)));
                } else {
                    // Only number cells add to sum; the row 2, column 3 cell holds 4.0. For label
                    // cases sum stays 0, and the sheets' numbersum must add up to 0 too.
                    book.SetCellNumber(r, c, r * 0.5 + c);
                    sum += r * 0.5 + c;
                }
            }
    }
    book.SetSheet(1);
    XlrdDump x = WriteAndCheck(book, dir);
    EXPECT_EQ(x["sheets"], std::to_string(e.sheets));
    double xlrdSum = 0;
    for (int s = 1; s <= e.sheets; ++s) {
        std::string key = "sheet." + std::to_string(s) + ".";
        EXPECT_EQ(x[key + "nrows"], std::to_string(e.rows));
        EXPECT_EQ(x[key + "ncols"], std::to_string(e.cols));
        // filled counts the cells xlrd found holding a value; it must equal rows times cols, so a
        // cell lost or added fails here.
        EXPECT_EQ(x[key + "filled"], std::to_string(e.rows * e.cols));
        if (e.labelLength) {
            EXPECT_EQ(x[key + "textchars"], std::to_string(e.rows * e.cols * e.labelLength));
        }
        xlrdSum += std::stod(x[key + "numbersum"]);
    }
    EXPECT_DOUBLE_EQ(xlrdSum, sum);
}

// Rows16384 is the largest row count Excel 5.0 takes, and one row more is refused further down.
// BookOver7MB is the book of the DIFAT test below, checked through xlrd here.
INSTANTIATE_TEST_SUITE_P(Sizes, Biff5WriterEdges,
                         testing::Values(EdgeCase{"EmptySheet", 1, 0, 0, 0}, EdgeCase{"OneCell", 1, 1, 1, 0},
                                         EdgeCase{"Rows16000", 1, 16000, 3, 0}, EdgeCase{"Rows16384", 1, 16384, 2, 0},
                                         EdgeCase{"Labels255", 1, 40, 4, 255}, EdgeCase{"FiveSheets", 5, 30, 5, 0},
                                         EdgeCase{"BookOver7MB", 1, 16384, 25, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Biff5Writer, BookOver7MBNeedsDifatSectorsAndReadsBack)
{
    TF1Book book;
    for (int r = 1; r <= 16384; ++r)
        for (int c = 1; c <= 25; ++c) book.SetCellNumber(r, c, r);
    std::string error;
    auto bytes = BookFileBytes(book, kFileTypeExcel5, error);
    ASSERT_TRUE(bytes);
    // With 512-byte sectors, the 109 FAT sector entries in the compound file header map 109 × 128
    // × 512 = 7,143,424 bytes. A larger file must list further FAT sectors in DIFAT sectors.
    EXPECT_GT(bytes->size(), 7u * 1024 * 1024);
    // Offset 0x48 of the compound file header holds the count of DIFAT sectors, read here from its
    // two low bytes, little-endian.
    std::uint32_t difatSectors = static_cast<std::uint32_t>((*bytes)[0x48] | ((*bytes)[0x49] << 8));
    EXPECT_GT(difatSectors, 0u);
    int type = 0;
    // The written bytes are read back by the program's own reader, which also reports the file
    // type it found.
    auto read = ReadBookBytes(*bytes, type, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->LastRow(), 16384);
    EXPECT_DOUBLE_EQ(read->CellNumber(16384, 25), 16384);
}

TEST(Biff5Writer, TextOutsideTheCodePageBecomesQuestionMarks)
{
    TempProgDir dir;
    TF1Book book;
    // "Ö", "€" and "–" have code page 1252 bytes and survive, while "Ω" has none and is written as
    // '?'.
    book.SetCellText(1, 1, "Größe 5 € – Ω");
    book.SetSheetName(1, "Müller");
    XlrdDump x = WriteAndCheck(book, dir);
    EXPECT_EQ(x[Key("cell", 1, 1, 1)], "t:Größe 5 € – ?");
    EXPECT_EQ(x["sheet.1.name"], "Müller");
}

TEST(Biff5Writer, NumberThatIsNoNumberIsWrittenAsTheErrorNum)
{
    TempProgDir dir;
    TF1Book book;
    // Neither NaN nor minus infinity has a BIFF number form, so both are stored as the #NUM! error
    // cell; the finite 2.5 beside them stays a number.
    book.SetCellNumber(1, 1, std::numeric_limits<double>::quiet_NaN());
    book.SetCellNumber(1, 2, -std::numeric_limits<double>::infinity());
    book.SetCellNumber(1, 3, 2.5);
    XlrdDump x = WriteAndCheck(book, dir);
    EXPECT_EQ(x[Key("cell", 1, 1, 1)], "e:#NUM!");
    EXPECT_EQ(x[Key("cell", 1, 1, 2)], "e:#NUM!");
    EXPECT_EQ(x[Key("cell", 1, 1, 3)], "n:2.5");
    TF1Book read;
    ScriptedMessages messages;
    ASSERT_TRUE(read.ReadFile(dir / "book.xls"));
    // The program's own reader gives the error cell back as its text "#NUM!".
    EXPECT_EQ(read.CellText(1, 1), "#NUM!");
}

// fill puts into a fresh book the one thing Excel 5.0 cannot hold, and message is a fragment that
// the error text must contain.
struct Refusal {
    const char* name;
    void (*fill)(TF1Book&);
    const char* message;
};

class Biff5WriterRefuses : public testing::TestWithParam<Refusal> {};

// What Excel 5.0 cannot hold is refused with a message, and the file already there stays as it was.
TEST_P(Biff5WriterRefuses, ShowsWhyAndKeepsTheOldFile)
{
    TempProgDir dir;
    // The old file is written first, so a refused save can be shown to leave its bytes unchanged.
    std::string path = dir.Write("old.xls", "old content");
    TF1Book book;
    GetParam().fill(book);
    ScriptedMessages messages;
    EXPECT_FALSE(book.WriteFile(path, kFileTypeExcel5));
    // A refusal shows exactly one message, of type Error; a second message or a warning fails the
    // test.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find(GetParam().message), std::string::npos) << messages.messages[0].text;
    EXPECT_EQ(messages.messages[0].type, MsgType::Error);
    auto kept = ReadWholeFile(path);
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::string(kept->begin(), kept->end()), "old content");
}

// The default first sheet is named "Sheet1", and "SHEET1" differs from it only in case, so names
// are compared ignoring case. B3 is row 3, column 2.
INSTANTIATE_TEST_SUITE_P(
    Limits, Biff5WriterRefuses,
    testing::Values(Refusal{"Rows16385", [](TF1Book& b) { b.SetCellNumber(16385, 1, 1); }, "at most 16384 rows"},
                    Refusal{"Columns257", [](TF1Book& b) { b.SetCellNumber(1, 257, 1); }, "at most 256 columns"},
                    Refusal{"Label256", [](TF1Book& b) { b.SetCellText(3, 2, std::string(256, 'x')); },
                            "Cell B3 of sheet \"Sheet1\" holds 256 characters"},
                    Refusal{"LongSheetName", [](TF1Book& b) { b.SetSheetName(1, std::string(32, 'n')); }, "1 to 31 characters"},
                    Refusal{"SheetNameWithSlash", [](TF1Book& b) { b.SetSheetName(1, "a/b"); }, "cannot be saved"},
                    Refusal{"SameSheetNames", [](TF1Book& b) { b.SetNumSheets(2); b.SetSheetName(2, "SHEET1"); }, "Two sheets"},
                    Refusal{"LongNumberFormat", [](TF1Book& b) { b.SetCellNumber(1, 1, 1); b.SetNumberFormat(std::string(256, '0')); },
                            "number format"},
                    Refusal{"LongHeader", [](TF1Book& b) { b.SetPrintHeader(std::string(256, 'h')); }, "print header"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(TextWriter, WritesTabSeparatedDisplayedTextsOfEverySheet)
{
    TF1Book book;
    book.SetCellText(1, 1, "Date");
    book.SetCellText(1, 3, "Peak\tvalue");
    book.SetCellEntry(2, 2, "207.30");
    book.SetCellEntry(2, 1, "€");
    book.SetNumSheets(2);
    book.SetSheet(2);
    book.SetCellNumber(2, 2, 5);
    std::string error;
    auto bytes = BookFileBytes(book, kFileTypeText, error);
    ASSERT_TRUE(bytes);
    // Each row ends in CR LF. Column 2 of row 1 gives an empty field, and the text holding a tab
    // is quoted. The entry "207.30" keeps its typed form, "€" becomes byte 0x80 of code page 1252,
    // and sheet 2 follows sheet 1, its empty row 1 giving an empty line before "\t5".
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "Date\t\t\"Peak\tvalue\"\r\n\x80\t207.30\r\n\r\n\t5\r\n");
}

// A text sheet is read again only when each field holds at most 255 characters: a longer cell (a
// workbook from elsewhere may hold one) is refused as the Excel 5.0 writer refuses it, and the old
// file stays; the largest field is written and reads back.
TEST(TextWriter, ACellLongerThanAFieldIsRefusedAndTheLargestReadsBack)
{
    TempProgDir dir;
    const std::string path = dir.Write("old.txt", "old content");
    TF1Book book;
    book.SetCellText(3, 2, std::string(255, 'x'));
    // 255 characters is the largest field the text writer accepts, and it must read back whole.
    ASSERT_TRUE(book.WriteFile(path, kFileTypeText));
    TF1Book again;
    ASSERT_TRUE(again.ReadFile(path));
    EXPECT_EQ(again.CellText(3, 2), std::string(255, 'x'));

    // One character more is refused by the text writer with the same message the Excel 5.0 writer
    // shows.
    book.SetCellText(3, 2, std::string(256, 'x'));
    ScriptedMessages messages;
    EXPECT_FALSE(book.WriteFile(path, kFileTypeText));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("Cell B3 of sheet \"Sheet1\" holds 256 characters"), std::string::npos)
        << messages.messages[0].text;
    TF1Book kept;
    ASSERT_TRUE(kept.ReadFile(path));
    // The refused save left the file as the earlier successful save wrote it, so the 255-character
    // cell is still there.
    EXPECT_EQ(kept.CellText(3, 2), std::string(255, 'x'));
}
