// The events list without its window: the filter and its dialog's boxes, the rows of a period
// with their texts, colours and bold dates, the row limit, empty and unsorted periods, the
// capture a row's date leads to, and the system events with their parameter texts.
#include "events_fixture.h"

#include "platform/colours.h"
#include "platform/file_io.h"
#include "survey/measure_file_info.h"
#include "survey/event_waveforms.h"
#include "survey/samples_index.h"
#include "survey/trace_colours.h"
#include "views/events_list.h"
#include "views/system_events.h"

#include <bit>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Builds the filter's view of an event. The two zeros fill the fields between channel and peak,
// which no case here sets. The duration is in hundredths of a second, as the cases below read it:
// 150 meets a limit of 1.5 s, and 10 meets 0.1 s.
TEventFields Fields(int type, int channel, float peak = 0, int duration = 0)
{
    return {static_cast<std::int16_t>(type), static_cast<std::int16_t>(channel), 0, 0, peak, duration};
}

// Looks the cell up on sheet 1. A cell never written gives a shared default-built style rather
// than nothing, so an unformatted cell still compares field by field. It is static because it is
// returned by reference.
const CellStyle& StyleAt(const TF1Book& book, int row, int col)
{
    const std::optional<Cell> cell = book.SheetAt(1).Find(row, col);
    static const CellStyle none;
    return cell ? book.StyleOf(*cell) : none;
}

// Collects one row's texts from the date column to the last column, in column order, so a whole
// row is checked in one assertion.
std::vector<std::string> RowTexts(const TF1Book& book, int row)
{
    std::vector<std::string> texts;
    for (int col = kEventsDateColumn; col <= kEventsLastColumn; ++col) texts.push_back(book.CellText(row, col));
    return texts;
}
}  // namespace

TEST(EventFilter, PassesAsItsFlagsAndLimitsSay)
{
    // A default-built filter: the state before the dialog's first OK, when type 6 still passes.
    const TEventFilter initial;
    // Copies `initial` and applies one change, so each filter below differs from the default in
    // only the setting its name gives.
    auto with = [&](auto change) {
        TEventFilter f = initial;
        change(f);
        return f;
    };
    const TEventFilter noUnder = with([](TEventFilter& f) { f.Types[1] = false; });
    const TEventFilter noVoltage = with([](TEventFilter& f) { f.Classes[EventClassVoltage] = false; });
    const TEventFilter noL1 = with([](TEventFilter& f) { f.Phases[0] = false; });
    const TEventFilter noL1L2 = with([](TEventFilter& f) { f.Phases[0] = f.Phases[1] = false; });
    const TEventFilter noDigital = with([](TEventFilter& f) { f.Classes[EventClassDigitalInputs] = false; });
    // In the default duration mode the limit itself passes ("greater than"), as the 150-hundredths
    // case shows.
    const TEventFilter atLeastOneAndAHalf = with([](TEventFilter& f) { f.DurationLimit = 1.5f; });
    // The comma operator sets both fields. Mode 0 turns the test to "less than", which refuses the
    // limit itself.
    const TEventFilter underOneAndAHalf = with([](TEventFilter& f) { f.DurationLimit = 1.5f, f.DurationMode = 0; });
    const TEventFilter atLeastATenth = with([](TEventFilter& f) { f.DurationLimit = 0.1f; });
    // Value mode 0 passes only peaks strictly below the limit: 199.5 passes and 200 does not.
    const TEventFilter peakBelow200 = with([](TEventFilter& f) { f.ValueLimit = 200, f.ValueMode = 0; });
    // `filter` is a reference. Every filter it names is a local above that outlives the table.
    struct Case {
        TEventFields e;
        const TEventFilter& filter;
        bool passes;
        const char* what;
    };
    // The channel numbers follow the cases' own texts: 0 to 2 are L1 to L3, 8 is L4, 40 and 41 are
    // harmonic channels, 800 and above are digital inputs, and 1003 and 1005 are multi-phase
    // pairs.
    const Case cases[] = {
        {Fields(1, 0, -999, 0), initial, true, "the initial limits let everything through"},
        {Fields(16, 0), initial, false, "system events never pass"},
        {Fields(6, 1), initial, true, "type 6 passes before the dialog's first OK"},
        {Fields(26, 1), initial, true, "types beyond the flags pass"},
        {Fields(34, 153), initial, true, "current peaks pass"},
        {Fields(-3, 0), initial, true, "an unknown type passes"},
        {Fields(32, 15), noUnder, false, "type 32 takes the flag of type 2"},
        {Fields(32, 15), noVoltage, false, "type 32 is a voltage event whatever its channel"},
        {Fields(3, 0), noUnder, true, "type 3 has its own flag"},
        {Fields(1, 8), noVoltage, false, "L4 is a voltage"},
        {Fields(1, 1005), noVoltage, false, "a multi-phase voltage is a voltage"},
        {Fields(1, 40), noVoltage, true, "a harmonic is no voltage event"},
        {Fields(1, 9), noVoltage, true, "a channel without class passes the class test"},
        {Fields(1, 0), noL1, false, "L1 unticked"},
        {Fields(1, 41), noL1, true, "harmonic channel 41 is L2"},
        {Fields(1, 8), noL1L2, true, "L4 has no phase box"},
        {Fields(24, 800), noL1, true, "digital inputs have no phase"},
        {Fields(24, 810), noDigital, false, "digital input 11 is a digital input"},
        {Fields(1, 1005), noL1, true, "L1L3 passes on L3"},
        {Fields(1, 1003), noL1L2, false, "L1L2 with both unticked"},
        {Fields(1, 1008), noL1L2, true, "a multi-phase voltage of L4 alone"},
        {Fields(1, 0, 0, 150), atLeastOneAndAHalf, true, "'greater than' passes the limit itself"},
        {Fields(1, 0, 0, 149), atLeastOneAndAHalf, false, "below the limit"},
        {Fields(1, 0, 0, 150), underOneAndAHalf, false, "'less than' refuses the limit itself"},
        {Fields(1, 0, 0, 10), atLeastATenth, true, "a limit of 0.1 s passes 10 hundredths"},
        {Fields(1, 0, 199.5f), peakBelow200, true, "peak below the value"},
        {Fields(1, 0, 200), peakBelow200, false, "peak at the value"},
    };
    // The streamed text names the failing case, since one loop runs them all.
    for (const Case& c : cases) EXPECT_EQ(EventPassesFilter(c.e, c.filter), c.passes) << c.what;
}

