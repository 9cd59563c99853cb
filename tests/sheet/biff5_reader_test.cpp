// Reading workbooks back: our own files, files gnumeric writes in the Excel 5.0/95 format, text
// files, the refusals (Excel 97 and later, password-protected, not a spreadsheet), books on the
// 1904 date base or in other code pages, the fonts and formats kept, and the memory a read book
// holds and the time its cells take when a file lists them out of order.
#include "fixtures/biff5_crafting.h"
#include "fixtures/temp_prog_dir.h"
#include "heap_in_use.h"
#include "platform/file_io.h"
#include "platform/little_endian.h"
#include "platform/scripted_messages.h"
#include "sheet/biff5_reader.h"
#include "sheet/biff5_records.h"
#include "sheet/biff5_writer.h"
#include "sheet/cell_code.h"
#include "sheet/compound_file_reader.h"
#include "sheet/compound_file_writer.h"
#include "sheet/sheet_book.h"
#include "sheet/sheet_files.h"
#include "sheet_samples.h"
#include "xlrd_check.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>

namespace {
// Writes the book, has xlrd read the file (kept in `dump`), and reads it back with the book.
TF1Book RoundTrip(const TF1Book& book, XlrdDump& dump)
{
    TempProgDir dir;
    dump = WriteAndCheckWithXlrd(book, dir / "book.xls");
    TF1Book read;
    ScriptedMessages messages;
    int type = 0;
    EXPECT_TRUE(read.ReadFile(dir / "book.xls", &type)) << testing::PrintToString(messages.Texts());
    EXPECT_EQ(type, kFileTypeExcel5);
    return read;
}

const CellStyle& StyleAt(const TF1Book& book, int sheet, int row, int col)
{
    const std::optional<Cell> cell = book.SheetAt(sheet).Find(row, col);
    static const CellStyle none;
    return cell ? book.StyleOf(*cell) : none;
}

// Writes a crafted stream as a workbook file that xlrd must read without a word.
std::string WriteCheckedFile(const TempProgDir& dir, const std::string& name, const std::vector<std::uint8_t>& stream,
                             XlrdDump& dump)
{
    std::string path = dir / name;
    EXPECT_TRUE(WriteFileAtomic(path, WriteCompoundFile("Book", stream)));
    dump = CheckWithXlrd(path);
    return path;
}

TF1Book ReadOrFail(const std::string& path)
{
    TF1Book book;
    ScriptedMessages messages;
    EXPECT_TRUE(book.ReadFile(path)) << testing::PrintToString(messages.Texts());
    return book;
}

// Converts a CSV text with gnumeric into an Excel 5.0/95 or Excel 97 workbook.
std::string Ssconvert(const TempProgDir& dir, const std::string& csv, const std::string& exportType)
{
    std::string in = dir.Write("in.csv", csv);
    std::string out = dir / ("out_" + exportType + ".xls");
    std::string command = "ssconvert --export-type=" + exportType + " '" + in + "' '" + out + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return out;
}

// A workbook another program wrote, kept with the tests (workbooks/README.md tells how each was
// made).
std::string KeptWorkbook(const std::string& name) { return std::string(ORV_SHEET_TEST_DIR "/workbooks/") + name; }

// What Gnumeric shows in the cells of a workbook's first sheet, row by row: its CSV export, split.
std::vector<std::vector<std::string>> GnumericShows(const std::string& path)
{
    TempProgDir dir;
    const std::string command = "ssconvert '" + path + "' '" + dir / "shown.csv" + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const auto csv = ReadWholeFile(dir / "shown.csv");
    std::vector<std::vector<std::string>> rows;
    if (!csv) return rows;
    std::vector<std::string> row(1);
    bool quoted = false;
    for (std::size_t i = 0; i < csv->size(); ++i) {
        const char ch = static_cast<char>((*csv)[i]);
        if (quoted && ch == '"' && i + 1 < csv->size() && (*csv)[i + 1] == '"') {
            row.back() += '"';
            ++i;
        } else if (ch == '"') {
            quoted = !quoted;
        } else if (!quoted && ch == ',') {
            row.emplace_back();
        } else if (!quoted && ch == '\n') {
            rows.push_back(std::move(row));
            row.assign(1, std::string());
        } else {
            row.back() += ch;
        }
    }
    return rows;
}

// Reads a workbook, each cell of its first sheet showing what Gnumeric shows in it.
TF1Book ReadAsGnumericShowsIt(const std::string& path)
{
    const TF1Book book = ReadOrFail(path);
    const auto shown = GnumericShows(path);
    EXPECT_EQ(book.LastRow(), static_cast<int>(shown.size())) << path;
    for (std::size_t r = 0; r < shown.size(); ++r) {
        for (std::size_t c = 0; c < shown[r].size(); ++c)
            EXPECT_EQ(book.CellText(static_cast<int>(r) + 1, static_cast<int>(c) + 1), shown[r][c])
                << path << " row " << r + 1 << " column " << c + 1;
        const auto row = book.SheetAt(1).rows.find(static_cast<int>(r) + 1);
        EXPECT_LE(row == book.SheetAt(1).rows.end() ? 0 : row->second.cells.LastCol(), static_cast<int>(shown[r].size())) << path;
    }
    return book;
}

int RecordCount(std::span<const std::uint8_t> stream, std::uint16_t id)
{
    int count = 0;
    while (FindRecordBody(stream, id, count) != std::string::npos) ++count;
    return count;
}

// The processor time of a read of a workbook file, and the stream the writer writes for the book
// read.
double ReadSeconds(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& written)
{
    int type = 0;
    std::string error;
    const std::clock_t started = std::clock();
    const std::optional<TF1Book> book = ReadBookBytes(file, type, error);
    const double seconds = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    EXPECT_TRUE(book) << error;
    if (book) written = WrittenStream(*book);
    return seconds;
}

// The least processor time of three reads of a workbook file, and the stream the writer writes
// for the book read.
double LeastReadSeconds(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& written)
{
    double least = ReadSeconds(file, written);
    for (int k = 1; k < 3; ++k) least = std::min(least, ReadSeconds(file, written));
    return least;
}
}  // namespace

