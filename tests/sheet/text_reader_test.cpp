// Reading tab-separated text within what an Excel 5.0 sheet holds: both sides of each limit, and
// files read a block at a time. Run in the sanitizer build too.
#include "fixtures/temp_prog_dir.h"
#include "platform/file_io.h"
#include "platform/scripted_messages.h"
#include "sheet/sheet_book.h"
#include "sheet/sheet_files.h"
#include "sheet/sheet_units.h"
#include "sheet/text_width.h"
#include "sheet/text_reader.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
std::optional<TF1Book> Read(const std::string& text, std::string& error)
{
    return ReadSheetText(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

std::string Lines(int count, const std::string& line)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\r\n";
    return text;
}

std::string Fields(int count, const std::string& field)
{
    std::string line;
    for (int i = 0; i < count; ++i) line += (i ? "\t" : "") + field;
    return line;
}

// The cells of the text's rows from `fromRow` on, the file read as the sheet window opens it:
// each row's texts up to its last cell, joined by "|" ("" for an empty row).
std::vector<std::string> ReadRows(const std::string& text, int fromRow = 1)
{
    TempProgDir dir;
    ScriptedMessages messages;
    TF1Book book;
    EXPECT_TRUE(book.ReadFile(dir.Write("sheet.txt", text))) << testing::PrintToString(messages.Texts());
    std::vector<std::string> rows;
    for (int r = fromRow; r <= book.LastRow(); ++r) {
        std::string row;
        int last = 0;
        for (int c = 1; c <= book.LastCol(); ++c)
            if (!book.CellText(r, c).empty()) last = c;
        for (int c = 1; c <= last; ++c) row += (c > 1 ? "|" : "") + book.CellText(r, c);
        rows.push_back(row);
    }
    return rows;
}

using Rows = std::vector<std::string>;

}  // namespace

TEST(TextReader, ReadsUpToTheLimitsOfASheetAndRefusesBeyond)
{
    const std::string label255(255, 'x');
    std::string utf8Label;  // 255 characters of two bytes each
    for (int i = 0; i < 255; ++i) utf8Label += "\xC3\xA9";
    struct Case {
        const char* what;
        std::string text;
        std::string refusal;  // empty: read
    } cases[] = {
        {"16384 rows", Lines(16384, "1"), ""},
        {"16385 rows", Lines(16385, "1"), "The text file has more than 16384 rows; a sheet holds at most 16384 rows."},
        {"empty lines after row 16384", Lines(16384, "1") + Lines(3, ""), ""},
        {"256 fields", Fields(256, "2"), ""},
        {"257 fields", Fields(257, "2"), "Line 1 of the text file has more than 256 fields; a sheet holds at most 256 columns."},
        {"empty fields after column 256", Fields(256, "2") + "\t\t\t", ""},
        {"255 characters", "a\t" + label255, ""},
        {"255 two-byte characters", utf8Label, ""},
        {"256 characters", "a\r\nb\t" + label255 + "y",
         "Line 2 of the text file holds a field of more than 255 characters; a cell holds at most 255."},
    };
    for (const Case& c : cases) {
        std::string error;
        auto book = Read(c.text, error);
        EXPECT_EQ(book.has_value(), c.refusal.empty()) << c.what;
        EXPECT_EQ(error, c.refusal) << c.what;
    }
    std::string error;
    auto last = Read(Lines(16383, "") + Fields(256, "7"), error);
    ASSERT_TRUE(last) << error;
    EXPECT_EQ(last->LastRow(), 16384);
    EXPECT_EQ(last->LastCol(), 256);
    EXPECT_DOUBLE_EQ(last->CellNumber(16384, 256), 7);
    auto wide = Read(utf8Label, error);
    ASSERT_TRUE(wide) << error;
    EXPECT_EQ(wide->CellText(1, 1), utf8Label);
}