TEST(EventFilter, DialogBoxesClearTypeSixForGoodAndKeepTheTypesBeyondTen)
{
    TEventFilter filter;
    // Types is indexed by type minus one, so index 14 is type 15, which no box shows.
    filter.Types[14] = false;  // type 15
    TEventFilterBoxes boxes = FilterBoxes(filter);
    EXPECT_TRUE(FilterBoxesValid(boxes));
    // Every box is still ticked although type 15 is off, because no box stands for it.
    for (bool ticked : boxes.Types) EXPECT_TRUE(ticked);
    // Unticking the Over box and applying it should clear type 1. Type 6 should be cleared as
    // well, and type 15 should stay as it was.
    boxes.Types[TypeBoxOver] = false;
    ApplyFilterBoxes(boxes, filter);
    // Walks types 1 to kEventFilterTypes. Only 1, 6 and 15 should now be off.
    for (int type = 1; type <= kEventFilterTypes; ++type)
        EXPECT_EQ(filter.Types[static_cast<std::size_t>(type - 1)], type != 1 && type != 6 && type != 15) << type;
    // Type 6 has passed by default until now. After the first apply it is refused.
    EXPECT_FALSE(EventPassesFilter(Fields(6, 0), filter));

    // One type of a box is enough to tick it: Fast Variation from type 5 alone.
    filter.Types[3] = false;
    // Index 3 is type 4. The Fast Variation box stays ticked while type 5 is on.
    EXPECT_TRUE(FilterBoxes(filter).Types[TypeBoxFastVariation]);
    filter.Types[4] = false;
    // With type 5 (index 4) off as well, no type of the box is left and it unticks.
    EXPECT_FALSE(FilterBoxes(filter).Types[TypeBoxFastVariation]);

    // Three copies of a default filter's boxes, each with one whole group emptied. Any group with
    // no box ticked makes the boxes invalid.
    TEventFilterBoxes noClass = FilterBoxes(TEventFilter{}), noPhase = noClass, noType = noClass;
    noClass.Classes.fill(false);
    noPhase.Phases.fill(false);
    noType.Types.fill(false);
    for (const TEventFilterBoxes& b : {noClass, noPhase, noType}) EXPECT_FALSE(FilterBoxesValid(b));
    // Limits print with two decimals and no thousands separator.
    EXPECT_EQ(FilterLimitText(-1000), "-1000.00");
}