TEST(Biff5Reader, ReadsBackWhatTheWriterWrote)
{
    TF1Book book = SampleFormattedBook();
    book.SetNumSheets(5);
    book.SetSheetName(5, "Last");
    book.SetSheet(5);
    book.SetCellEntry(16384, 256, "-1.5");
    book.SetSheet(1);
    book.SetPrintHeader("&L&A of <&F> printed on &D &T\rStart date: 1\rStop date: 2");
    book.SetPrintFooter("&LPage &P/&N");
    book.SetPrintTopMargin(1.4);
    book.SetPrintBottomMargin(1.5);
    book.SetPrintNoColor(true);
    book.ShowGridLines = false;
    XlrdDump x;
    TF1Book read = RoundTrip(book, x);
    // What xlrd finds in the file.
    EXPECT_EQ(x["sheets"], "5");
    EXPECT_EQ(x["sheet.5.name"], "Last");
    EXPECT_EQ(x["sheet.5.nrows"], "16384");
    EXPECT_EQ(x["sheet.5.ncols"], "256");
    EXPECT_EQ(x["cell.5.16384.256"], "n:-1.5");
    EXPECT_EQ(x["sheet.1.header"], "&L&A of <&F> printed on &D &T\\nStart date: 1\\nStop date: 2");
    EXPECT_EQ(x["sheet.1.footer"], "&LPage &P/&N");
    EXPECT_EQ(x["sheet.5.footer"], "&LPage &P/&N");  // the book's print settings go with every sheet
    EXPECT_EQ(x["sheet.1.topmargin"], "1.4");
    EXPECT_EQ(x["sheet.1.bottommargin"], "1.5");
    EXPECT_EQ(x["sheet.1.leftmargin"], "0.75");
    EXPECT_EQ(x["sheet.1.nocolor"], "1");
    EXPECT_EQ(x["sheet.1.printgrid"], "0");
    EXPECT_EQ(x["sheet.1.gridlines"], "0");
    // What the book reads back.
    ASSERT_EQ(read.NumSheets(), 5);
    EXPECT_EQ(read.SheetName(1), "Events");
    EXPECT_EQ(read.SheetName(5), "Last");
    for (int r = 1; r <= 7; ++r)
        for (int c = 1; c <= 9; ++c) EXPECT_EQ(read.CellText(r, c), book.CellText(r, c)) << r << "," << c;
    EXPECT_DOUBLE_EQ(read.CellNumber(3, 6), 207.3);
    EXPECT_EQ(read.DisplayText(5, 16384, 256), "-1.5");
    EXPECT_EQ(read.ColumnWidth(1), 850);
    EXPECT_EQ(read.RowHeight(2), 400);
    EXPECT_EQ(StyleAt(read, 1, 2, 3), StyleAt(book, 1, 2, 3));  // bold on silver, medium outline
    EXPECT_EQ(StyleAt(read, 1, 4, 4), StyleAt(book, 1, 4, 4));
    EXPECT_EQ(StyleAt(read, 1, 5, 2), StyleAt(book, 1, 5, 2));  // colour outside the default palette
    EXPECT_EQ(StyleAt(read, 1, 4, 6).numberFormat, "+0.0;-0.0");
    EXPECT_EQ(read.PrintHeader(), book.PrintHeader());
    EXPECT_EQ(read.PrintFooter(), "&LPage &P/&N");
    EXPECT_DOUBLE_EQ(read.Print.topMargin, 1.4);
    EXPECT_DOUBLE_EQ(read.Print.bottomMargin, 1.5);
    EXPECT_TRUE(read.Print.noColor);
    EXPECT_FALSE(read.ShowGridLines);
}

TEST(Biff5Reader, ReadsExcel95FilesOfGnumeric)
{
    TempProgDir dir;
    std::string path = Ssconvert(dir, "Date,Peak,Note\n10/02/2024,207.3,Größe\n,12,\"a, b\"\n", "Gnumeric_Excel:excel_biff7");
    TF1Book book;
    ScriptedMessages messages;
    int type = 0;
    ASSERT_TRUE(book.ReadFile(path, &type)) << testing::PrintToString(messages.Texts());
    EXPECT_EQ(type, kFileTypeExcel5);
    EXPECT_EQ(book.CellText(1, 2), "Peak");
    EXPECT_DOUBLE_EQ(book.CellNumber(2, 2), 207.3);
    EXPECT_EQ(book.CellText(2, 3), "Größe");
    EXPECT_DOUBLE_EQ(book.CellNumber(3, 2), 12);
    EXPECT_EQ(book.CellText(3, 3), "a, b");
    EXPECT_EQ(book.LastRow(), 3);
}

TEST(Biff5Reader, RefusesExcel97WorkbooksWithAClearMessage)
{
    TempProgDir dir;
    std::string path = Ssconvert(dir, "a,1\n", "Gnumeric_Excel:excel_biff8");
    TF1Book book;
    book.SetCellText(1, 1, "kept");
    ScriptedMessages messages;
    EXPECT_FALSE(book.ReadFile(path));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("Excel 97 or later"), std::string::npos) << messages.messages[0].text;
    EXPECT_EQ(book.CellText(1, 1), "kept");
}

TEST(Biff5Reader, ReadsAnExcel95StreamNamedWorkbook)
{
    TF1Book book;
    book.SetCellText(1, 1, "in Workbook");
    std::string error;
    std::vector<std::uint8_t> file = WriteCompoundFile("Workbook", *WriteBiff5Stream(book, error));
    int type = 0;
    auto read = ReadBookBytes(file, type, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->CellText(1, 1), "in Workbook");
}