// A file is read a block at a time: characters and lines cut by a block's end read as in one
// piece, and a file with one byte that is no UTF-8 anywhere is Windows-1252 throughout.
TEST(TextReader, FilesReadInBlocksReadAsTheirBytesInOnePiece)
{
    TempProgDir dir;
    ScriptedMessages messages;
    std::string characters;  // two, three and four bytes each
    for (int i = 0; i < 20; ++i) characters += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    std::string utf8;
    for (int i = 0; utf8.size() < (5u << 20) / 2; ++i) utf8 += "r" + std::to_string(i) + "\t" + characters + "\t" + std::to_string(i % 97) + ".5\r\n";
    const std::string cp1252 = utf8 + "\xE9t\xE9\r\n";
    for (const std::string& text : {utf8, cp1252}) {
        std::string error;
        int type = 0;
        auto whole = ReadBookBytes(Bytes(text.begin(), text.end()), type, error);
        ASSERT_TRUE(whole) << error;
        TF1Book blocks;
        ASSERT_TRUE(blocks.ReadFile(dir.Write("blocks.txt", text))) << testing::PrintToString(messages.Texts());
        ASSERT_EQ(blocks.LastRow(), whole->LastRow());
        for (int r = 1; r <= whole->LastRow(); ++r)
            for (int c = 1; c <= 3; ++c) ASSERT_EQ(blocks.CellText(r, c), whole->CellText(r, c)) << r << "," << c;
    }
}

// A values sheet saved as text and opened again shows its dates and titles whole ("15/03/202" and
// "Min Perce" once): a text carries no widths, so each column is fitted to its widest cell; a
// column without cells keeps the default width.
TEST(TextReader, ColumnsAreFittedToTheirCells)
{
    const std::string lines[] = {"\tDate\tL1 - Min Percentile 90%\tL1 - Average", "\t15/03/2024 10:15\t225.40\t230.00",
                                 "\t15/03/2024 10:20\t1225.46\t7"};
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    std::string error;
    auto book = Read(text, error);
    ASSERT_TRUE(book) << error;
    EXPECT_EQ(book->ColumnWidth(1), sheet_units::kDefaultColumnWidth);
    const CellFont& font = book->Styles().Get(0).font;
    for (int col = 2; col <= 4; ++col) {
        double widest = 0;
        for (int row = 1; row <= 3; ++row) widest = std::max(widest, TextWidthPoints(book->CellText(row, col), font));
        EXPECT_GE(sheet_units::ColumnPixels(book->ColumnWidth(col)), sheet_units::PointsToPixels(widest)) << col;
        EXPECT_LT(sheet_units::ColumnPixels(book->ColumnWidth(col)), sheet_units::PointsToPixels(widest) + 12) << col;
    }
}