TEST(EventsList, RowsWithTheirTextsColoursAndBoldDatesOfCaptures)
{
    // Ten events, of which seven make rows. The type-5 event, the channel-300 event and the system
    // event make none. Only captures at an event's exact time make its date bold: the
    // interruption's capture is a hundredth later and is missed.
    EventsSurvey survey(
        {Event(1, 0, EventAt(10, 0, 0, 0), 253, 260.5f, 150),     // captured
         Event(5, 0, EventAt(10, 1)),                             // never a row
         Event(2, 1, EventAt(10, 2, 0, 25), 207, 2.0f, 5000),     // an interruption; captured 10 ms later
         Event(16, 2, EventAt(10, 3)),                            // system event
         Event(1, 300, EventAt(10, 4)),                           // never a row
         Event(33, 151, EventAt(10, 5), 400, 410.25f),            // voltage peak, captured: not looked up
         Event(24, 801, EventAt(10, 6, 0, 4)),                    // digital input
         Event(1, 2, EventAt(10, 7), 1500, 1600, 7),              // engineering threshold
         Event(1, 1005, EventAt(10, 8)),                          // multi-phase, captured
         Event(1, 3, EventAt(10, 9), 50.5f, 50.6f)},              // frequency, captured: not looked up
        {Capture(EventAt(10, 0, 0, 0)), Capture(EventAt(10, 2, 0, 26)), Capture(EventAt(10, 5)),
         Capture(EventAt(10, 8)), Capture(EventAt(10, 9))});
    // Opening the list also builds the samples index as a file on disk, whose path IndexFile
    // returns.
    TEventsList list(survey.selection);
    ASSERT_TRUE(list.HasSamples());
    EXPECT_FALSE(list.IndexFile().empty());
    EXPECT_TRUE(FileExists(list.IndexFile()));
    TF1Book book;
    list.SetupGrid(book);
    list.Fill(book, TEventFilter{});
    list.Format(book);

    // Every record of the period is counted, even those that make no row. Incomplete holds here
    // with seven rows, far under the row limit.
    EXPECT_EQ(list.PeriodCount(), 10);
    EXPECT_EQ(list.TotalRecords(), 10);
    EXPECT_TRUE(list.SystemEventsMet());
    ASSERT_EQ(list.RowsWritten(), 7);
    EXPECT_TRUE(list.Incomplete());
    using Row = std::vector<std::string>;
    // The header is row 2 and data start at row 3. Durations in hundredths show as seconds: 150 is
    // "1.50", 5000 is "50.00" and 7 is "0.07". A threshold of 1500 prints as "1.500k".
    EXPECT_EQ(RowTexts(book, 2), (Row{"Date", "Measure", "Type", "Unit", "Threshold", "Peak", "Duration (s.)"}));
    EXPECT_EQ(RowTexts(book, 3), (Row{"15/03/2024 10:00:00.00", "L1 Voltage", "Over", "V", "253", "260.50", "1.50"}));
    EXPECT_EQ(RowTexts(book, 4), (Row{"15/03/2024 10:02:00.25", "L2 Voltage", "Interruption", "V", "207", "2.00", "50.00"}));
    EXPECT_EQ(RowTexts(book, 5), (Row{"15/03/2024 10:05:00.00", "L2 Voltage", "Peak", "", "400", "410.25", "0.00"}));
    EXPECT_EQ(RowTexts(book, 6), (Row{"15/03/2024 10:06:00.04", "Digital input #2", "Off-On", "", "0", "0.00", "0.00"}));
    EXPECT_EQ(RowTexts(book, 7), (Row{"15/03/2024 10:07:00.00", "L3 Voltage", "Over", "V", "1.500k", "1600.00", "0.07"}));
    EXPECT_EQ(RowTexts(book, 8)[1], "Multi Phase Voltage L1L3");
    EXPECT_EQ(RowTexts(book, 9)[1], "Frequency");
    // The seven rows fill rows 3 to 9, so row 10 stays empty.
    EXPECT_EQ(book.CellText(10, kEventsDateColumn), "");

    // The expected colour of each row. The bold flag applies only to the date column, and only to
    // rows whose capture was found by time.
    const struct {
        int row;
        std::uint32_t colour;
        bool boldDate;
    } looks[] = {{3, clBlue, true},  {4, clBlue, false}, {5, clPurple, false}, {6, clGray, false},
                 {7, clBlue, false}, {8, clBlue, true},  {9, clFuchsia, false}};
    for (const auto& look : looks) {
        for (int col = kEventsDateColumn; col <= kEventsLastColumn; ++col) {
            const CellFont& font = StyleAt(book, look.row, col).font;
            EXPECT_EQ(font.colour, look.colour) << look.row << "," << col;
            EXPECT_EQ(font.bold, look.boldDate && col == kEventsDateColumn) << look.row << "," << col;
        }
    }
    // The header row is bold. The numbers are the book's alignment and border codes, compared as
    // the format writes them.
    const CellStyle& header = StyleAt(book, kEventsHeaderRow, 3);
    EXPECT_TRUE(header.font.bold);
    EXPECT_EQ(header.horizontal, 3);
    EXPECT_EQ(StyleAt(book, 5, kEventsUnitColumn).horizontal, 3);
    EXPECT_EQ(StyleAt(book, 5, 6).horizontal, 4);
    EXPECT_EQ(StyleAt(book, 9, 6).bottom.style, 2);
    EXPECT_EQ(book.SheetName(1), "Events");
    EXPECT_EQ(book.TableName(), "test.orv");
    EXPECT_EQ(book.MaxRow(), 20);

    // A new fill after clearing leaves no row of the old one behind.
    TEventFilter voltageOnly;
    // Only the voltage class is ticked, so fewer rows than before are written.
    voltageOnly.Classes.fill(false);
    voltageOnly.Classes[EventClassVoltage] = true;
    // Without ClearRows, rows 7 to 9 of the first fill would stay below the four new rows.
    list.ClearRows(book);
    list.Fill(book, voltageOnly);
    list.Format(book);
    // Four rows now fill rows 3 to 6.
    EXPECT_EQ(list.RowsWritten(), 4);
    // Row 7 is empty and row 9 is back to the automatic colour, so clearing removes both texts and
    // formats.
    EXPECT_EQ(book.CellText(7, kEventsDateColumn), "");
    EXPECT_EQ(StyleAt(book, 9, 3).font.colour, kAutoColour);
}

TEST(EventsList, AtMostSixteenThousandRowsOfThePeriod)
{
    // One case just at the limit and one just over it. The limit is 16000, as the two cases
    // together show.
    for (const std::int64_t count : {16000, 16001}) {
        TempProgDir dir;
        ScriptedMessages messages;
        TEventsList list(LongEventsSelection(dir, count));
        TF1Book book;
        list.SetupGrid(book);
        list.Fill(book, TEventFilter{});
        EXPECT_EQ(list.PeriodCount(), count);
        // Truncated holds only when a record was left out, not merely when the limit was reached.
        EXPECT_EQ(list.Truncated(), count > kEventsListLimit);
        EXPECT_EQ(list.RowsWritten(), kEventsListLimit);
        EXPECT_EQ(list.Incomplete(), count > kEventsListLimit);
        // The fixture spaces events one second apart from 10:00. The 16000th event, at index
        // 15999, lies 15999 s = 4 h 26 min 39 s later, at 14:26:39.
        EXPECT_EQ(book.CellText(kEventsFirstRow + kEventsListLimit - 1, kEventsDateColumn), "15/03/2024 14:26:39.00");
        EXPECT_EQ(book.CellText(kEventsFirstRow + kEventsListLimit, kEventsDateColumn), "");
    }
}