// A workbook is read a window at a time through its stream's chain of sectors: a stream whose
// sectors lie in the file backwards reads as one whose sectors lie in order, from memory and from
// a file alike.
TEST(Biff5Reader, StreamWhoseSectorsLieBackwardsReadsAsInOrder)
{
    TF1Book book;
    for (int r = 1; r <= 300; ++r)
        for (int c = 1; c <= 6; ++c) book.SetCellNumber(r, c, r * 100 + c + 0.5);
    std::vector<std::uint8_t> moved = WriteCompoundFile("Book", WrittenStream(book));
    const std::uint32_t sectors = LoadU32(moved.data() + 0x30);  // the directory follows the stream
    ASSERT_GT(sectors, 8u);
    ASSERT_LT(sectors, 128u);  // the stream's links all in the first FAT sector
    LayStreamBackwards(moved);
    TempProgDir dir;
    ASSERT_TRUE(WriteFileAtomic(dir / "moved.xls", moved));
    int type = 0;
    std::string error;
    auto fromMemory = ReadBookBytes(moved, type, error);
    ASSERT_TRUE(fromMemory) << error;
    const TF1Book fromFile = ReadOrFail(dir / "moved.xls");
    for (const TF1Book* read : {static_cast<const TF1Book*>(&*fromMemory), &fromFile})
        for (int r = 1; r <= 300; ++r)
            for (int c = 1; c <= 6; ++c) ASSERT_EQ(read->CellNumber(r, c), r * 100 + c + 0.5) << r << " " << c;
}

namespace {
// A file in memory read a window at a time, as a file on disk is, counting the bytes fetched.
class CountingSource : public WindowedSource {
public:
    explicit CountingSource(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) { size_ = bytes.size(); }
    std::size_t fetched = 0;

private:
    bool Fetch(std::size_t offset, std::span<std::uint8_t> out) override
    {
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
        fetched += out.size();
        return true;
    }
    const std::vector<std::uint8_t>& bytes_;
};
}  // namespace

// However a workbook's sectors lie, reading it reads the file's bytes about twice (a sheet's
// records are walked for its rows, then for its cells): a run of sectors is read at once, past
// the file's window, which sectors lying backwards would move for each sector.
TEST(Biff5Reader, AWorkbookIsReadFromItsFileAboutTwiceHoweverItsSectorsLie)
{
    TF1Book book;
    for (int r = 1; r <= 16384; ++r)
        for (int c = 1; c <= 4; ++c) book.SetCellNumber(r, c, r + c * 0.5);
    for (const bool backwards : {false, true}) {
        std::vector<std::uint8_t> file = WriteCompoundFile("Book", WrittenStream(book));
        if (backwards) LayStreamBackwards(file);
        CountingSource source(file);
        CompoundFileReader reader;
        std::string error;
        ASSERT_TRUE(reader.Open(source, error)) << error;
        const std::unique_ptr<ByteSource> stream = reader.ReadStream("Book", error);
        ASSERT_TRUE(stream) << error;
        const std::optional<TF1Book> read = ReadBiff5Stream(*stream, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->CellNumber(16384, 4), 16386);
        EXPECT_LT(source.fetched, 3 * file.size()) << (backwards ? "backwards" : "in order");
    }
}

// A stream of 4096 bytes or more lies in the file's sectors: a header naming another size from
// which streams leave the mini stream is a damaged file, refused before a stream of any size is
// gathered from the mini stream 64 bytes at a time.
TEST(Biff5Reader, AnUnknownMiniStreamCutoffIsADamagedFile)
{
    TF1Book book;
    book.SetCellText(1, 1, "cut off");
    const std::vector<std::uint8_t> written = WriteCompoundFile("Book", WrittenStream(book));
    for (const std::uint32_t cutoff : {4096u, 0xFFFFFFFFu, 8192u, 512u}) {
        std::vector<std::uint8_t> file = written;
        LayStreamInMiniStream(file, cutoff);
        int type = 0;
        std::string error;
        const std::optional<TF1Book> read = ReadBookBytes(file, type, error);
        if (cutoff == 4096) {
            ASSERT_TRUE(read) << error;
            EXPECT_EQ(read->CellText(1, 1), "cut off");
        } else {
            EXPECT_FALSE(read) << cutoff;
            EXPECT_EQ(error, "The workbook is damaged (an unknown mini-stream cutoff).") << cutoff;
        }
    }
}

TEST(Biff5Reader, RefusesPasswordProtectedWorkbooks)
{
    TF1Book book;
    book.SetCellText(1, 1, "secret");
    std::string error;
    auto stream = WriteBiff5Stream(book, error);
    ASSERT_TRUE(stream);
    // A FILEPASS record right after the globals' BOF (12 bytes).
    std::vector<std::uint8_t> filePass = {0x2F, 0x00, 0x04, 0x00, 1, 2, 3, 4};
    stream->insert(stream->begin() + 12, filePass.begin(), filePass.end());
    EXPECT_FALSE(ReadBiff5Stream(*stream, error));
    EXPECT_NE(error.find("password-protected"), std::string::npos) << error;
}

TEST(Biff5Reader, ReadsTabSeparatedTextWithNumbersAsNumbers)
{
    std::string text = "Date\tPeak\r\n10/02/2024 10:15\t207.30\r\n\r\nGr\xF6\xDF" "e\t-3\r\n";
    int type = 0;
    std::string error;
    auto book = ReadBookBytes(std::vector<std::uint8_t>(text.begin(), text.end()), type, error);
    ASSERT_TRUE(book) << error;
    EXPECT_EQ(type, kFileTypeText);
    EXPECT_EQ(book->CellText(2, 1), "10/02/2024 10:15");
    EXPECT_DOUBLE_EQ(book->CellNumber(2, 2), 207.3);
    EXPECT_EQ(book->CellText(2, 2), "207.30");
    EXPECT_EQ(book->CellText(4, 1), "Größe");  // not UTF-8: read as Windows-1252
    EXPECT_DOUBLE_EQ(book->CellNumber(4, 2), -3);
}

