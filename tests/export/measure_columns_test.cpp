// The columns a choice takes of what a first record holds, as a table of every value the records
// hold needs them (the values sheet's choice), and the rows of a table written from its own origin.
#include "export/measure_columns.h"
#include "export/measure_rows.h"
#include "fixtures/data_fixture.h"
#include "fixtures/temp_prog_dir.h"
#include "survey/data_file.h"

#include <gtest/gtest.h>

namespace {
// Collects each column's Title in column order, so a whole column list can be compared with an
// expected vector in one EXPECT_EQ.
std::vector<std::string> Titles(const TMeasureColumns& columns)
{
    std::vector<std::string> titles;
    for (const TValueColumn& c : columns.Columns) titles.push_back(c.Title);
    return titles;
}
}  // namespace

// Each case gives MeasureValueColumns a first record built by the fixture writers and asks for
// everything. The expected titles show that only what the record holds survives, so a missing
// flag, phase or block removes its columns rather than leaving them empty.
TEST(MeasureColumns, EveryHeldValueLeavesOutWhatTheRecordsLack)
{
    // The expected titles give the order-0 block, with flags 4, only the 90% percentile pair,
    // titled "Thd". They give the order-3 block, with flags 2, only minimum, average and maximum,
    // titled "3rd".
    HarmonicsRecordFields voltage{.wiring = 1, .blocks = {{.flags = 4, .order = 0}, {.flags = 2, .order = 3}}};
    // The index-0 block is asked for but has flags 0 and adds nothing. The block asked as 4 is
    // titled "3rd", and each of its statistics gives a (%) column and then an (A) column.
    CurrentHarmonicsRecordFields current{.wiring = 1, .blocks = {{.flags = 0, .index = 0}, {.flags = 2, .index = 4}}};
    struct Case {
        const char* what;
        int measure;
        Bytes record;
        std::vector<std::uint16_t> harmonics;
        std::vector<std::string> titles;
    };
    // Titles must match exactly, including the trailing space of "Active Energy Delivered ".
    // Powers carry no phase prefix, and with wiring 1 only L1 columns appear.
    const Case cases[] = {
        {"single-phase voltage with flags 2 and 8", 1, TrendRecord(1, {.wiring = 1, .flags = 2 | 8}), {},
         {"L1 - Minimum", "L1 - Average", "L1 - Maximum", "L1 - Min Percentile 95%", "L1 - Max Percentile 95%"}},
        {"unbalance: one block, no phase, whatever the wiring", 3, TrendRecord(3, {.flags = 16}), {},
         {"Min Percentile 99%", "Max Percentile 99%"}},
        {"each harmonic by its own block's flags, in the order asked", 4, HarmonicsRecord(voltage), {3, 0},
         {"3rd - L1 - Minimum", "3rd - L1 - Average", "3rd - L1 - Maximum", "Thd - L1 - Min Percentile 90%",
          "Thd - L1 - Max Percentile 90%"}},
        {"a current block without flag 2 holds nothing", 9, CurrentHarmonicsRecord(current), {0, 4},
         {"3rd - L1 - Minimum(%)", "3rd - L1 - Minimum(A)", "3rd - L1 - Average(%)", "3rd - L1 - Average(A)",
          "3rd - L1 - Maximum(%)", "3rd - L1 - Maximum(A)"}},
        {"the short flicker set", 5, FlickerRecord({.wiring = 1, .mode = 1}), {}, {"L1 - Pst", "L1 - Plt"}},
        {"single-phase currents after the powers", 7, PowerRecord({.wiring = 1, .flags = 2 | 16}), {},
         {"Min. Active Power", "Avg. Active Power", "Max. Active Power", "L1 - Min. Current", "L1 - Avg. Current",
          "L1 - Max. Current"}},
        {"energy totals without per-phase values", 10, EnergyRecord({}), {},
         {"Active Energy Received", "Active Energy Delivered ", "Reactive Energy Q1", "Reactive Energy Q2",
          "Reactive Energy Q3", "Reactive Energy Q4", "Apparent Energy Tot.", "Apparent Energy Q1", "Apparent Energy Q2",
          "Apparent Energy Q3", "Apparent Energy Q4"}},
    };
    for (const Case& c : cases) {
        // The third case asks {3, 0} and gets the 3rd columns before the Thd ones, so the order of
        // the request sets the sequence, not the record's block order.
        const auto columns = MeasureValueColumns(c.measure, c.record, TColumnChoice::Everything(c.harmonics));
        ASSERT_TRUE(columns) << c.what;
        EXPECT_EQ(Titles(*columns), c.titles) << c.what;
        // Every column must carry an Offset that tests true, so none is left without a place in
        // the record.
        for (const TValueColumn& column : columns->Columns) EXPECT_TRUE(column.Offset) << c.what << ": " << column.Title;
    }
}

