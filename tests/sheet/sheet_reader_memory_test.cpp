// The memory a large text or workbook takes, refused or read, each read in a fresh process.
#include "fixtures/biff5_crafting.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/file_io.h"
#include "platform/scripted_messages.h"
#include "sheet/sheet_book.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <malloc.h>
#include <string>
#include <sys/resource.h>

namespace {
// Reads the file into a book in this process (a fresh one: see below), says on stderr how much
// the resident peak grew, a multiple of the file's size, and exits with 0 when the book read has
// `lastRow` as its last row (0: the file is refused) and the peak stayed below `most` times the
// size; the folder goes with it.
[[noreturn]] void ReadAndExit(const TempProgDir& dir, const std::string& path, int lastRow, double most)
{
    const double size = static_cast<double>(*FileSize(path));
    ScriptedMessages messages;
    malloc_trim(0);  // what writing the file freed is not there for the reading to reuse unseen
    std::ofstream("/proc/self/clear_refs") << "5";  // the kernel's peak set back to the present
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    int last = 0;
    {
        TF1Book book;
        if (book.ReadFile(path)) last = book.LastRow();
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const double peak = static_cast<double>(after.ru_maxrss - before.ru_maxrss) * 1024;
    std::fprintf(stderr, "peak %.1f MB for %.1f MB (%.2fx); %s\n", peak / (1 << 20), size / (1 << 20), peak / size,
                 messages.Texts().empty() ? "read" : messages.Texts()[0].c_str());
    std::filesystem::remove_all(dir.Path());
    std::_Exit(last == lastRow && peak < most * size ? 0 : 1);
}

// Writes the file `craft` makes into the folder, its bytes gone before the read; its path.
std::string WriteCrafted(const TempProgDir& dir, const std::string& name, const std::function<std::vector<std::uint8_t>()>& craft)
{
    const std::string path = dir / name;
    if (!WriteFileAtomic(path, craft())) std::_Exit(2);
    return path;
}
}  // namespace

// 64 MB of 2000 x 16384 one-digit cells once took 1.6 GB before failing; a text is read a block at
// a time and refused at its first line beyond a sheet's limits, so that file takes a megabyte, as
// does one whose quote on its second line never closes. A
// file at the limits is read within three times its size whatever its cells: 16384 rows of 256
// numbers of six characters, or of one digit (8 MB once took 8.3 times its size, 16 bytes a cell
// for two of the file's), and 8.5 MB of a workbook's formatted blanks (once 9.9 times, 16 bytes a
// cell for two). Each read runs in a fresh process (the test program started again for it), whose
// memory no earlier test has touched.
TEST(SheetReaders, LargeFilesAreRefusedOrReadWithinThreeTimesTheirSize)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempProgDir dir;
    const std::string crafted = WriteTable(dir / "crafted.txt", 16384, 2000, "1");
    EXPECT_EXIT(ReadAndExit(dir, crafted, 0, 0.1), testing::ExitedWithCode(0), "has more than 256 fields");
    // A quote that never closes would take the whole file into one field.
    const std::string unclosed = dir / "unclosed.txt";
    {
        std::ofstream out(unclosed, std::ios::binary);
        out << "1\r\n\"open\r\n";
        for (int i = 0; i < 16384; ++i) out << std::string(4000, '1') << "\r\n";
    }
    EXPECT_EXIT(ReadAndExit(dir, unclosed, 0, 0.1), testing::ExitedWithCode(0), "The field begins with a quote");
    const std::string numbers = WriteTable(dir / "numbers.txt", 16384, 256, "230.25");
    EXPECT_EXIT(ReadAndExit(dir, numbers, kExcelMaxRows, 3), testing::ExitedWithCode(0), "read");
    const std::string digits = WriteTable(dir / "digits.txt", 16384, 256, "1");
    EXPECT_EXIT(ReadAndExit(dir, digits, kExcelMaxRows, 3), testing::ExitedWithCode(0), "read");
    const std::string blanks = dir / "blanks.xls";
    ASSERT_TRUE(WriteFileAtomic(blanks, BlankRowsWorkbook(kExcelMaxRows)));
    EXPECT_EXIT(ReadAndExit(dir, blanks, kExcelMaxRows, 3), testing::ExitedWithCode(0), "read");
}

// Crafted workbooks are read within the same bounds, or refused at once: half a million font
// records (two million once took 3.95 times their file), a compound file whose every sector all
// its tables claim (at 51 MB it took 3.65 times its size before it was refused), rows taking
// turns at numbers listed from the last column to the first, two or sixty-five at a time, or at
// blanks formatting numbers so, and numbers listed at random. Each file is written in the process
// that reads it, so that no other read writes it again.
TEST(SheetReaders, CraftedWorkbooksAreRefusedOrReadWithinThreeTimesTheirSize)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempProgDir dir;
    EXPECT_EXIT(ReadAndExit(dir, WriteCrafted(dir, "fonts.xls", [] { return FontsWorkbook(500000); }), kExcelMaxRows, 3),
                testing::ExitedWithCode(0), "read");
    EXPECT_EXIT(ReadAndExit(dir, WriteCrafted(dir, "tables.xls", [] { return TablesClaimingEverySectorFile(32768); }), 0, 0.1),
                testing::ExitedWithCode(0), "sector counts beyond the file");
    for (bool restyled : {false, true})
        for (int turns : {2, 65}) {
            const auto turnsFile = [=] { return RowsTakingTurnsWorkbook(4096, turns, restyled); };
            EXPECT_EXIT(ReadAndExit(dir, WriteCrafted(dir, "turns.xls", turnsFile), 4096, 3), testing::ExitedWithCode(0), "read")
                << turns << " rows taking turns, restyled " << restyled;
        }
    EXPECT_EXIT(ReadAndExit(dir, WriteCrafted(dir, "random.xls", [] { return CellsInRandomOrderWorkbook(4096, true); }), 4096, 3),
                testing::ExitedWithCode(0), "read");
}