TEST(Biff5Reader, RefusesFilesThatAreNoSpreadsheet)
{
    std::vector<std::uint8_t> binary = {0x7F, 'E', 'L', 'F', 0, 0, 1, 2};
    int type = 0;
    std::string error;
    EXPECT_FALSE(ReadBookBytes(binary, type, error));
    EXPECT_NE(error.find("neither an Excel 5.0 workbook nor a text file"), std::string::npos);
}

TEST(Biff5Reader, MissingFileShowsAMessage)
{
    TempProgDir dir;
    TF1Book book;
    ScriptedMessages messages;
    EXPECT_FALSE(book.ReadFile(dir / "none.xls"));
    EXPECT_TRUE(messages.Shown("Unable to read the sheet file " + dir / "none.xls" + "."));
}

TEST(Biff5Reader, DatesOfA1904BookAreReadOnThe1900Base)
{
    TF1Book book;
    book.SetCellNumber(1, 1, 45000);  // 15/03/2023 on the 1900 base, 16/03/2027 on the 1904 base
    book.SetSelection(1, 1, 1, 1);
    book.SetNumberFormat("dd/mm/yyyy hh:mm");
    book.SetCellNumber(1, 2, 12.5);  // General: a number, no date
    book.SetCellNumber(1, 3, 0.75);  // a time of day: no date to move
    book.SetSelection(1, 3, 1, 3);
    book.SetNumberFormat("hh:mm");
    std::vector<std::uint8_t> stream = WrittenStream(book);
    TempProgDir dir;
    XlrdDump x;
    EXPECT_EQ(ReadOrFail(WriteCheckedFile(dir, "1900.xls", stream, x)).CellText(1, 1), "15/03/2023 00:00");
    EXPECT_EQ(x["datemode"], "0");

    StoreU16(stream.data() + FindRecordBody(stream, biff5::kDateMode), 1);
    TF1Book read = ReadOrFail(WriteCheckedFile(dir, "1904.xls", stream, x));
    EXPECT_EQ(x["datemode"], "1");
    EXPECT_EQ(x["cell.1.1.1"], "d:16/03/2027 00:00:00");
    EXPECT_EQ(read.CellText(1, 1), "16/03/2027 00:00");
    EXPECT_DOUBLE_EQ(read.CellNumber(1, 1), 46462);
    EXPECT_DOUBLE_EQ(read.CellNumber(1, 2), 12.5);
    EXPECT_EQ(read.CellText(1, 3), "18:00");
    EXPECT_DOUBLE_EQ(read.CellNumber(1, 3), 0.75);
    // Saved again, the book is on the 1900 base, and outside readers see the same date.
    XlrdDump again = WriteAndCheckWithXlrd(read, dir / "again.xls");
    EXPECT_EQ(again["datemode"], "0");
    EXPECT_EQ(again["cell.1.1.1"], "d:16/03/2027 00:00:00");
}

TEST(Biff5Reader, TextsAreReadInTheCodePageTheBookDeclares)
{
    TF1Book book;
    book.SetSheetName(1, "\u00C0\u00E1\u00E2\u00C3");  // the bytes C0 E1 E2 C3 in Windows-1252
    book.SetCellText(1, 1, "\u00C0\u00E1\u00E2");
    std::vector<std::uint8_t> stream = WrittenStream(book);
    StoreU16(stream.data() + FindRecordBody(stream, biff5::kCodePage), 1251);
    TempProgDir dir;
    XlrdDump x;
    TF1Book read = ReadOrFail(WriteCheckedFile(dir, "cyrillic.xls", stream, x));
    EXPECT_EQ(x["codepage"], "1251");
    EXPECT_EQ(x["sheet.1.name"], "\u0410\u0431\u0432\u0413");
    EXPECT_EQ(x["cell.1.1.1"], "t:\u0410\u0431\u0432");
    EXPECT_EQ(read.SheetName(1), "\u0410\u0431\u0432\u0413");
    EXPECT_EQ(read.CellText(1, 1), "\u0410\u0431\u0432");
}

TEST(Biff5Reader, EachDeclaredCodePageGivesItsCharacters)
{
    constexpr int kNone = -1;  // no CODEPAGE record at all
    struct Case {
        int codePage;
        std::vector<std::uint8_t> bytes;
        const char* text;
    } cases[] = {
        {1251, {0xC0, 0xE1, 0xE2}, "\u0410\u0431\u0432"},
        {1250, {0xA5, 0xB9}, "\u0104\u0105"},
        {1253, {0xC1, 0xE2}, "\u0391\u03B2"},
        {866, {0x80, 0xA1}, "\u0410\u0431"},
        {437, {0x82, 0x9C}, "\u00E9\u00A3"},
        {850, {0x82, 0xD1}, "\u00E9\u00D0"},
        {10000, {0x8A}, "\u00E4"},
        {932, {0x82, 0xA0}, "\u3042"},
        {1252, {0xC0, 0x80}, "\u00C0\u20AC"},
        {kNone, {0xC0, 0x80}, "\u00C0\u20AC"},
        {999, {0xC0, 0x80}, "\u00C0\u20AC"},  // a code page unknown here: Windows-1252
        {1251, {'a', 0x98, 'b'}, "a?b"},        // a byte without a character in 1251
        {932, {'a', 0x82}, "a?"},               // a double-byte character cut off
    };
    for (const Case& c : cases) {
        TF1Book book;
        book.SetCellText(1, 1, std::string(c.bytes.size(), 'x'));
        std::vector<std::uint8_t> stream = WrittenStream(book);
        std::size_t codePage = FindRecordBody(stream, biff5::kCodePage);
        if (c.codePage == kNone) StoreU16(stream.data() + codePage - 4, 0x00EF);  // a record the reader does not know
        else StoreU16(stream.data() + codePage, static_cast<std::uint16_t>(c.codePage));
        std::copy(c.bytes.begin(), c.bytes.end(), stream.begin() + static_cast<long>(FindRecordBody(stream, biff5::kLabel) + 8));
        std::string error;
        auto read = ReadBiff5Stream(stream, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->CellText(1, 1), c.text) << c.codePage;
    }
}