// A text a spreadsheet saved as UTF-8 may begin with a byte-order mark: it is no part of the
// first cell, which is then the number it shows. In a Windows-1252 text the same bytes are
// characters ("ï»¿"), kept as such.
TEST(TextReader, AByteOrderMarkIsNoPartOfTheFirstCell)
{
    TempProgDir dir;
    ScriptedMessages messages;
    TF1Book book;
    ASSERT_TRUE(book.ReadFile(dir.Write("marked.txt", "\xEF\xBB\xBF" "12\t\xC3\xA9t\xC3\xA9\r\n7\r\n")));
    EXPECT_EQ(book.CellText(1, 1), "12");
    EXPECT_DOUBLE_EQ(book.CellNumber(1, 1), 12);
    EXPECT_EQ(book.CellText(1, 2), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(ReadRows("\xEF\xBB\xBF"), Rows{});
    EXPECT_EQ(ReadRows("\xEF\xBB\xBF\"a\tb\"\r\n"), Rows{"a\tb"});
    EXPECT_EQ(ReadRows("\xEF\xBB\xBF" "12\t\xE9t\xE9\r\n"), Rows{"\xC3\xAF\xC2\xBB\xC2\xBF" "12|\xC3\xA9t\xC3\xA9"});
}

// Lines end at CR, LF or CR LF, in any mix; CR LF is one line end, CR CR two.
TEST(TextReader, LinesEndAtCrLfOrCrLf)
{
    EXPECT_EQ(ReadRows("a\rb\rc"), (Rows{"a", "b", "c"}));
    EXPECT_EQ(ReadRows("a\tb\rc\r\n1\n2\r\r\n3\n\n4\r"), (Rows{"a|b", "c", "1", "2", "", "3", "", "4"}));
}

// A tab-separated file that a spreadsheet wrote quotes a field holding a tab, a line end or a
// quote (this one as Gnumeric writes it): each such field is one cell with what it holds.
TEST(TextReader, QuotedFieldsAreReadAsOneCell)
{
    const std::string saved = "plain\t\"x\ty\"\t\"q\"\"uote\"\t\"line\r\nend\"\t\"lf\nonly\"\t\"mid\"\"dle\"\t\"\"\"start\"\t\"12\"\r\n"
                              "next\t\"cr\ronly\"\t\t\r\n";
    TempProgDir dir;
    ScriptedMessages messages;
    TF1Book book;
    ASSERT_TRUE(book.ReadFile(dir.Write("quoted.txt", saved))) << testing::PrintToString(messages.Texts());
    const char* const first[] = {"plain", "x\ty", "q\"uote", "line\r\nend", "lf\nonly", "mid\"dle", "\"start", "12"};
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(book.CellText(1, c), first[c - 1]) << c;
    EXPECT_DOUBLE_EQ(book.CellNumber(1, 8), 12);
    EXPECT_EQ(book.CellText(2, 2), "cr\ronly");
    EXPECT_EQ(book.LastRow(), 2);

    // Quotes that do not wrap a whole field.
    struct Case {
        const char* what;
        std::string text;
        Rows rows;
    } cases[] = {
        {"a quote inside an unquoted field", "ab\"c\t5\"\tx\"y\"\r\n", {"ab\"c|5\"|x\"y\""}},
        {"text after the closing quote", "\"ab\"cd\t\"a\"b\"c\"\r\n", {"abcd|ab\"c\""}},
        {"empty quotes", "\"\"\tx\r\n\"\"\r\ny", {"|x", "", "y"}},
        {"a quote that does not close", "1\r\n\"open\tmore\r\nline", {"1", "open\tmore\r\nline"}},
        {"a quote that does not close, then the text's line end", "1\t\"open\r\nmore\n", {"1|open\r\nmore"}},
        {"a quote at the very end", "1\t\"", {"1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadRows(c.text), c.rows) << c.what;
}

// A quote that never closes takes the rest of the text into one field only up to what a cell
// holds: past that the text is refused, saying where the quote opened, without reading on.
TEST(TextReader, AQuoteThatDoesNotCloseIsRefusedPastWhatACellHolds)
{
    const std::string rest = Lines(5000, "1\t2\t3");
    for (const std::string& text : {"1\r\n2\t\"open\r\n" + rest, "1\r\n2\t\"open\"\"" + rest}) {
        TempProgDir dir;
        ScriptedMessages messages;
        TF1Book book;
        EXPECT_FALSE(book.ReadFile(dir.Write("open.txt", text)));
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_NE(messages.messages[0].text.find("Line 2 of the text file holds a field of more than 255 characters; a cell holds "
                                                 "at most 255. The field begins with a quote"),
                  std::string::npos)
            << messages.messages[0].text;
    }
    // The largest such field is read.
    const std::string tail(252, 'x');
    EXPECT_EQ(ReadRows("1\r\n\"a\r\n" + tail), (Rows{"1", "a\r\n" + tail}));
}

// A file is read a megabyte at a time: a line end or a quoted field that a block's end cuts
// reads as in one piece, wherever the cut falls.
TEST(TextReader, QuotesAndLineEndsCutByABlocksEndReadAsInOnePiece)
{
    constexpr std::size_t kBlock = 1 << 20;
    const std::string tricky = "\"a\"\"b\tc\r\nd\"\t\"e\"f\r\ng\rh\n\"\"\r\n";
    const Rows trickyRows = {"a\"b\tc\r\nd|ef", "g", "h", ""};
    for (std::size_t cut = 0; cut <= tricky.size(); ++cut) {
        // Lines of short fields up to the block's end, less `cut` bytes.
        std::string text;
        while (kBlock - cut - text.size() > 250) text += Fields(50, "777") + "\r\n";
        text += std::string(kBlock - cut - text.size() - 2, '7') + "\r\n";
        const auto padding = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        Rows rows = ReadRows(text + tricky + "z", padding + 1);
        ASSERT_EQ(rows.size(), trickyRows.size() + 1) << cut;
        EXPECT_EQ(Rows(rows.begin(), rows.end() - 1), trickyRows) << cut;
        EXPECT_EQ(rows.back(), "z") << cut;
    }
}