// With perPhase = 0 the record gives 17 columns: the previous test's 11 totals, then six per-phase
// ones. A per-phase column keeps the total's Name and prefixes its Title with the phase. Phase is
// -1 for a total and 0 for L1.
TEST(MeasureColumns, ATableMayWordItsTitlesFromTheNameAndPhase)
{
    const auto columns = MeasureValueColumns(10, EnergyRecord({.perPhase = 0}), TColumnChoice::Everything());
    ASSERT_TRUE(columns);
    ASSERT_EQ(columns->Columns.size(), 17u);
    const TValueColumn& total = columns->Columns[1];
    const TValueColumn& deliveredL1 = columns->Columns[14];
    EXPECT_EQ(total.Name, "Active Energy Delivered ");
    EXPECT_EQ(total.Phase, -1);
    EXPECT_EQ(deliveredL1.Title, "L1 - Active Energy Delivered ");
    EXPECT_EQ(deliveredL1.Name, "Active Energy Delivered ");
    EXPECT_EQ(deliveredL1.Phase, 0);
    EXPECT_EQ(deliveredL1.Offset, 74u);
}

TEST(RecordRows, RowsStartAtTheTablesOrigin)
{
    TempProgDir dir;
    std::vector<Bytes> records;
    // Record i is at 10:(10 i) with values 1 + i, 2 + i and 3 + i. The average is the middle
    // value, so records 1 and 2 give 3 and 4.
    for (int i = 0; i < 3; ++i)
        records.push_back(TrendRecord(1, {.time = {2024, 3, 15, 10, 10 * i}, .wiring = 1,
                                          .phases = {{.values = {1.0f + i, 2.0f + i, 3.0f + i}}}}));
    TDataFile file;
    ASSERT_EQ(file.Open(WriteDataFile(dir / "o.vme", records), MeasureVoltage), DataFileFault::None);
    TColumnChoice averages;
    // Ticks only item 1 (the average) and phase L1, so the table holds one value column beside the
    // date.
    averages.Items[1] = averages.Phases[0] = true;
    auto columns = MeasureValueColumns(MeasureVoltage, records[0], averages);
    ASSERT_TRUE(columns);
    // Records 1 and 2, from row 3 with the date in column 4.
    TRecordRows rows(file, {1, 2}, std::move(*columns), {3, 4});
    TF1Book book;
    TRowCounters counters;
    // Step returns More while rows remain; the empty loop runs it until the table is complete.
    while (rows.Step(book, counters) == RowsStep::More) {
    }
    EXPECT_EQ(counters.RowsWritten, 2);
    EXPECT_EQ(book.CellText(3, 4), "15/03/2024 10:10");
    EXPECT_EQ(book.CellText(3, 5), "3.00");
    EXPECT_EQ(book.CellText(4, 4), "15/03/2024 10:20");
    EXPECT_EQ(book.CellText(4, 5), "4.00");
    // Checks that nothing is written past the two rows and two columns that start at the origin.
    EXPECT_EQ(book.LastRow(), 4);
    EXPECT_EQ(book.LastCol(), 5);
}