// A read book holds a small multiple of its file in memory, wherever its cells lie: a cell in the
// last row and column costs what a cell in A1 does.
TEST(Biff5Reader, MemoryFollowsTheCellsOfTheFileNotTheirPlaces)
{
    TF1Book book;
    book.SetNumSheets(256);
    for (int s = 1; s <= 256; ++s) {
        book.SetSheet(s);
        book.SetCellNumber(16384, 256, s);
        book.SetRowHeight(16384, 400);
    }
    std::vector<std::uint8_t> stream = WrittenStream(book);
    std::size_t before = HeapInUse();
    std::string error;
    auto read = ReadBiff5Stream(stream, error);
    std::size_t held = HeapInUse() - before;
    ASSERT_TRUE(read) << error;
    for (int s = 1; s <= 256; ++s) {
        const Worksheet& sheet = read->SheetAt(s);
        ASSERT_EQ(sheet.rows.size(), 1u) << s;
        EXPECT_EQ(sheet.rows.begin()->second.cells.Count(), 1u) << s;
        EXPECT_EQ(read->DisplayText(s, 16384, 256), std::to_string(s));
        EXPECT_EQ(sheet.RowHeight(16384), 400);
    }
    EXPECT_LT(held, 4 * stream.size()) << held << " bytes held for a stream of " << stream.size();
}

// The densest cells a file holds are formatted blanks in MULBLANK records, two bytes a cell in the
// file; the book holds them packed in about a byte each (once 16), and blanks in the default
// format take no memory at all.
TEST(Biff5Reader, MemoryOfFullRowsOfBlanksStaysASmallMultipleOfTheFile)
{
    TF1Book book;
    book.SetSelection(1, 1, 1, 1);
    book.SetBorder(1, 1, 1, 1, 1);  // A1 is written in XF 16, the first cell format after the default
    for (std::uint16_t xf : {std::uint16_t{biff5::kDefaultCellXf}, std::uint16_t{biff5::kDefaultCellXf + 1}}) {
        std::vector<std::uint8_t> stream = WrittenStream(book);
        ByteWriter rows;
        for (int r = 1; r < 4096; ++r) AppendRecord(rows, biff5::kMulBlank, MulBlankBody(r, 0, 256, xf));
        // The sheet is the stream's last part: rows inserted before its end move no sheet offset.
        stream.insert(stream.end() - 4, rows.Data().begin(), rows.Data().end());
        std::size_t before = HeapInUse();
        std::string error;
        auto read = ReadBiff5Stream(stream, error);
        std::size_t held = HeapInUse() - before;
        ASSERT_TRUE(read) << error;
        if (xf == biff5::kDefaultCellXf) {
            EXPECT_EQ(read->SheetAt(1).rows.size(), 1u);  // A1 alone
            EXPECT_LT(held, 65536u);
        } else {
            EXPECT_EQ(read->SheetAt(1).LastRow(), 4096);
            EXPECT_EQ(read->SheetAt(1).LastCol(), 256);
            EXPECT_LT(held, stream.size()) << held << " bytes held for a stream of " << stream.size();
        }
    }
}

// Cells listed from the last row back to the first read as the same sheet; rows named only by a
// blank in the default format, or by a row record of the default height, are not in use.
TEST(Biff5Reader, RowsListedBackwardsReadAsThoughForwards)
{
    TF1Book book;
    book.SetCellText(1, 1, "first");
    std::vector<std::uint8_t> stream = WrittenStream(book);
    ByteWriter rows;
    for (int r = 3000; r >= 2; --r) {
        ByteWriter number;
        number.U16(static_cast<std::uint16_t>(r - 1));
        number.U16(static_cast<std::uint16_t>(r % 7));
        number.U16(biff5::kDefaultCellXf);
        number.F64(r * 0.5);
        AppendRecord(rows, biff5::kNumber, number.Take());
    }
    AppendRecord(rows, biff5::kMulBlank, MulBlankBody(4000, 0, 3, biff5::kDefaultCellXf));
    ByteWriter row;
    for (std::uint16_t v : {std::uint16_t{4100}, std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{0x80FF}, std::uint16_t{0},
                            std::uint16_t{0}, std::uint16_t{0x0100}, std::uint16_t{biff5::kDefaultCellXf}})
        row.U16(v);
    AppendRecord(rows, biff5::kRow, row.Take());
    stream.insert(stream.end() - 4, rows.Data().begin(), rows.Data().end());
    std::string error;
    auto read = ReadBiff5Stream(stream, error);
    ASSERT_TRUE(read) << error;
    const Worksheet& sheet = read->SheetAt(1);
    ASSERT_EQ(sheet.rows.size(), 3000u);
    int expected = 1;
    for (const auto& [r, cells] : sheet.rows) EXPECT_EQ(r, expected++);
    EXPECT_EQ(read->CellText(1, 1), "first");
    for (int r = 2; r <= 3000; ++r) ASSERT_DOUBLE_EQ(read->CellNumber(r, r % 7 + 1), r * 0.5) << r;
    EXPECT_EQ(read->LastRow(), 3000);
}