// The list says it was cut only when rows were cut at the limit: 16001 events of the period of
// which kinds without a row (system events) leave 16000 rows or fewer are listed whole.
TEST(EventsList, TheLimitIsSaidOnlyWhenRowsAreCut)
{
    // Each case decides which events are system events. The rows and the cut flag follow from how
    // many rowed events there are.
    const struct {
        const char* what;
        std::int64_t count;
        std::function<bool(std::int64_t)> system;  // which events are system events
        int rows;
        bool cut;
    } cases[] = {
        {"16001 rows", 16001, [](std::int64_t) { return false; }, 16000, true},
        {"the 16001st a system event", 16001, [](std::int64_t i) { return i == 16000; }, 16000, false},
        {"every ninth a system event", 16001, [](std::int64_t i) { return i % 9 == 0; }, 14223, false},
        {"16002 with the last a system event", 16002, [](std::int64_t i) { return i == 16001; }, 16000, true},
    };
    for (const auto& c : cases) {
        TempProgDir dir;
        ScriptedMessages messages;
        // The callback edits each raw record. Setting its first byte to 16 makes it a system
        // event, as in the Fields cases.
        TEventsList list(LongEventsSelection(dir, c.count, [&](std::int64_t i, std::uint8_t* r) {
            if (c.system(i)) r[0] = 16;
        }));
        TF1Book book;
        // Fill works without SetupGrid, since only counts and flags are checked here.
        list.Fill(book, TEventFilter{});
        EXPECT_EQ(list.PeriodCount(), c.count) << c.what;
        EXPECT_EQ(list.RowsWritten(), c.rows) << c.what;
        EXPECT_EQ(list.Truncated(), c.cut) << c.what;
    }
}

// A file cut short after the list was opened: each fill lists the events it still holds, and
// the list says so once; a file that can no longer be opened as an events file likewise.
TEST(EventsList, AFileCutShortSinceTheOpeningKeepsItsRowsAndSaysSoOnce)
{
    // Ten events, one a minute from 10:00.
    std::vector<EventRecordFields> events;
    for (int k = 0; k < 10; ++k) events.push_back(Event(1, 0, EventAt(10, k)));
    EventsSurvey survey(events);
    TEventsList list(survey.selection), refused(survey.selection);
    // Taking 8 bytes of header and 24 bytes per record, this leaves six whole records and five
    // bytes of a seventh. The six rows bear that out.
    std::filesystem::resize_file(survey.eventsPath, 8 + 6 * 24 + 5);
    // Two fills against the same cut file give the same six rows, while the message appears only
    // once across both.
    for (int fill = 0; fill < 2; ++fill) {
        TF1Book book;
        list.Fill(book, TEventFilter{});
        EXPECT_EQ(list.RowsWritten(), 6) << fill;
        // Row 8 is the sixth row (rows start at 3), the event at 10:05.
        EXPECT_EQ(book.CellText(8, kEventsDateColumn), "15/03/2024 10:05:00.00") << fill;
    }
    EXPECT_EQ(survey.messages.Texts(), std::vector<std::string>{
                                           "Events survey is shorter than its header says: the records after its end are missing."});

    survey.messages.Clear();
    // `refused` was opened before this rewrite. The file now holds three bytes and no longer reads
    // as an events file.
    WriteBytes(survey.eventsPath, Bytes{1, 2, 3});
    for (int fill = 0; fill < 2; ++fill) {
        TF1Book book;
        refused.Fill(book, TEventFilter{});
        EXPECT_EQ(refused.RowsWritten(), 0);
    }
    EXPECT_EQ(survey.messages.Texts(), std::vector<std::string>{"Events survey is corrupted. Unable to open the file."});
}

// The row limit counts rows, not records: filtered records before them leave room for more.
TEST(EventsList, TheLimitTakesTheFirstRowsThatPass)
{
    // 32010 events one second apart. Byte 22 alternates between 0 and 1, putting every odd event
    // on L2.
    TempProgDir dir;
    ScriptedMessages messages;
    // Every other over-voltage on L2.
    TEventsList list(LongEventsSelection(dir, 32010, [](std::int64_t i, std::uint8_t* r) { r[22] = static_cast<std::uint8_t>(i % 2); }));
    TF1Book book;
    TEventFilter l1Only;
    l1Only.Phases = {true, false, false};
    // Only even-numbered events pass. Records the filter refuses do not use up the limit.
    list.Fill(book, l1Only);
    ASSERT_EQ(list.RowsWritten(), kEventsListLimit);
    EXPECT_EQ(book.CellText(kEventsFirstRow + kEventsListLimit - 1, kEventsMeasureColumn), "L1 Voltage");
    // The 16000th passing event is event 31998. 31998 s after 10:00 is 8 h 53 min 18 s, so
    // 18:53:18.
    EXPECT_EQ(book.CellText(kEventsFirstRow + kEventsListLimit - 1, kEventsDateColumn), "15/03/2024 18:53:18.00");
}

