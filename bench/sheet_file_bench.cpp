// Writing and reading back a 16000-row x 12-column formatted sheet as Excel 5.0, against a plain
// write of a file of the same size; and the memory a read takes of the densest files: a text of
// 16384 rows of 256 one-digit numbers, and a workbook of 16384 rows of 256 formatted blanks in
// MULBLANK records (two bytes a cell). Each of those states its peak as a multiple of the file's
// size (peak_x_file, at most 3), as do a read of a workbook whose rows list their cells from the
// last to the first and then format them all again, one of two million font records, and reads
// of 16384 rows of 256 numbers listed by rows taking turns at their cells from the last column to
// the first, 2, 3, 16 or 65 at a time (numbers in RK records, or numbers in order formatted again
// by blanks so), against the same records in row order (x_in_order, at most 3), and of 8192 rows
// of 256 numbers in RK records listed by 65 rows taking turns so (order 1) or at random (order
// 2), against the same cells listed row after row from the first column (order 0; x_in_order at
// most 4): those state their processor time as a multiple of the in-order read's.
#include "bench_memory.h"
#include "bench_timing.h"
#include "fixtures/biff5_crafting.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/file_io.h"
#include "sheet/sheet_book.h"
#include "sheet/sheet_files.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>

namespace {
TF1Book FormattedSheet()
{
    TF1Book book;
    book.SetCellText(13, 2, "Date");
    for (int c = 3; c <= 13; ++c) book.SetCellText(13, c, "L1 - Max Percentile 95%");
    for (int r = 14; r < 14 + 16000; ++r) {
        book.SetCellEntry(r, 2, "10/02/2024 10:15");
        for (int c = 3; c <= 13; ++c) book.SetCellEntry(r, c, std::to_string(200 + r % 50) + ".25");
    }
    book.SetSelection(13, 2, 13 + 16000, 13);
    book.SetBorder(2, 1, 1, 1, 1);
    book.SetAlignment(4, false, 2, 0);
    book.SetSelection(13, 2, 13, 13);
    book.SetPattern(1, 0xC0C0C0, 0xC0C0C0);
    book.SetFont("Arial", 10, true);
    book.AutoFitColumns(13, 2, 13 + 16000, 13, true);
    return book;
}

struct Files {
    TempProgDir dir;
    TF1Book book = FormattedSheet();
    std::string path = dir / "bench.xls";
    std::size_t size = 0;
    Files()
    {
        book.WriteFile(path, kFileTypeExcel5);
        size = static_cast<std::size_t>(*FileSize(path));
    }
};

Files& Shared()
{
    static Files files;
    return files;
}

struct DenseFiles {
    TempProgDir dir;
    std::string text = dir / "digits.txt";
    std::string workbook = dir / "blanks.xls";
    std::string outOfOrder = dir / "out_of_order.xls";
    std::string fonts = dir / "fonts.xls";
    DenseFiles()
    {
        WriteTable(text, kExcelMaxRows, kExcelMaxCols, "1");
        WriteFileAtomic(workbook, BlankRowsWorkbook(kExcelMaxRows));
        WriteFileAtomic(outOfOrder, RowsOutOfOrderWorkbook(kExcelMaxRows));
        WriteFileAtomic(fonts, FontsWorkbook(2000000));
    }
};

DenseFiles& Dense()
{
    static DenseFiles files;
    return files;
}

// Reads the file again and again; the peak above what was resident before each read. The
// processor seconds a read takes.
double ReadMeasuringPeak(benchmark::State& state, const std::string& path)
{
    const double fileMegabytes = static_cast<double>(*FileSize(path)) / (1 << 20);
    double peak = 0, seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double baseline = PeakMemoryBaseline();
        state.ResumeTiming();
        const double started = ProcessorSeconds();
        {
            TF1Book book;
            benchmark::DoNotOptimize(book.ReadFile(path));
        }
        seconds += ProcessorSeconds() - started;
        peak = std::max(peak, StatusMegabytes("VmHWM") - baseline);
    }
    state.counters["file_MB"] = fileMegabytes;
    state.counters["peak_MB"] = peak;
    state.counters["peak_x_file"] = peak / fileMegabytes;
    return seconds / static_cast<double>(state.iterations());
}

// The workbook of 16384 rows listed by `turns` rows taking turns, written when first asked for.
const std::string& RowsTakingTurnsFile(int turns, bool restyled)
{
    static TempProgDir dir;
    static std::map<std::pair<int, bool>, std::string> paths;
    auto [at, added] = paths.try_emplace({turns, restyled});
    if (added) {
        at->second = dir / ("turns" + std::to_string(turns) + (restyled ? "_restyled.xls" : ".xls"));
        WriteFileAtomic(at->second, RowsTakingTurnsWorkbook(kExcelMaxRows, turns, restyled));
    }
    return at->second;
}