// An RK value is a whole number or the upper half of a double, either of them possibly in
// hundredths: the book reads each as xlrd does, bit for bit, whatever its decimals.
TEST(Biff5Reader, RkValuesReadAsXlrdReadsThem)
{
    auto upper = [](double v) { return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(v) >> 32) & ~3u; };
    auto whole = [](int v) { return static_cast<std::uint32_t>(v) << 2 | 2u; };
    const std::uint32_t rks[] = {upper(1.5) | 1,  upper(0.25) | 1, upper(3.7) | 1,   upper(-4.5) | 1, upper(1.5),
                                 upper(3.7),      whole(150) | 1,  whole(-6399) | 1, whole(7) | 1,    whole(123456789) | 1,
                                 whole(-2)};
    TF1Book book;
    book.SetCellText(1, 1, "rk");
    std::vector<std::uint8_t> stream = WrittenStream(book);
    ByteWriter cells;
    for (std::size_t k = 0; k < std::size(rks); ++k) {
        ByteWriter rk;
        rk.U16(1);
        rk.U16(static_cast<std::uint16_t>(k));
        rk.U16(biff5::kDefaultCellXf);
        rk.U32(rks[k]);
        AppendRecord(cells, biff5::kRk, rk.Take());
    }
    stream.insert(stream.end() - 4, cells.Data().begin(), cells.Data().end());
    TempProgDir dir;
    XlrdDump x;
    const TF1Book read = ReadOrFail(WriteCheckedFile(dir, "rk.xls", stream, x));
    for (std::size_t k = 0; k < std::size(rks); ++k) {
        const std::string key = "cell.1.2." + std::to_string(k + 1);
        ASSERT_EQ(x[key].substr(0, 2), "n:") << key << " " << x[key];
        const double expected = std::stod(x[key].substr(2));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read.CellNumber(2, static_cast<int>(k) + 1)), std::bit_cast<std::uint64_t>(expected))
            << std::hex << rks[k] << ": " << read.CellNumber(2, static_cast<int>(k) + 1) << " for " << x[key];
    }
}

// Rows whose cells a file lists from the last column to the first, then formats again with a
// blank over them all, read as though listed in order: each cell keeps its number and takes the
// format.
TEST(Biff5Reader, CellsListedOutOfOrderAndFormattedAgainKeepTheirValues)
{
    int type = 0;
    std::string error;
    auto read = ReadBookBytes(RowsOutOfOrderWorkbook(64), type, error);
    ASSERT_TRUE(read) << error;
    const Worksheet& sheet = read->SheetAt(1);
    ASSERT_EQ(sheet.LastRow(), 64);
    const std::uint32_t formatted = sheet.Find(2, 1)->style;
    EXPECT_NE(formatted, 0u);
    for (int r = 2; r <= 64; ++r)
        for (int c = 1; c <= kExcelMaxCols; ++c) {
            const std::optional<Cell> cell = sheet.Find(r, c);
            ASSERT_TRUE(cell && cell->kind == CellKind::Number) << r << "," << c;
            ASSERT_EQ(cell->number, c - 1) << r << "," << c;
            ASSERT_EQ(cell->style, formatted) << r << "," << c;
        }
}

// A book keeps as many fonts and number formats as the XFs it keeps can name, 4096 of each, and
// passes over those beyond, as it does XFs: an XF naming the last font and format kept shows
// them, one naming the first passed over the default font and General. A file of two million
// fonts was held at four times its size.
TEST(Biff5Reader, FontsAndFormatsBeyondTheMostKeptArePassedOver)
{
    TF1Book book;
    book.SetCellText(1, 1, "x");
    const std::vector<std::uint8_t> written = WrittenStream(book);
    const int fonts = RecordCount(written, biff5::kFont) + 1;  // font 4 is not in the file
    const int formats = RecordCount(written, biff5::kFormat);
    const int xfs = RecordCount(written, biff5::kXf);
    ASSERT_GE(fonts, 5);
    ByteWriter globals;
    for (int font = fonts; font < 4095; ++font) AppendRecord(globals, biff5::kFont, FontBody("Filler"));
    AppendRecord(globals, biff5::kFont, FontBody("Kept"));  // font 4095
    AppendRecord(globals, biff5::kFont, FontBody("Passed"));
    for (int format = formats; format < 4095; ++format)
        AppendRecord(globals, biff5::kFormat, FormatBody(static_cast<std::uint16_t>(1000 + format), "0.00000"));
    AppendRecord(globals, biff5::kFormat, FormatBody(900, "0.0"));  // the 4096th format
    AppendRecord(globals, biff5::kFormat, FormatBody(901, "0.000"));
    AppendRecord(globals, biff5::kXf, XfBody(4095, 900));
    AppendRecord(globals, biff5::kXf, XfBody(4096, 901));
    std::vector<std::uint8_t> stream = WrittenStreamWithGlobals(book, globals);
    ByteWriter cells;
    AppendRecord(cells, biff5::kRk, RkBody(1, 0, static_cast<std::uint16_t>(xfs), 1));
    AppendRecord(cells, biff5::kRk, RkBody(1, 1, static_cast<std::uint16_t>(xfs + 1), 2));
    stream.insert(stream.end() - 4, cells.Data().begin(), cells.Data().end());
    std::string error;
    auto read = ReadBiff5Stream(stream, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->CellText(1, 1), "x");
    EXPECT_EQ(StyleAt(*read, 1, 2, 1).font.name, "Kept");
    EXPECT_EQ(read->DisplayText(1, 2, 1), "1.0");
    EXPECT_EQ(StyleAt(*read, 1, 2, 2).font, CellFont{});
    EXPECT_EQ(read->DisplayText(1, 2, 2), "2");
}

// Rows taking turns at cells listed from the last column to the first, two, three, sixteen or
// sixty-five at a time, read as the same records in row order do, and in about the same processor
// time (the least of three reads, within three times the in-order read's): each cell had unpacked
// its row and packed the row before, and two rows taking turns took 48 times as long.
TEST(Biff5Reader, RowsTakingTurnsAtCellsOutOfOrderReadAsFastAsInRowOrder)
{
    for (bool restyled : {false, true}) {
        std::vector<std::uint8_t> expected;
        const double inOrder = LeastReadSeconds(RowsTakingTurnsWorkbook(1024, 1, restyled), expected);
        for (int turns : {2, 3, 16, 65}) {
            std::vector<std::uint8_t> written;
            const double seconds = LeastReadSeconds(RowsTakingTurnsWorkbook(1024, turns, restyled), written);
            EXPECT_TRUE(written == expected) << turns << " rows taking turns, restyled " << restyled;
            EXPECT_LT(seconds, 3 * inOrder) << turns << " rows taking turns, restyled " << restyled << ": " << seconds
                                            << " s against " << inOrder << " s in row order";
        }
    }
}