TEST(EventsList, APeriodWithoutRecordsIsAnEmptyList)
{
    // Neither event lies in the selection's period, so the period holds no records.
    EventsSurvey survey({Event(1, 0, EventAt(9, 0)), Event(1, 0, EventAt(12, 30))});
    TEventsList list(survey.selection);
    TF1Book book;
    list.SetupGrid(book);
    std::vector<std::int64_t> progressTotals;
    // The progress callback is never called for an empty period.
    list.Fill(book, TEventFilter{}, [&](std::int64_t, std::int64_t total) { progressTotals.push_back(total); });
    list.Format(book);
    EXPECT_EQ(list.PeriodCount(), 0);
    EXPECT_EQ(list.RowsWritten(), 0);
    EXPECT_FALSE(list.Incomplete());
    EXPECT_FALSE(list.FirstTime().has_value());
    EXPECT_TRUE(progressTotals.empty());
    EXPECT_EQ(book.CellText(kEventsHeaderRow, kEventsDateColumn), "Date");
    EXPECT_EQ(book.MaxRow(), 10);
}

// 200 events out of order (minute 37 k mod 200 after 10:00 for event k; every tenth from the
// fourth a system event), as a recorder whose clock was set back many times writes them.
std::vector<EventRecordFields> EventsOutOfOrder()
{
    // 37 and 200 share no factor, so 37k mod 200 meets each minute from 0 to 199 exactly once.
    // That gives one event a minute in scrambled order. Twenty of them (k = 3, 13, … 193) are
    // system events.
    std::vector<EventRecordFields> events;
    for (int k = 0; k < 200; ++k) {
        // Event 5 lands at minute 185 (13:05) and event 6 at minute 22 (10:22). This is the file's
        // first step back in time.
        const int minute = 37 * k % 200;
        const FixtureStamp at = EventAt(10 + minute / 60, minute % 60);
        events.push_back(k % 10 == 3 ? Event(16, 2, at) : Event(1, 0, at));
    }
    return events;
}

// One period of EventsOutOfOrder, with what the list and the system event reading must find in it.
struct OutOfOrderPeriod {
    const char* what;
    int fromMinute, toMinute;  // after 10:00
    int records, rows, systemEvents;
    std::vector<std::string> firstRows;  // the dates of the first rows, in file order
    std::string lastRow;
};
// For 10:30 to 12:30, minutes 30 to 150 hold 121 records: 109 rows and 12 system events. In file
// order, k = 1, 2 and 4 give 10:37, 11:14 and 12:28; k = 3 is a system event. The last in file
// order is k = 198, at minute 126 (12:06).
const OutOfOrderPeriod kOutOfOrderPeriods[] = {
    {"10:30 to 12:30", 30, 150, 121, 109, 12, {"15/03/2024 10:37:00.00", "15/03/2024 11:14:00.00", "15/03/2024 12:28:00.00"},
     "15/03/2024 12:06:00.00"},
    {"the first hour", 0, 59, 60, 54, 6, {"15/03/2024 10:00:00.00", "15/03/2024 10:37:00.00", "15/03/2024 10:22:00.00"},
     "15/03/2024 10:52:00.00"},
    {"the last ten minutes", 190, 199, 10, 9, 1, {"15/03/2024 13:12:00.00", "15/03/2024 13:19:00.00", "15/03/2024 13:18:00.00"},
     "15/03/2024 13:13:00.00"},
};

// Events out of order: each period lists every event whose time lies in it, in file order, and
// no other; its start and stop dates are the earliest and latest of their times; the list says
// once, at its opening, where the clock went back.
TEST(EventsList, EventsOutOfOrderListExactlyThoseOfThePeriod)
{
    EventsSurvey survey(EventsOutOfOrder());
    for (const OutOfOrderPeriod& p : kOutOfOrderPeriods) {
        survey.SetInterval(EventTime(10 + p.fromMinute / 60, p.fromMinute % 60), EventTime(10 + p.toMinute / 60, p.toMinute % 60));
        survey.messages.Clear();
        TEventsList list(survey.selection);
        // Opening says where the clock went back, one message each time.
        ASSERT_EQ(survey.messages.messages.size(), 1u) << p.what;
        EXPECT_EQ(list.PeriodCount(), p.records) << p.what;
        // Each period has an event at both its ends, so the earliest and latest times equal the
        // selection's start and its stop less kStopMinuteExtraDays.
        EXPECT_EQ(list.FirstTime(), survey.selection.Start) << p.what;
        EXPECT_EQ(list.LastTime(), survey.selection.Stop - kStopMinuteExtraDays) << p.what;
        TF1Book book;
        list.Fill(book, TEventFilter{});
        ASSERT_EQ(list.RowsWritten(), p.rows) << p.what;
        for (std::size_t r = 0; r < p.firstRows.size(); ++r)
            EXPECT_EQ(book.CellText(kEventsFirstRow + static_cast<int>(r), kEventsDateColumn), p.firstRows[r]) << p.what;
        // The last row holds the last event in file order, not the latest time.
        EXPECT_EQ(book.CellText(list.LastRow(), kEventsDateColumn), p.lastRow) << p.what;
        EXPECT_TRUE(list.SystemEventsMet()) << p.what;
        EXPECT_FALSE(list.Truncated()) << p.what;
        // Filling adds no message to the one given at opening.
        EXPECT_EQ(survey.messages.messages.size(), 1u) << p.what;
    }
    // Where the clock went back: from the events before the first of the period to go back.
    survey.SetInterval(EventTime(10, 30), EventTime(12, 30));
    survey.messages.Clear();
    TEventsList list(survey.selection);
    // The step named is the file's first one back, 13:05 to 10:22. Both of those events lie
    // outside the 10:30 to 12:30 period.
    EXPECT_EQ(survey.messages.Texts(),
              std::vector<std::string>{"In " + survey.eventsPath + " the recorder's clock went back from 15/03/2024 "
                                       "13:05:00.00 to 15/03/2024 10:22:00.00. The records are taken in the order they "
                                       "were recorded."});
}