ReadBaseline inRowOrder[2];  // by restyled

// The same 8192 rows of numbers listed in row order from the first column, by 65 rows taking
// turns from the last column, or at random, written when first asked for.
enum CellOrder { kRowOrder, kSixtyFiveRowsTakingTurns, kRandomOrder };
const std::string& CellOrderFile(int order)
{
    static TempProgDir dir;
    static std::map<int, std::string> paths;
    auto [at, added] = paths.try_emplace(order);
    if (added) {
        at->second = dir / ("order" + std::to_string(order) + ".xls");
        WriteFileAtomic(at->second, order == kSixtyFiveRowsTakingTurns ? RowsTakingTurnsWorkbook(8192, 65, false)
                                                                       : CellsInRandomOrderWorkbook(8192, order == kRandomOrder));
    }
    return at->second;
}

ReadBaseline cellsInRowOrder;
}  // namespace

static void BM_BuildFormattedSheet(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(FormattedSheet());
}
BENCHMARK(BM_BuildFormattedSheet)->Unit(benchmark::kMillisecond);

static void BM_WriteExcel5(benchmark::State& state)
{
    Files& f = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(f.book.WriteFile(f.path, kFileTypeExcel5));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.size));
}
BENCHMARK(BM_WriteExcel5)->Unit(benchmark::kMillisecond);

static void BM_ReadExcel5(benchmark::State& state)
{
    Files& f = Shared();
    for (auto _ : state) {
        TF1Book book;
        benchmark::DoNotOptimize(book.ReadFile(f.path));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.size));
}
BENCHMARK(BM_ReadExcel5)->Unit(benchmark::kMillisecond);

static void BM_PlainWriteSameSize(benchmark::State& state)
{
    Files& f = Shared();
    Bytes bytes(f.size, 0x5A);
    std::string path = f.dir / "plain.bin";
    for (auto _ : state) benchmark::DoNotOptimize(WriteFileAtomic(path, bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.size));
}
BENCHMARK(BM_PlainWriteSameSize)->Unit(benchmark::kMillisecond);

static void BM_ReadTextOfDigits(benchmark::State& state) { ReadMeasuringPeak(state, Dense().text); }
BENCHMARK(BM_ReadTextOfDigits)->Unit(benchmark::kMillisecond);

static void BM_ReadWorkbookOfFormattedBlanks(benchmark::State& state) { ReadMeasuringPeak(state, Dense().workbook); }
BENCHMARK(BM_ReadWorkbookOfFormattedBlanks)->Unit(benchmark::kMillisecond);

static void BM_ReadWorkbookOfRowsOutOfOrder(benchmark::State& state) { ReadMeasuringPeak(state, Dense().outOfOrder); }
BENCHMARK(BM_ReadWorkbookOfRowsOutOfOrder)->Unit(benchmark::kMillisecond);

static void BM_ReadWorkbookOfFonts(benchmark::State& state) { ReadMeasuringPeak(state, Dense().fonts); }
BENCHMARK(BM_ReadWorkbookOfFonts)->Unit(benchmark::kMillisecond);

// Row order (turns 1) first, for the reads of rows taking turns to be weighed against; a set
// count of reads, so that each form is timed in one run alone.
static void BM_ReadWorkbookOfRowsTakingTurns(benchmark::State& state)
{
    const int turns = static_cast<int>(state.range(0));
    const bool restyled = state.range(1) != 0;
    const double seconds = ReadMeasuringPeak(state, RowsTakingTurnsFile(turns, restyled));
    if (turns == 1) inRowOrder[restyled].Add(seconds);
    else state.counters["x_in_order"] = seconds / inRowOrder[restyled].Seconds();
}
BENCHMARK(BM_ReadWorkbookOfRowsTakingTurns)
    ->ArgNames({"turns", "restyled"})
    ->ArgsProduct({{1, 2, 3, 16, 65}, {0, 1}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Row order first, as above.
static void BM_ReadWorkbookOfCellsInAnyOrder(benchmark::State& state)
{
    const int order = static_cast<int>(state.range(0));
    const double seconds = ReadMeasuringPeak(state, CellOrderFile(order));
    if (order == kRowOrder) cellsInRowOrder.Add(seconds);
    else state.counters["x_in_order"] = seconds / cellsInRowOrder.Seconds();
}
BENCHMARK(BM_ReadWorkbookOfCellsInAnyOrder)
    ->ArgName("order")
    ->DenseRange(kRowOrder, kRandomOrder)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