// A formula's text result lies in a STRING record of its own, without a cell's row, column and
// format: a text of up to three characters makes a record shorter than those, which refused the
// whole book.
TEST(Biff5Reader, AShortFormulaTextIsRead)
{
    const TF1Book book = ReadAsGnumericShowsIt(KeptWorkbook("formula_texts_of_up_to_four_characters.xls"));
    const char* texts[] = {"x", "ok", "", "Yes", "x", "four"};
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(book.CellText(1, c), texts[c - 1]) << c;
}

// A writer splits a label longer than a record into the label and CONTINUE records: the text is
// read whole, as Gnumeric reads it, and the record after it too. A book holding such a label is
// refused an Excel 5.0 save with the cell named, as a label over 255 characters is.
TEST(Biff5Reader, ALabelGoingOnInContinueRecordsIsReadWhole)
{
    const TF1Book book = ReadAsGnumericShowsIt(KeptWorkbook("labels_going_on_in_continue_records.xls"));
    auto letters = [](std::size_t count, std::size_t from) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('a' + (i + from) % 26);
        return text;
    };
    EXPECT_EQ(book.CellText(1, 1), letters(2100, 0));  // a label and one CONTINUE record
    EXPECT_EQ(book.CellText(1, 2), "z");
    EXPECT_EQ(book.CellText(2, 1), letters(4200, 3));  // a label and two
    TempProgDir dir;
    ScriptedMessages messages;
    EXPECT_FALSE(book.WriteFile(dir / "long.xls", kFileTypeExcel5));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("Cell A1 of sheet \"long.csv\" holds 2100 characters"), std::string::npos)
        << messages.messages[0].text;
}

// The bytes a label's count asks for are taken from as many CONTINUE records as hold them; a
// label whose CONTINUE records hold fewer, or that no CONTINUE record follows, is a damaged file.
TEST(Biff5Reader, ALabelIsJoinedFromTheContinueRecordsThatHoldItsBytes)
{
    TF1Book book;
    book.SetCellText(1, 1, "abc");
    book.SetCellText(1, 2, "next");
    const std::vector<std::uint8_t> written = WrittenStream(book);
    const std::size_t label = FindRecordBody(written, biff5::kLabel);
    struct Case {
        std::vector<std::vector<std::uint8_t>> continues;
        const char* text;  // nullptr: refused
    } cases[] = {
        {{{'d', 'e'}}, "abcde"},
        {{{'d'}, {}, {'e'}}, "abcde"},
        {{{'d', 'e', 'f'}}, "abcde"},  // bytes beyond the text are passed over
        {{{'d'}}, nullptr},
        {{}, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> stream = written;
        StoreU16(stream.data() + label + 6, 5);  // the count: five characters, three in the record
        ByteWriter records;
        for (const auto& body : c.continues) AppendRecord(records, biff5::kContinue, body);
        stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(label + 8 + 3), records.Data().begin(), records.Data().end());
        std::string error;
        const auto read = ReadBiff5Stream(stream, error);
        if (!c.text) {
            EXPECT_FALSE(read) << c.continues.size();
            EXPECT_EQ(error, "The workbook is damaged (a label runs past its record).");
            continue;
        }
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->CellText(1, 1), c.text);
        EXPECT_EQ(read->CellText(1, 2), "next");
    }
}

// A formula's cached boolean or error shows as a BOOLERR record's does, as Gnumeric and xlrd
// read them: the error "#DIV/0!" of =1/0 read as a blank cell.
TEST(Biff5Reader, AFormulasCachedErrorIsShown)
{
    const std::string path = KeptWorkbook("booleans_and_errors_of_cells_and_formulas.xls");
    const TF1Book book = ReadAsGnumericShowsIt(path);
    const XlrdDump x = CheckWithXlrd(path);
    for (int c = 1; c <= 10; ++c) {
        const std::string value = x["cell.1.1." + std::to_string(c)];
        ASSERT_GE(value.size(), 2u) << value;
        EXPECT_EQ(book.CellText(1, c), value.substr(2)) << value;
        const std::optional<Cell> cell = book.SheetAt(1).Find(1, c);
        const bool code = value[0] == 'l' || value[0] == 'e';
        EXPECT_EQ(cell && cell->kind == CellKind::Code, code) << value;
        if (code) {
            EXPECT_EQ(IsErrorCode(cell->number), value[0] == 'e') << value;
        }
    }
}

