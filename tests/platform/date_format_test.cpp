/*
 * Checks two date-format helpers: WidenDateFormat turns a two-digit year into four digits and
 * leaves quoted text alone, and IsNumericDateFormat takes only patterns giving day, month and year
 * as numbers.
 */
#include "platform/date_format.h"

#include <gtest/gtest.h>

TEST(DateFormat, WideningToFourDigitYears)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"dd/MM/yy", "dd/MM/yyyy"}, {"d/M/yy", "d/M/yyyy"}, {"yyyy-MM-dd", "yyyy-MM-dd"},
        {"yy-MM-dd", "yyyy-MM-dd"}, {"dd.MM.", "dd.MM."},
    };
    for (const auto& c : cases) EXPECT_EQ(WidenDateFormat(c.in), c.out) << c.in;
}

TEST(DateFormat, QuotedTextIsNoField)
{
    EXPECT_EQ(WidenDateFormat("d.MM.yy 'г'."), "d.MM.yyyy 'г'.");
    EXPECT_EQ(WidenDateFormat("'yy' dd/MM/yy"), "'yy' dd/MM/yyyy");
    EXPECT_EQ(WidenDateFormat("dd/MM/yy 'yyyy'"), "dd/MM/yyyy 'yyyy'");
}

TEST(DateFormat, OnlyNumericDateFormatsAreTaken)
{
    for (const char* format : {"dd/MM/yy", "d.MM.yy 'г'.", "yyyy-MM-dd", "dd/MM/yyyy 'de' 'h'", "dd''MM''yy"})
        EXPECT_TRUE(IsNumericDateFormat(format)) << format;
    // A month name, weekday, time, unquoted word, missing year, fields only inside quotes and the
    // empty pattern are all refused.
    for (const char* format : {"d MMM yyyy", "ddd dd/MM/yy", "dd/MM/yy hh:mm", "dd/MM de yy", "dd/MM", "'dd/MM/yy'", ""})
        EXPECT_FALSE(IsNumericDateFormat(format)) << format;
}