// The system events of a period of events out of order: those whose times lie in it, in file
// order.
TEST(SystemEvents, EventsOutOfOrderListExactlyThoseOfThePeriod)
{
    EventsSurvey survey(EventsOutOfOrder());
    for (const OutOfOrderPeriod& p : kOutOfOrderPeriods) {
        survey.SetInterval(EventTime(10 + p.fromMinute / 60, p.fromMinute % 60), EventTime(10 + p.toMinute / 60, p.toMinute % 60));
        survey.messages.Clear();
        // Reads straight from the events file over the same period, without a TEventsList.
        const TSystemEventList list = ReadSystemEvents(survey.selection.File(MeasureEvents), survey.selection.Start,
                                                       survey.selection.Stop);
        EXPECT_EQ(list.RecordsRead, p.records) << p.what;
        EXPECT_EQ(list.Rows.size(), static_cast<std::size_t>(p.systemEvents)) << p.what;
        // Each reading also says once that the clock went back.
        EXPECT_EQ(survey.messages.messages.size(), 1u) << p.what;
    }
    survey.SetInterval(EventTime(10, 30), EventTime(12, 30));
    const TSystemEventList list = ReadSystemEvents(survey.selection.File(MeasureEvents), survey.selection.Start,
                                                   survey.selection.Stop);
    ASSERT_EQ(list.Rows.size(), 12u);
    // System event dates drop the hundredths. 11:51 is minute 111 (k = 3), 11:21 is minute 81 (k =
    // 13) and 12:21 is minute 141 (k = 93), kept in file order.
    EXPECT_EQ(list.Rows[0].Date, "15/03/2024 11:51:00");
    EXPECT_EQ(list.Rows[1].Date, "15/03/2024 11:21:00");
    EXPECT_EQ(list.Rows[11].Date, "15/03/2024 12:21:00");
}

TEST(EventsList, DateSearchTypesPairMeasureNamesWithTypeNames)
{
    const struct {
        const char* measure;
        const char* type;
        std::vector<int> types;
    } cases[] = {
        {"L1 Voltage", "Over", {1, 1}},            // "L1 Voltage", then "Voltage" inside it
        {"L2 Voltage", "Under", {2, 3, 2, 3}},
        {"L1 Voltage", "Transients", {8}},         // transients only for the phase voltages
        {"L3 Voltage", "Peak", {13}},
        {"Frequency", "Over", {1}},
        {"Multi Phase Voltage L1L3", "Over", {1, 1}},
        {"L1 5th(V)", "Over", {}},
        {"Digital input #1", "Off-On", {}},
        {"Measure", "Type", {}},
        {"", "", {}},
    };
    // Each pair of measure and type texts gives the list of event types to search, in order.
    // Harmonics, digital inputs, header texts and empty texts give no search.
    for (const auto& c : cases) EXPECT_EQ(WaveformSearchTypes(c.measure, c.type), c.types) << c.measure << " / " << c.type;
}

TEST(EventsList, ARowsDateLeadsToItsCaptureOrBeeps)
{
    // The captures are written out of time order. The capture at 10:00:00.50 is the second in the
    // file.
    EventsSurvey survey({Event(1, 0, EventAt(10, 0, 0, 50)), Event(1, 1, EventAt(10, 1)), Event(1, 3, EventAt(10, 2))},
                        {Capture(EventAt(10, 1, 0, 1)), Capture(EventAt(10, 0, 0, 50)), Capture(EventAt(10, 2))});
    TEventsList list(survey.selection);
    TF1Book book;
    list.Fill(book, TEventFilter{});
    ASSERT_EQ(list.RowsWritten(), 3);
    const auto index = BuildSamplesIndexEntries(survey.samplesPath);
    ASSERT_TRUE(index);
    const auto second = IndexEntry(*index, 1);
    ASSERT_TRUE(second);

    const auto choice = list.WaveformOfRow(book, kEventsFirstRow);
    ASSERT_TRUE(choice);
    // The row finds its capture by its exact time, not by its position in the file.
    EXPECT_EQ(choice->Offset, second->Offset);
    EXPECT_EQ(choice->EventTime, EventTime(10, 0, 0, 50));
    EXPECT_EQ(survey.messages.beeps, 0);

    // L2 at 10:01 has a capture a millisecond later only: one beep per search and one more.
    EXPECT_FALSE(list.WaveformOfRow(book, kEventsFirstRow + 1));
    EXPECT_EQ(survey.messages.beeps, 3);
    // The frequency row's capture is found by its date, though its date is not bold.
    EXPECT_TRUE(list.WaveformOfRow(book, kEventsFirstRow + 2));
    // The header and a row past the list find nothing.
    survey.messages.beeps = 0;
    // Rows with no event beep once each.
    EXPECT_FALSE(list.WaveformOfRow(book, kEventsHeaderRow));
    EXPECT_FALSE(list.WaveformOfRow(book, kEventsFirstRow + 5));
    EXPECT_EQ(survey.messages.beeps, 2);
    // Outside the period no capture counts.
    EXPECT_FALSE(list.FindWaveformAt(1, EventTime(9, 59)));
}