// A writer may leave out the padding of a file's last sector: a stream ending in it is read when
// its bytes lie in the file, in the file's sectors as in the mini stream, as xlrd reads it. One
// byte fewer is a damaged file.
TEST(Biff5Reader, AFileWhoseLastSectorLacksItsPaddingIsRead)
{
    struct Case {
        int rows;
        bool miniStream;
        const char* cutShort;
    } cases[] = {{300, false, "The workbook is damaged (a sector chain leaves the file)."},
                 {3, true, "The workbook is damaged (the mini stream is cut short)."}};
    for (const Case& c : cases) {
        TF1Book book;
        for (int r = 1; r <= c.rows; ++r) {
            book.SetCellNumber(r, 1, r + 0.5);
            book.SetCellText(r, 2, "row " + std::to_string(r));
        }
        const std::vector<std::uint8_t> stream = WrittenStream(book);
        ASSERT_EQ(stream.size() < 4096, c.miniStream);
        ASSERT_NE(stream.size() % (c.miniStream ? 64 : 512), 0u) << "the stream ends inside a sector";
        const std::vector<std::uint8_t> file = StreamLastWithoutPaddingFile(stream);
        ASSERT_NE(file.size() % 512, 0u);
        int type = 0;
        std::string error;
        const auto read = ReadBookBytes(file, type, error);
        ASSERT_TRUE(read) << error;
        for (int r = 1; r <= c.rows; ++r) {
            ASSERT_EQ(read->CellNumber(r, 1), r + 0.5) << r;
            ASSERT_EQ(read->CellText(r, 2), "row " + std::to_string(r)) << r;
        }
        TempProgDir dir;
        ASSERT_TRUE(WriteFileAtomic(dir / "unpadded.xls", file));
        const XlrdDump x = RunXlrd(dir / "unpadded.xls");
        EXPECT_FALSE(x.Has("error")) << x["error"];
        EXPECT_EQ(x["sheet.1.nrows"], std::to_string(c.rows));
        EXPECT_EQ(x["cell.1." + std::to_string(c.rows) + ".2"], "t:row " + std::to_string(c.rows));

        const std::vector<std::uint8_t> shorter(file.begin(), file.end() - 1);
        EXPECT_FALSE(ReadBookBytes(shorter, type, error)) << c.rows;
        EXPECT_EQ(error, c.cutShort);
    }
}

// Booleans and errors keep their kind through a read and a save, and a number that is no number
// is saved as the error #NUM! it shows: a workbook read and saved, then read and saved again,
// gives the bytes of its first save, each cell showing what it showed, and xlrd sees booleans and
// errors where they are.
TEST(Biff5Reader, AWorkbookReadAndSavedTwiceGivesTheBytesOfItsFirstSave)
{
    TempProgDir dir;
    const std::string crafted = dir / "crafted.xls";
    ASSERT_TRUE(WriteFileAtomic(crafted, WriteCompoundFile("Book", BooleansErrorsAndNoNumbersStream())));
    for (const std::string& path : {KeptWorkbook("booleans_and_errors_of_cells_and_formulas.xls"), crafted}) {
        const XlrdDump before = CheckWithXlrd(path);
        const TF1Book read = ReadOrFail(path);
        std::string error;
        const auto first = BookFileBytes(read, kFileTypeExcel5, error);
        ASSERT_TRUE(first) << error;
        int type = 0;
        const auto again = ReadBookBytes(*first, type, error);
        ASSERT_TRUE(again) << error;
        const auto second = BookFileBytes(*again, kFileTypeExcel5, error);
        ASSERT_TRUE(second) << error;
        EXPECT_TRUE(*first == *second) << path;
        for (const auto& [r, row] : read.SheetAt(1).rows)
            for (const Cell& cell : row.cells) {
                EXPECT_EQ(again->CellText(r, cell.col), read.DisplayText(cell)) << path << " " << r << "," << cell.col;
                EXPECT_EQ(again->StyleOf(*again->SheetAt(1).Find(r, cell.col)), read.StyleOf(cell)) << path << " " << r << "," << cell.col;
            }
        // Booleans and errors stay so; an error value that names no error is #N/A, as it shows.
        ASSERT_TRUE(WriteFileAtomic(dir / "first.xls", *first));
        const XlrdDump x = CheckWithXlrd(dir / "first.xls");
        for (const auto& [key, value] : before.values) {
            std::string expected;
            if (value.starts_with("l:") || value.starts_with("e:")) expected = value == "e:?" ? "e:#N/A" : value;
            if (value == "n:nan" || value == "n:inf" || value == "n:-inf") expected = "e:#NUM!";
            if (key.starts_with("cell.") && !expected.empty()) {
                EXPECT_EQ(x[key], expected) << path << " " << key;
            }
        }
    }
    const TF1Book book = ReadOrFail(crafted);
    const std::vector<std::vector<std::string>> shown = {
        {"kinds"},
        {"#NUM!", "#NUM!", "#NUM!", "#NUM!", "#NUM!", "#NUM!"},
        {"TRUE", "FALSE", "TRUE", "#DIV/0!", "#N/A", "#NUM!", "#VALUE!", "#REF!", "#NAME?", "#NULL!", "#N/A"},
        {"TRUE", "FALSE", "#DIV/0!", "#NUM!", "", "text"}};
    for (std::size_t r = 0; r < shown.size(); ++r)
        for (std::size_t c = 0; c < shown[r].size(); ++c)
            EXPECT_EQ(book.CellText(static_cast<int>(r) + 1, static_cast<int>(c) + 1), shown[r][c]) << r + 1 << "," << c + 1;
}

// Cells in any order read as the same cells listed row after row from the first column do, and
// within four times that read's processor time: sixty-five rows taking turns at cells from the
// last column to the first, more rows than a reader ever kept unpacked, and every cell at random.
// Each such cell had unpacked its row, 63 to 100 times the in-order read. The least of five reads
// of each, the files read in turns so that a busy spell of the machine weighs on all alike.
TEST(Biff5Reader, CellsInAnyOrderReadWithinFourTimesTheSameCellsInRowOrder)
{
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {
        {"row order", CellsInRandomOrderWorkbook(1024, false)},
        {"65 rows taking turns", RowsTakingTurnsWorkbook(1024, 65, false)},
        {"random order", CellsInRandomOrderWorkbook(1024, true)}};
    std::vector<double> least(files.size(), std::numeric_limits<double>::max());
    std::vector<std::vector<std::uint8_t>> written(files.size());
    for (int k = 0; k < 5; ++k)
        for (std::size_t i = 0; i < files.size(); ++i) least[i] = std::min(least[i], ReadSeconds(files[i].second, written[i]));
    for (std::size_t i = 1; i < files.size(); ++i) {
        EXPECT_TRUE(written[i] == written[0]) << files[i].first;
        EXPECT_LT(least[i], 4 * least[0]) << files[i].first << ": " << least[i] << " s against " << least[0] << " s in row order";
    }
}
