// The waveform values sheet's book: information block, titles, sample rows and formatting.
#include "export/waveform_values.h"

#include "export/export_sheet.h"
#include "survey/channel_sets.h"
#include "survey/event_texts.h"
#include "survey/number_text.h"
#include "survey/text_tables.h"

#include <algorithm>

namespace {
// Labels share column 2 with the sample times below, values sit two columns to the right, and the
// trace columns follow the time column.
constexpr int kLabelColumn = 2, kValueColumn = 4, kTimeColumn = 2;
// Sheets after the first carry no information block, so their titles sit on row 2 and their
// samples start on row 3.
constexpr int kLaterTitleRow = 2;
// Samples of one trace per step: a step stays well inside a tick's share of time.
constexpr int kSamplesPerStep = 2000;

int TitleRow(int sheet) { return sheet == 1 ? kWaveformFirstTitleRow : kLaterTitleRow; }

// A single sheet keeps the plain measure name; otherwise the name gains the sheet number and the
// count, so sheet 2 of 3 ends in " (2-3)".
std::string SheetName(int sheet, int sheets)
{
    const std::string name(MeasureName(MeasureSamples));
    if (sheets == 1) return name;
    return name + " (" + std::to_string(sheet) + "-" + std::to_string(sheets) + ")";
}
}  // namespace

// Titles and Channels are filled together, so column i's title belongs to Channels[i]; entries
// with item 0, or with no channel found, add no column.
TWaveformColumns WaveformTraceColumns(const TSamplesRecord& record, const TTraceSettings& traces)
{
    TWaveformColumns columns;
    const std::uint8_t set = record.Head.ChannelSet;
    const int aux = AuxTraceItem(set);
    for (const TTraceEntry& e : traces.Entries) {
        if (e.Item == 0) continue;
        // The auxiliary channel has no phase: whatever phase its trace carries, it shows it.
        const TChannelTrace trace{e.Item, aux != 0 && e.Item >= aux ? 0 : e.Phase};
        if (const auto channel = ChannelOfTrace(set, trace)) {
            columns.Titles.push_back(ChannelTitle(record.Key(), *channel));
            columns.Channels.push_back(*channel);
        }
    }
    return columns;
}

// Zero samples still give one sheet, and so do R-1 samples, where R is kWaveformSheetRows.
int WaveformSheetCount(int samples) { return samples / kWaveformSheetRows + 1; }
int WaveformSampleSheet(int k) { return k / kWaveformSheetRows + 1; }
// Sample k = R + 3 lands on sheet 2, on row kLaterTitleRow + 1 + 3 = 6.
int WaveformSampleRow(int k) { return TitleRow(WaveformSampleSheet(k)) + 1 + k % kWaveformSheetRows; }

int WaveformLastRow(int sheet, int samples)
{
    // These are the samples left for this sheet, clamped to 0..R: the last sheet gets the
    // remainder, and a sheet with none returns its title row.
    const int onSheet = std::clamp(samples - (sheet - 1) * kWaveformSheetRows, 0, kWaveformSheetRows);
    return TitleRow(sheet) + onSheet;
}

// Sets the sheet count that FormatWaveformBook loops over, so it must run first; titles are
// written in the order TWaveformRows::Step fills the columns, with trace i at kTimeColumn + 1 + i.
void StartWaveformBook(TF1Book& book, const TSamplesRecord& record, const std::string& samplesPath, int eventNumber,
                       std::uint32_t periodRecords, const std::vector<std::string>& titles)
{
    const TSamplesRecordHead& head = record.Head;
    const int sheets = WaveformSheetCount(head.SamplesPerChannel);
    book.SetNumSheets(sheets);
    for (int s = 1; s <= sheets; ++s) {
        book.SetSheet(s);
        book.SetSheetName(s, SheetName(s, sheets));
        book.SetColumnWidth(1, 400);
        const int row = TitleRow(s);
        book.SetCellText(row, kTimeColumn, "Date");
        int col = kTimeColumn;
        for (const std::string& title : titles) book.SetCellText(row, ++col, title);
    }
    book.SetSheet(1);
    // The trigger counts are scaled by 10 to the milliseconds shown in the block and in the range
    // line.
    const int pre = head.PreTrigger * 10, post = head.PostTrigger * 10;
    const auto time = SamplesRecordTime(head, false);
    // The event's date stays text, as the export's interval dates do: its column is fitted to the
    // samples below, where a date would show as "#" instead of reaching over the cells beside.
    struct Line {
        const char* label;
        std::string value;
        bool typed = true;
    };
    const Line block[] = {
        {"Current Event: ", std::to_string(eventNumber) + " of " + std::to_string(periodRecords)},
        {"Values number:", std::to_string(head.SamplesPerChannel)},
        {"Exported File:", samplesPath},
        {"Event date:", time ? EventDateText(*time) : "", false},
        {"Pre-trigger time:", std::to_string(pre) + " ms"},
        {"Post-trigger time:", std::to_string(post) + " ms"},
    };
    book.SetCellEntry(2, kLabelColumn, std::string(kExportProductLine));
    // Six lines, matching the array, fill rows 3 to 8 below the product line on row 2; row 10 gets
    // the time range.
    for (int i = 0; i < 6; ++i) {
        book.SetCellEntry(3 + i, kLabelColumn, block[i].label);
        if (block[i].typed) book.SetCellEntry(3 + i, kValueColumn, block[i].value);
        else book.SetCellText(3 + i, kValueColumn, block[i].value);
    }
    // The range ends one sample interval before post: pre 20, post 50 and an interval of 1 give
    // -20 and 49 as its ends.
    book.SetCellEntry(10, kLabelColumn, "from " + FormatFixed(-pre, 2) + " to " +
                                            FormatFixed(post - SampleIntervalMs(head), 2) + " ms");
}