TEST(EventWaveforms, FirstCaptureAtTheMillisecondInFileOrder)
{
    TempProgDir dir;
    const std::string path =
        WriteSamplesFile(dir / "w.tme", 12,
                         {Capture(EventAt(10, 5)), Capture(EventAt(10, 1, 0, 7)), Capture(EventAt(10, 1, 0, 7), 2),
                          Capture(EventAt(10, 3))});
    const auto index = BuildSamplesIndexEntries(path);
    ASSERT_TRUE(index);
    // The third argument is passed to the search along with the index and path. Capture's second
    // argument gives the two captures at 10:01:00.07 different kinds.
    const TEventWaveforms waveforms(*index, path, 12);
    EXPECT_EQ(waveforms.Count(), 4u);
    auto offset = [&](int n) { return IndexEntry(*index, n)->Offset; };
    // At a millisecond shared by two captures, each type finds the first capture in file order
    // that suits it.
    EXPECT_EQ(waveforms.Find(1, EventTime(10, 1, 0, 7)), offset(1));
    EXPECT_EQ(waveforms.Find(11, EventTime(10, 1, 0, 7)), offset(2));  // dummy dips: second harmonic only
    EXPECT_EQ(waveforms.Find(12, EventTime(10, 3)), std::nullopt);
    EXPECT_EQ(waveforms.Find(2, EventTime(10, 5)), offset(0));
    // One millisecond off misses: times must match to the millisecond.
    EXPECT_EQ(waveforms.Find(2, EventTime(10, 5) + kOneSecond / 1000), std::nullopt);
    EXPECT_EQ(waveforms.Find(2, std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    // A default-built object holds no captures.
    EXPECT_EQ(TEventWaveforms().Find(1, EventTime(10, 5)), std::nullopt);
}

TEST(EventsList, ASamplesFileThatCannotBeReadLeavesNoCaptures)
{
    EventsSurvey survey({Event(1, 0, EventAt(10, 0))}, {Capture(EventAt(10, 0))});
    PatchFile(survey.samplesPath, 9, Bytes{0xFF, 0xFF, 0xFF, 0x7F});  // the first record's length
    TEventsList list(survey.selection);
    // The samples file exists, so HasSamples holds. Its index could not be built, so no index file
    // and no capture is found.
    EXPECT_TRUE(list.HasSamples());
    EXPECT_TRUE(list.IndexFile().empty());
    EXPECT_FALSE(list.FindWaveformAt(1, EventTime(10, 0)));
}

namespace {
// A system event's fields: the date in the duration field, the time in the peak's bytes.
TSystemEventFields SystemEvent(int code, std::int32_t duration = 0, std::array<std::uint8_t, 4> peak = {}, float threshold = 0)
{
    // Builds the system event from code, threshold, duration and the peak's raw bytes.
    return {static_cast<std::int16_t>(code), threshold, duration, peak};
}
// Packs the year into the low 16 bits, the day into bits 16 to 23 and the month into bits 24 to
// 31.
std::int32_t PackedDate(int year, int month, int day) { return year | (day << 16) | (month << 24); }
// Gives a float's four bytes, for codes that read the peak field as a number.
std::array<std::uint8_t, 4> PeakOf(float value) { return std::bit_cast<std::array<std::uint8_t, 4>>(value); }
}  // namespace

TEST(SystemEvents, ParameterTexts)
{
    // With all-zero peak bytes, the clock-setting case below shows the date only.
    const std::array<std::uint8_t, 4> halfPastTwo{30, 14, 0, 5};  // minute, hour, hundredths, second
    const struct {
        TSystemEventFields e;
        const char* parameters;
    } cases[] = {
        {SystemEvent(0, PackedDate(2024, 3, 16), halfPastTwo), "New clock setting: 16/03/2024 14:30:05"},
        {SystemEvent(0, PackedDate(2024, 3, 16)), "New clock setting: 16/03/2024"},
        {SystemEvent(0, PackedDate(2024, 13, 16)), ""},
        {SystemEvent(1), ""},
        {SystemEvent(1, PackedDate(2024, 3, 15), {0, 23, 0, 59}), "Stop time: 15/03/2024 23:00:59"},
        {SystemEvent(2, 5), ""},
        {SystemEvent(3, 5), "Voltage; Unbalance"},
        {SystemEvent(3, 0x1FF),
         "Voltage; Frequency; Unbalance; Voltage Harmonics; Flicker; Events; Powers and Currents; Voltage Samples; "
         "Current Harmonics"},
        {SystemEvent(3, 0x200), ""},
        {SystemEvent(7, 0), "Voltage"},
        {SystemEvent(7, 9), "Energy"},
        {SystemEvent(7, 12), ""},
        {SystemEvent(7, -1), ""},
        {SystemEvent(12, 11, PeakOf(11)), "Time info and PPS not received."},
        {SystemEvent(12, 11, PeakOf(10)), "Time info not received."},
        {SystemEvent(12, 10, PeakOf(10.5f)), "PPS not received."},
        {SystemEvent(12, 10, PeakOf(10)), ""},
        {SystemEvent(13, 4, {}, 10), "Threshold: 10 (%Vnom). Duration: 4 (hours)"},
        {SystemEvent(10), ""},
        {SystemEvent(14), ""},
        {SystemEvent(-1), ""},
    };
    // Code 3 reads the duration as a bit set of measures: 5 sets bits 0 and 2. 0x1FF names all
    // nine, and a bit beyond them leaves the text empty. Code 7 reads it as an index, where 12 and
    // −1 give nothing. An impossible date, such as month 13, also gives empty text.
    for (const auto& c : cases)
        EXPECT_EQ(SystemEventParameters(c.e), c.parameters) << c.e.Code << " " << c.e.Duration;
}

TEST(SystemEvents, ThePeriodsSystemEventsAmongAllItsRecords)
{
    // A system event's channel carries its code: 3 is archive erasing, 0 is a clock setting.
    EventRecordFields erasing = Event(16, 3, EventAt(10, 1), 0, 0, 5);
    EventRecordFields clock = Event(16, 0, EventAt(10, 2, 3, 4), 0, std::bit_cast<float>(std::array<std::uint8_t, 4>{0, 0, 0, 0}),
                                    PackedDate(2024, 3, 16));
    // The events at 9:00 and 12:00 lie outside the period. The four inside are counted as read,
    // and three of them are system events.
    EventsSurvey survey({Event(1, 0, EventAt(9, 0)), Event(1, 0, EventAt(10, 0)), erasing, clock, Event(16, 99, EventAt(10, 3)),
                         Event(16, 1, EventAt(12, 0))});
    const TSystemEventList list = ReadSystemEvents(survey.selection.File(MeasureEvents), survey.selection.Start,
                                                   survey.selection.Stop);
    EXPECT_EQ(list.RecordsRead, 4);
    ASSERT_EQ(list.Rows.size(), 3u);
    EXPECT_EQ(list.Rows[0].Date, "15/03/2024 10:01:00");
    EXPECT_EQ(list.Rows[0].Event, "Archive erasing");
    EXPECT_EQ(list.Rows[0].Parameters, "Voltage; Unbalance");
    EXPECT_EQ(list.Rows[1].Date, "15/03/2024 10:02:03");
    EXPECT_EQ(list.Rows[1].Parameters, "New clock setting: 16/03/2024");
    // Code 99 has no name, yet it still makes a row.
    EXPECT_EQ(list.Rows[2].Event, "");

    // An hour with no records reads nothing.
    survey.SetInterval(EventTime(13, 0), EventTime(14, 0));
    const TSystemEventList none = ReadSystemEvents(survey.selection.File(MeasureEvents), survey.selection.Start,
                                                   survey.selection.Stop);
    EXPECT_EQ(none.RecordsRead, 0);
    EXPECT_TRUE(none.Rows.empty());
}

TEST(SystemEvents, ReadingStopsAfterSixteenThousandRecords)
{
    TempProgDir dir;
    // 16005 system events one second apart. Reading stops at the limit, so the last five are never
    // read.
    const std::string path = WriteRecordSeries(dir / "sys.ale", MeasureEvents, EventRecord(Event(16, 2, EventAt(10, 0))),
                                               EventTime(10, 0), kOneSecond, 16005);
    TMeasureFileInfo info;
    ASSERT_TRUE(ReadMeasureFileInfo(path, MeasureEvents, info));
    const TSystemEventList list = ReadSystemEvents(info, EventTime(10, 0), EventTime(23, 0));
    EXPECT_EQ(list.RecordsRead, kSystemEventsReadLimit);
    EXPECT_EQ(list.Rows.size(), static_cast<std::size_t>(kSystemEventsReadLimit));
}

// Stamps that do not decode: each fill and each system events reading says so once, the list's
// rows stand without their dates, and the record readers never leave the file.
TEST(EventsList, BadStampsAreSaidOnceAndTheirRowsHaveNoDate)
{
    std::vector<Bytes> records;
    // Events 0 to 5 are type 1 and events 6 and 7 are system events. Three get month 13 and one
    // gets hour 60.
    for (int k = 0; k < 8; ++k) records.push_back(EventRecord(Event(k < 6 ? 1 : 16, 0, EventAt(10, k))));
    for (int k : {2, 3, 6}) records[static_cast<std::size_t>(k)][13] = 13;  // month 13
    records[4][7] = 60;                                                      // hour 60
    EventsSurvey survey(records);
    TEventsList list(survey.selection);
    survey.messages.Clear();
    TF1Book book;
    list.Fill(book, TEventFilter{});
    // Three events have bad stamps, but the fill says so once.
    EXPECT_EQ(survey.messages.Texts(), (std::vector<std::string>{"Invalid Date"}));
    ASSERT_EQ(list.RowsWritten(), 6);
    // Rows 5 and 7 (events 2 and 4) have no date. The rows keep their places, so row 8 still holds
    // event 5.
    EXPECT_EQ(book.CellText(5, kEventsDateColumn), "");
    EXPECT_EQ(book.CellText(7, kEventsDateColumn), "");
    EXPECT_EQ(book.CellText(8, kEventsDateColumn), "15/03/2024 10:05:00.00");
    // A row without a date leads to no capture.
    EXPECT_FALSE(list.WaveformOfRow(book, 5));

    // The period's search met the bad time, the reading the bad dates: each kind once.
    survey.messages.Clear();
    const TSystemEventList system = ReadSystemEvents(survey.selection.File(MeasureEvents), survey.selection.Start,
                                                     survey.selection.Stop);
    // The period search meets event 4's bad hour, and the reading meets event 6's bad month. Each
    // message comes once, in that order.
    EXPECT_EQ(survey.messages.Texts(), (std::vector<std::string>{"Invalid Time", "Invalid Date"}));
    ASSERT_EQ(system.Rows.size(), 2u);
    // Event 6 stands without its date, and event 7 keeps its date of 10:07.
    EXPECT_EQ(system.Rows[0].Date, "");
    EXPECT_EQ(system.Rows[1].Date, "15/03/2024 10:07:00");
}
