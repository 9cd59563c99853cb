// Wizard interval rules: time spin wrap-around, default interval, stored interval ends.
#include "wizards/interval_rules.h"

#include "fixtures/short_date_format.h"

#include <gtest/gtest.h>

// The cases show each field wrapping on its own: minute 59 stepped up gives 00 with the hour left
// at 10, and hour 23 stepped up gives 00 with the minutes kept at 15. Empty text stepped up by
// hour gives "01:00", so empty text is read as 00:00.
TEST(IntervalRules, TimeSpinsWrapWithoutCarrying)
{
    struct Case { const char* in; TimeField field; bool up; const char* out; };
    const Case cases[] = {
        {"10:59", TimeField::Minute, true, "10:00"}, {"10:00", TimeField::Minute, false, "10:59"},
        {"23:15", TimeField::Hour, true, "00:15"},   {"00:15", TimeField::Hour, false, "23:15"},
        {"09:30", TimeField::Minute, true, "09:31"}, {"", TimeField::Hour, true, "01:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(StepTimeText(c.in, c.field, c.up), c.out) << c.in;
}

// Bit 0 of the mask selects File(1) and bit 5 selects File(6); a zero mask yields nothing. With
// both bits set the span is the union: the earliest first time is 99.75 from File(6) and the
// latest last time is 110.25 from File(1).
TEST(IntervalRules, DefaultIntervalSpansTheTickedMeasures)
{
    TSurveySelection s;
    s.File(1).FirstTime = 100.5;
    s.File(1).LastTime = 110.25;
    s.File(6).FirstTime = 99.75;
    s.File(6).LastTime = 105.0;
    EXPECT_FALSE(DefaultInterval(s, 0));
    auto voltage = DefaultInterval(s, 1u << 0);
    ASSERT_TRUE(voltage);
    EXPECT_EQ(voltage->first, 100.5);
    EXPECT_EQ(voltage->last, 110.25);
    auto both = DefaultInterval(s, (1u << 0) | (1u << 5));
    EXPECT_EQ(both->first, 99.75);
    EXPECT_EQ(both->last, 110.25);
}

// A stop at 23:59 decodes to 23:59:59.999, so the whole stop minute is included, while a start
// lands on second 0. Each of these gives no value: a day that does not exist (31 February), an
// empty date, or hour 24.
TEST(IntervalRules, StopMinuteIsInclusive)
{
    // The date texts in this test are written in this day/month/year order, and the object stays
    // alive while they are parsed.
    const ShortDateFormat dates("dd/MM/yyyy");
    auto stop = IntervalStop("31/12/2005", "23:59");
    ASSERT_TRUE(stop);
    DateTimeParts parts = DecodeDateTime(*stop);
    EXPECT_EQ(parts, (DateTimeParts{2005, 12, 31, 23, 59, 59, 999}));
    auto start = IntervalStart("01/02/2006", "10:15");
    ASSERT_TRUE(start);
    EXPECT_EQ(DecodeDateTime(*start), (DateTimeParts{2006, 2, 1, 10, 15, 0, 0}));
    EXPECT_FALSE(IntervalStart("31/02/2006", "10:15"));
    EXPECT_FALSE(IntervalStart("", "10:15"));
    EXPECT_FALSE(IntervalStart("01/02/2006", "24:00"));
}

// Dates follow the short format with zero padding and times show as two-digit hours and minutes.
// For example, 4 March 2006 at 5:06 becomes "04/03/2006" and "05:06".
TEST(IntervalRules, FieldTextsFollowTheShortFormat)
{
    const ShortDateFormat dates("dd/MM/yyyy");
    TInterval interval{*EncodeDateTime({2006, 3, 4, 5, 6, 0, 0}), *EncodeDateTime({2006, 3, 5, 17, 45, 0, 0})};
    IntervalTexts texts = IntervalFieldTexts(interval);
    EXPECT_EQ(texts.startDate, "04/03/2006");
    EXPECT_EQ(texts.stopDate, "05/03/2006");
    EXPECT_EQ(texts.startTime, "05:06");
    EXPECT_EQ(texts.stopTime, "17:45");
}
