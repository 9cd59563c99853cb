// The export tests' survey, exporter run and independent workbook checks.
#include "export_run.h"

#include "../sheet/xlrd_check.h"
#include "platform/file_io.h"
#include "survey/measure_file_info.h"

#include <charconv>
#include <gtest/gtest.h>

ExportRun::ExportRun()
{
    // The out folder must exist before any workbook path under it is written; the four texts set
    // below are the ones HeaderCells expects in rows 4 to 7.
    CreateFolder(dir / "out");
    selection.Name = "feeder.orv";
    selection.Description = "Feeder 3";
    selection.Site = "Substation";
    selection.Operator = "A. Engineer";
}

void ExportRun::Add(int measure, const std::string& dataFile)
{
    // The measure's slot is filled the way the wizard checks a file; EXPECT rather than ASSERT
    // lets the test go on, with the file name attached to the failure.
    TMeasureFileInfo& slot = selection.File(measure);
    EXPECT_TRUE(ReadMeasureFileInfo(dataFile, measure, slot)) << dataFile;
    // Only slots marked Selected are exported, and each needs an output path named in the format
    // in force now.
    slot.Selected = true;
    params.Measure(measure).OutputPath = Workbook(measure);
}

void ExportRun::SetInterval(double startMinute, double stopMinute)
{
    selection.Start = startMinute;
    // The constant widens the stop so that records inside the stop minute count: a stop of 10:04
    // still takes a record at 10:04:30. The start is used as given.
    selection.Stop = stopMinute + kStopMinuteExtraDays;
}

void ExportRun::SetFormat(ExportFormat format)
{
    params.Format = format;
    // Only measures already given a path are renamed, so calling SetFormat after Add changes their
    // extension without selecting other slots. Slots are numbered from 1.
    for (int k = 1; k <= kMeasureSlots; ++k)
        if (!params.Measure(k).OutputPath.empty()) params.Measure(k).OutputPath = Workbook(k);
}

std::string ExportRun::Workbook(int measure) const
{
    // For example, voltage in Excel 5.0 gives out/x_vm.xls, the name the abort test finds in the
    // folder.
    return ExportOutputPath(dir / "out", "x", measure, params.Format);
}

std::unique_ptr<TExporter> ExportRun::Run(int maxSteps)
{
    auto exporter = std::make_unique<TExporter>(selection, params);
    // Step returns false once the job ends; maxSteps only bounds a job that never ends, and the
    // EXPECT below then reports it as unfinished.
    for (int i = 0; i < maxSteps && exporter->Step(); ++i) {
    }
    EXPECT_TRUE(exporter->Finished());
    return exporter;
}

namespace {
std::optional<double> Number(const std::string& text)
{
    // Only digits, minus signs and dots are allowed, so "15/03/2024" and "1e5" are not numbers;
    // from_chars must then read the whole text, which rejects "1.2.3" and a lone "-".
    if (text.empty() || text.find_first_not_of("-0123456789.") != std::string::npos) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

// A missing file gives no rows. Lines end at CRLF, and a trailing CRLF adds no empty row because
// start then reaches the end. A last line without CRLF is taken whole.
std::vector<std::vector<std::string>> TextWorkbookCells(const std::string& path)
{
    std::vector<std::vector<std::string>> rows;
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return rows;
    const std::string text(bytes->begin(), bytes->end());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::vector<std::string> cells;
        std::size_t cell = start;
        while (true) {
            const std::size_t tab = text.find('\t', cell);
            // A tab past the line's end belongs to a later line, so the rest of this line is its
            // last cell.
            if (tab == std::string::npos || tab > end) {
                cells.push_back(text.substr(cell, end - cell));
                break;
            }
            cells.push_back(text.substr(cell, tab - cell));
            cell = tab + 1;
        }
        rows.push_back(std::move(cells));
        start = end + 2;
    }
    return rows;
}

void ExpectCells(const std::string& path, ExportFormat format, const std::vector<ExpectedCell>& cells)
{
    if (format == ExportText) {
        const auto rows = TextWorkbookCells(path);
        for (const ExpectedCell& c : cells) {
            // Rows and columns are counted from 1; a cell beyond a short line or beyond the file
            // reads as "", so expecting "" also matches a cell that was never written.
            const auto r = static_cast<std::size_t>(c.row - 1), k = static_cast<std::size_t>(c.col - 1);
            const std::string shown = r < rows.size() && k < rows[r].size() ? rows[r][k] : "";
            EXPECT_EQ(shown, c.text) << path << " row " << c.row << " column " << c.col;
        }
        return;
    }
    // The xlrd dump names cells "cell.1.<row>.<col>" and types each value with a prefix: "b:" for
    // blank, "n:" for a number, "t:" for text. A cell absent from the dump counts as blank.
    const XlrdDump x = CheckWithXlrd(path);
    for (const ExpectedCell& c : cells) {
        const std::string key = "cell.1." + std::to_string(c.row) + "." + std::to_string(c.col);
        const std::string where = path + " row " + std::to_string(c.row) + " column " + std::to_string(c.col);
        const std::string got = x.Has(key) ? x[key] : "b:";
        if (c.text.empty()) {
            EXPECT_EQ(got, "b:") << where;
        } else if (auto number = Number(c.text); number && !c.literal) {
            ASSERT_EQ(got.substr(0, 2), "n:") << where << ": " << got;
            EXPECT_EQ(Number(got.substr(2)).value_or(-1e300), *number) << where << ": " << got;
        } else {
            // A literal text must be a text cell exactly; anything else gets whatever type
            // XlrdTypedText gives its text, such as a date cell for a date-time.
            EXPECT_EQ(got, c.literal ? "t:" + c.text : XlrdTypedText(c.text)) << where;
        }
    }
}

std::vector<ExpectedCell> HeaderCells(const std::string& measureName, const std::string& start, const std::string& stop,
                                      int records)
{
    // Labels sit in column 2 and values in column 4. The survey values are those ExportRun's
    // constructor sets; the dates and the record count are literal, so in Excel they must be text
    // cells, not numbers.
    return {{2, 2, "Tarn - Zidevid Phase Monitor"},
            {4, 2, "Survey:"},
            {4, 4, "feeder.orv"},
            {5, 2, "Description:"},
            {5, 4, "Feeder 3"},
            {6, 2, "Site:"},
            {6, 4, "Substation"},
            {7, 2, "Operator:"},
            {7, 4, "A. Engineer"},
            {8, 2, "Exported measures:"},
            {8, 4, measureName},
            {9, 2, "Start date:"},
            {9, 4, start, true},
            {10, 2, "Stop date:"},
            {10, 4, stop, true},
            {11, 2, "Records:"},
            {11, 4, std::to_string(records), true}};
}

std::vector<ExpectedCell> TitleCells(const std::vector<std::string>& titles)
{
    // Data titles start in column 3: two titles land in columns 3 and 4.
    std::vector<ExpectedCell> cells = {{13, 2, "Date"}};
    for (std::size_t i = 0; i < titles.size(); ++i) cells.push_back({13, 3 + static_cast<int>(i), titles[i]});
    return cells;
}
