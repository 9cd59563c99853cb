// Date-time encoding and decoding, and the date-time texts.
#include "platform/date_time.h"

#include "fixtures/short_date_format.h"

#include <gtest/gtest.h>

TEST(DateTime, DaysCountFromThe30thOfDecember1899)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2024, 3, 15), 45366.0);
    EXPECT_EQ(EncodeDate(2024, 2, 29), 45351.0);
    EXPECT_FALSE(EncodeDate(2023, 2, 29));
    EXPECT_FALSE(EncodeDate(2024, 13, 1));
    EXPECT_FALSE(EncodeDate(2024, 1, 0));
    EXPECT_FALSE(EncodeTime(24, 0));
    EXPECT_FALSE(EncodeTime(0, 60));
    EXPECT_FALSE(EncodeTime(0, 0, 60));
}

TEST(DateTime, DecodeRoundsToTheMillisecond)
{
    const double t = *EncodeDateTime({2024, 3, 15, 10, 15, 59, 999});
    EXPECT_EQ(DecodeDateTime(t), (DateTimeParts{2024, 3, 15, 10, 15, 59, 999}));
    // Half a millisecond before midnight shows the next day, never 23:59:60.
    const double nearMidnight = *EncodeDate(2024, 12, 31) + (kMillisecondsPerDay - 0.4) / kMillisecondsPerDay;
    EXPECT_EQ(DecodeDateTime(nearMidnight), (DateTimeParts{2025, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(DecodeDateTime(-1.5), (DateTimeParts{1899, 12, 28, 12, 0, 0, 0}));
}

// A time of day is the nearest double to its milliseconds over a day's: multiplying by the
// rounded reciprocal put 00:00:09 one bit away, so equal times could compare unequal.
TEST(DateTime, TimeFractionIsTheNearestDouble)
{
    EXPECT_EQ(TimeFraction(0, 0, 9, 0), 9000.0 / 86400000.0);
    EXPECT_EQ(*EncodeTime(0, 0, 9), 9000.0 / 86400000.0);
    EXPECT_EQ(*EncodeDateTime({1899, 12, 30, 0, 0, 13, 0}), 13000.0 / 86400000.0);
}

TEST(DateTime, TextsUseTheRunsShortDateFormat)
{
    const ShortDateFormat dates("dd/MM/yyyy");
    const double t = *EncodeDateTime({2024, 3, 5, 9, 7, 3, 0});
    EXPECT_EQ(FormatDateTime(t), "05/03/2024 09:07:03");
    EXPECT_EQ(FormatDateTimePattern(t, "d/M/yy h:mm:ss.zzz"), "5/3/24 9:07:03.000");
}

// Text in single quotes is literal and '' is one quote, as Qt writes and reads its patterns: the
// Bulgarian short date "d.MM.yyyy 'г'." shows and reads "15.03.2024 г.", which the date picker
// writes back, never the quotes themselves.
TEST(DateTime, QuotedTextInAPatternIsLiteral)
{
    struct Case { const char* pattern; const char* text; };
    const Case cases[] = {
        {"d.MM.yyyy 'г'.", "5.03.2024 г."},
        {"dd/MM/yyyy 'yyyy'", "05/03/2024 yyyy"},  // quoted field letters are text
        {"dd''MM''yyyy", "05'03'2024"},           // '' outside quotes
        {"'it''s' d/M/yy", "it's 5/3/24"},         // '' inside quotes
        {"yyyy-MM-dd 'at", "2024-03-05 at"},       // an unclosed quote runs to the end
        {"dd.MM.yyyy y", "05.03.2024 y"},          // a lone y is text
    };
    const double t = *EncodeDate(2024, 3, 5);
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDateTimePattern(t, c.pattern), c.text) << c.pattern;
        EXPECT_EQ(ParseDatePattern(c.text, c.pattern), t) << c.pattern;
    }
    const ShortDateFormat dates("d.MM.yyyy 'г'.");
    EXPECT_EQ(FormatShortDate(*EncodeDate(2024, 3, 15)), "15.03.2024 г.");
    EXPECT_EQ(ParseShortDate("16.03.2024 г."), *EncodeDate(2024, 3, 16));
    EXPECT_FALSE(ParseShortDate("16.03.2024 'г'."));
    EXPECT_FALSE(ParseShortDate("16.03.2024 г"));
}

TEST(DateTime, PatternsReadWhatTheyShow)
{
    const double t = *EncodeDateTime({2024, 3, 5, 9, 7, 3, 40});
    for (const char* pattern : {"dd/MM/yyyy hh:mm:ss.zzz", "d/M/yy h:m:s.z", "yyyyMMddhhmmss'.'zzz"})
        EXPECT_EQ(ParseDatePattern(FormatDateTimePattern(t, pattern), pattern), t) << pattern;
    // Fewer digits than a field shows are read; more, or a field out of range, are not.
    EXPECT_EQ(ParseDatePattern("5/3/2024", "dd/MM/yyyy"), *EncodeDate(2024, 3, 5));
    EXPECT_EQ(ParseDatePattern("05/03/49", "dd/MM/yy"), *EncodeDate(2049, 3, 5));
    EXPECT_EQ(ParseDatePattern("05/03/50", "dd/MM/yy"), *EncodeDate(1950, 3, 5));
    struct Refused { const char* text; const char* pattern; };
    const Refused refused[] = {{"005/03/2024", "dd/MM/yyyy"},         {"31/04/2024", "dd/MM/yyyy"},
                               {"05/03/2024 24:00", "dd/MM/yyyy hh:mm"}, {"05/03/2024 10:60", "dd/MM/yyyy hh:mm"},
                               {"", "dd/MM/yyyy"},                     {"05/03/2024 ", "dd/MM/yyyy"}};
    for (const Refused& c : refused) EXPECT_FALSE(ParseDatePattern(c.text, c.pattern)) << c.text;
    EXPECT_FALSE(ParseDatePattern("10:15", "hh:mm"));  // a time alone is no date
}

// Only the very text the writer gives for a date-time is read as written: padded fields in their
// width, unpadded ones without a leading zero, a field met twice with one value.
TEST(DateTime, WrittenTextsAreReadExactly)
{
    struct Case { const char* text; const char* pattern; bool read; };
    const Case cases[] = {
        {"05/03/2024 09:07", "dd/MM/yyyy hh:mm", true}, {"5/03/2024 09:07", "dd/MM/yyyy hh:mm", false},
        {"05/03/2024 9:07", "dd/MM/yyyy hh:mm", false},  {"5/3/24", "d/M/yy", true},
        {"05/3/24", "d/M/yy", false},                    {"15/12/24", "d/M/yy", true},
        {"15/12/2024", "d/M/yy", false},                 {"05/03/24", "dd/MM/yyyy", false},
        {"05.03.2024 (05)", "dd.MM.yyyy (dd)", true},    {"05.03.2024 (06)", "dd.MM.yyyy (dd)", false},
        {"0:00", "h:mm", false} /* no date */,           {"31/02/2024", "dd/MM/yyyy", false},
    };
    for (const Case& c : cases) {
        const std::optional<DateTimeParts> parts = ReadWrittenDateTime(c.text, c.pattern);
        EXPECT_EQ(parts.has_value(), c.read) << c.text << " " << c.pattern;
        if (parts) {
            EXPECT_EQ(FormatDateTimePattern(*EncodeDateTime(*parts), c.pattern), c.text);
        }
    }
}