void FormatWaveformBook(TF1Book& book, int samples, int valueColumns)
{
    const int lastCol = kTimeColumn + valueColumns;
    book.SetSheet(1);
    // Each format call applies to the selection set just before it, so the order of selecting and
    // formatting matters.
    book.SetSelection(2, kTimeColumn, 2, lastCol);
    book.SetFont("Arial", 10, true);
    book.SetSelection(2, kTimeColumn, 10, lastCol);
    book.SetAlignment(2, false, 2, 0);
    book.SetSelection(10, kTimeColumn, 10, lastCol);
    book.SetFont("Arial", 9, false);
    for (int s = 1; s <= book.NumSheets(); ++s) {
        book.SetSheet(s);
        const int title = TitleRow(s);
        book.SetSelection(title, kTimeColumn, title, lastCol);
        if (s == 1) book.SetBorder(2, 10, 11, 10, 10);
        else book.SetBorder(2, 1, 11, 1, 1);
        book.SetFont("Arial", 10, true);
        book.SetAlignment(3, false, 2, 0);
        const int last = WaveformLastRow(s, samples);
        // A sheet without samples has last equal to title and gets no cell borders below its
        // titles.
        if (last > title) {
            book.SetSelection(title + 1, kTimeColumn, last, lastCol);
            book.SetBorder(2, 1, 1, 1, 1);
        }
        // Sheet 1 is fitted from the information block's last rows on, so its long labels above
        // do not widen the columns.
        if (s == 1) book.AutoFitColumns(9, kTimeColumn, last, lastCol + 1, false);
        else book.AutoFitColumns(-1, kTimeColumn, -1, lastCol + 1, false);
        book.SetRow(1);
        book.SetCol(1);
    }
    book.SetMaxCol(lastCol + 11);
    book.SetSheet(1);
}

TWaveformRows::TWaveformRows(TSamplesRecord record, TWaveformColumns columns)
    : record_(std::move(record)), columns_(std::move(columns))
{
}

std::int64_t TWaveformRows::TotalValues() const
{
    // The count is widened to 64 bits before multiplying, so a large channel count times the
    // samples per channel cannot overflow int.
    return static_cast<std::int64_t>(columns_.Channels.size()) * record_.Head.SamplesPerChannel;
}

// Writes at most kSamplesPerStep values of one trace per call, trace after trace; trace 0 also
// writes the time column.
RowsStep TWaveformRows::Step(TF1Book& book, TRowCounters& counters)
{
    if (trace_ >= columns_.Channels.size()) return RowsStep::End;
    // A trace's values are read once, at its first step, and kept in values_ for the steps after;
    // any count other than SamplesPerChannel gives ReadFailed.
    if (next_ == 0) {
        values_ = record_.ChannelValues(columns_.Channels[trace_]);
        if (values_.size() != record_.Head.SamplesPerChannel) return RowsStep::ReadFailed;
    }
    const int samples = record_.Head.SamplesPerChannel;
    const int col = kTimeColumn + 1 + static_cast<int>(trace_);
    const int end = std::min(samples, next_ + kSamplesPerStep);
    for (int k = next_; k < end; ++k) {
        const int sheet = WaveformSampleSheet(k);
        if (sheet != book.Sheet()) book.SetSheet(sheet);
        const int row = WaveformSampleRow(k);
        if (trace_ == 0) book.SetCellFixed(row, kTimeColumn, SampleTimeMs(record_.Head, k), 2);
        book.SetCellFixed(row, col, values_[static_cast<std::size_t>(k)], 2);
    }
    // RecordsDone counts values over all traces and so reaches TotalValues; RowsWritten follows
    // only trace 0, the trace that writes each row's time.
    counters.RecordsDone += end - next_;
    if (trace_ == 0) counters.RowsWritten = end;
    next_ = end;
    // With 4500 samples the steps write 0-1999, 2000-3999 and 4000-4499, then move to the next
    // trace from sample 0.
    if (next_ == samples) {
        ++trace_;
        next_ = 0;
    }
    return trace_ < columns_.Channels.size() ? RowsStep::More : RowsStep::End;
}
