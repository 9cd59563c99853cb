// Typed input that is a date: a text in the form the program writes date-times into sheets (the
// short date format, alone or followed by " hh:mm", " hh:mm:ss" or " hh:mm:ss.00") is a date to a
// spreadsheet, kept as its serial under a number format made from the date format that shows the
// same text. The book reads typed input through these; the exporters' date columns are such texts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The number format that shows dates as the Qt-style date pattern does: d dd M MM yy yyyy become
// d dd m mm yy yyyy, separators stay, other text is quoted ("d.MM.yyyy 'г'." gives
// `d.mm.yyyy "г."`). Nothing for a pattern with fields other than day, month and year.
std::optional<std::string> DateNumberFormat(std::string_view datePattern);

struct TypedDate {
    double serial = 0;
    int form = 0;  // the TypedDateForms form the text was in
};

// The forms of one date format. A form is offered only when its number format shows sample
// date-times exactly as the program writes them, so a form the number formats cannot show keeps
// its texts text.
class TypedDateForms {
public:
    // The date alone, then with hh:mm, hh:mm:ss and hh:mm:ss and hundredths.
    static constexpr int kFormCount = 4;

    TypedDateForms() = default;
    explicit TypedDateForms(std::string dateFormat);
    const std::string& DateFormat() const { return dateFormat_; }

    // The date-time of a text that is exactly what the program writes for it in one of the forms
    // offered, from 1 March 1900 (where spreadsheets' day numbers and ours agree) to 31/12/9999
    // 00:00 (the last a number format shows); nothing for any other text.
    std::optional<TypedDate> Read(std::string_view text) const;
    // The number format of a form ("" when the form is not offered).
    const std::string& NumberFormat(int form) const { return numberFormats_[static_cast<std::size_t>(form)]; }
    // Whether a number format is one of the forms offered.
    bool Offers(const std::string& numberFormat) const;

private:
    std::string dateFormat_;
    std::array<std::string, kFormCount> patterns_;  // Qt-style; hundredths follow the seconds' pattern
    std::array<std::string, kFormCount> numberFormats_;
    std::array<std::pair<std::size_t, std::size_t>, kFormCount> lengths_{};  // shortest and longest text
};
