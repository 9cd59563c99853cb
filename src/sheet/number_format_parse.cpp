// Reading a number format text: its sections, each one's colour and condition, and its pieces
// sorted into digits, fractions, date-times, texts and literals.
#include "sheet/number_format_parse.h"

#include "sheet/biff5_records.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word)
{
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(text[at + i]) != word[i]) return false;
    return true;
}

// Bytes of the UTF-8 character starting at `at`, so "*€" repeats the whole character.
std::size_t CharacterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(n, text.size() - at);
}

// Splits at ";" outside quotes, escapes and brackets.
std::vector<std::string_view> SplitSections(std::string_view format)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    bool quoted = false, bracket = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '"' && !bracket) quoted = !quoted;
        else if (quoted) continue;
        else if (c == '\\' || c == '_' || c == '*') ++i;
        else if (c == '[') bracket = true;
        else if (c == ']') bracket = false;
        else if (c == ';' && !bracket) {
            out.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(format.substr(std::min(start, format.size())));
    return out;
}

// A piece of a section before it is known whether the section shows digits, a date-time or a text.
struct Token {
    enum Kind : std::uint8_t { Literal, Fill, General, At, Digit, Point, Comma, Percent, Exponent, Slash, DateCode, Elapsed, AmPm } kind;
    char code = 0;  // digits: the placeholder; dates: the lower-case letter
    int run = 0;
    std::string text;    // literal text; AM/PM: morning and afternoon
    std::string source;  // as written, for a code that turns out to be a literal
};

struct TokenizedSection {
    std::vector<Token> tokens;
    std::optional<FormatCondition> condition;
    std::optional<std::uint32_t> colour;
};

std::optional<std::uint32_t> ColourNamed(std::string_view name)
{
    static constexpr std::pair<std::string_view, std::uint32_t> kNames[] = {
        {"black", 0x000000}, {"blue", 0xFF0000},    {"cyan", 0xFFFF00},  {"green", 0x00FF00},
        {"magenta", 0xFF00FF}, {"red", 0x0000FF}, {"white", 0xFFFFFF}, {"yellow", 0x00FFFF},
    };
    for (const auto& [n, colour] : kNames)
        if (name.size() == n.size() && StartsWithNoCase(name, 0, n)) return colour;
    if (name.size() > 5 && StartsWithNoCase(name, 0, "color")) {
        int index = 0;
        const auto result = std::from_chars(name.data() + 5, name.data() + name.size(), index);
        if (result.ec == std::errc() && result.ptr == name.data() + name.size() && index >= 1 && index <= biff5::kPaletteSize)
            return biff5::kDefaultPalette[index - 1];
    }
    return std::nullopt;
}

std::optional<FormatCondition> ConditionIn(std::string_view inside)
{
    using Op = FormatCondition::Op;
    static constexpr std::pair<std::string_view, Op> kOps[] = {{"<=", Op::LessEqual}, {">=", Op::GreaterEqual}, {"<>", Op::NotEqual},
                                                               {"<", Op::Less},       {">", Op::Greater},       {"=", Op::Equal}};
    for (const auto& [text, op] : kOps) {
        if (inside.substr(0, text.size()) != text) continue;
        std::string_view number = inside.substr(text.size());
        while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
        while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
        if (!number.empty() && number.front() == '+') number.remove_prefix(1);
        double value = 0;
        const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
        if (result.ec != std::errc() || result.ptr != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
        return FormatCondition{op, value};
    }
    return std::nullopt;
}

// "[...]": a colour, a condition, an elapsed time, a currency or locale; others are not shown.
void ReadBracket(std::string_view inside, TokenizedSection& section)
{
    if (inside.empty()) return;
    if (const auto colour = ColourNamed(inside)) {
        section.colour = colour;
    } else if (inside[0] == '<' || inside[0] == '>' || inside[0] == '=') {
        if (const auto condition = ConditionIn(inside)) section.condition = condition;
    } else if (inside[0] == '$') {
        const std::string_view symbol = inside.substr(1, inside.find('-') == std::string_view::npos ? std::string_view::npos : inside.find('-') - 1);
        if (!symbol.empty()) section.tokens.push_back({Token::Literal, 0, 0, std::string(symbol), std::string(symbol)});
    } else {
        const char letter = Lower(inside[0]);
        const bool sameLetter = std::all_of(inside.begin(), inside.end(), [&](char c) { return Lower(c) == letter; });
        if (sameLetter && (letter == 'h' || letter == 'm' || letter == 's'))
            section.tokens.push_back({Token::Elapsed, letter, static_cast<int>(inside.size()), {}, "[" + std::string(inside) + "]"});
    }
}

TokenizedSection Tokenize(std::string_view s)
{
    TokenizedSection section;
    auto& tokens = section.tokens;
    auto literal = [&](std::string_view text) { tokens.push_back({Token::Literal, 0, 0, std::string(text), std::string(text)}); };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const char l = Lower(c);
        if (c == '"') {
            std::size_t end = s.find('"', i + 1);
            if (end == std::string_view::npos) end = s.size();
            literal(s.substr(i + 1, end - i - 1));
            i = end;
        } else if ((c == '\\' || c == '_' || c == '*') && i + 1 < s.size()) {
            const std::size_t n = CharacterLength(s, i + 1);
            const std::string_view next = s.substr(i + 1, n);
            if (c == '\\') literal(next);
            else if (c == '_') literal(" ");  // room as wide as the character, left blank
            else tokens.push_back({Token::Fill, 0, 0, std::string(next), {}});
            i += n;
        } else if (c == '_') {
            literal(" ");
        } else if (c == '\\' || c == '*') {
            // Nothing follows: nothing to show.
        } else if (c == '[') {
            std::size_t end = s.find(']', i);
            if (end == std::string_view::npos) end = s.size();
            ReadBracket(s.substr(i + 1, end - i - 1), section);
            i = end;
        } else if (StartsWithNoCase(s, i, "general")) {
            tokens.push_back({Token::General, 0, 0, {}, std::string(s.substr(i, 7))});
            i += 6;
        } else if (StartsWithNoCase(s, i, "am/pm")) {
            tokens.push_back({Token::AmPm, 0, 2, "AMPM", std::string(s.substr(i, 5))});
            i += 4;
        } else if (StartsWithNoCase(s, i, "a/p")) {
            tokens.push_back({Token::AmPm, 0, 1, {s[i], s[i + 2]}, std::string(s.substr(i, 3))});
            i += 2;
        } else if (l == 'y' || l == 'm' || l == 'd' || l == 'h' || l == 's') {
            std::size_t j = i;
            while (j < s.size() && Lower(s[j]) == l) ++j;
            tokens.push_back({Token::DateCode, l, static_cast<int>(j - i), {}, std::string(s.substr(i, j - i))});
            i = j - 1;
        } else if (l == 'e' && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
            tokens.push_back({Token::Exponent, s[i + 1], 0, std::string(1, c), std::string(s.substr(i, 2))});
            ++i;
        } else if (c == '0' || c == '#' || c == '?') {
            tokens.push_back({Token::Digit, c, 0, {}, std::string(1, c)});
        } else if (c == '.' || c == ',' || c == '%' || c == '/' || c == '@') {
            const Token::Kind kind = c == '.' ? Token::Point : c == ',' ? Token::Comma : c == '%' ? Token::Percent : c == '/' ? Token::Slash : Token::At;
            tokens.push_back({kind, c, 0, {}, std::string(1, c)});
        } else {
            const std::size_t n = CharacterLength(s, i);
            literal(s.substr(i, n));
            i += n - 1;
        }
    }
    return section;
}

bool IsDateToken(const Token& t) { return t.kind == Token::DateCode || t.kind == Token::Elapsed || t.kind == Token::AmPm; }

void AddLiteral(std::vector<FormatPiece>& pieces, const std::string& text)
{
    if (text.empty()) return;
    if (!pieces.empty() && pieces.back().kind == FormatPiece::Literal) pieces.back().text += text;
    else pieces.push_back({FormatPiece::Literal, 0, 0, text});
}

// A piece that the section's kind shows as it stands: literals, fills and General.
bool AddCommon(std::vector<FormatPiece>& pieces, const Token& t)
{
    if (t.kind == Token::Literal) AddLiteral(pieces, t.text);
    else if (t.kind == Token::Fill) pieces.push_back({FormatPiece::Fill, 0, 0, t.text});
    else if (t.kind == Token::General) pieces.push_back({FormatPiece::General, 0, 0, {}});
    else return false;
    return true;
}

FormatSection TextSectionOf(const std::vector<Token>& tokens)
{
    FormatSection section;
    section.kind = FormatSection::TextSection;
    for (const Token& t : tokens) {
        if (t.kind == Token::At || t.kind == Token::General) section.pieces.push_back({FormatPiece::Text, 0, 0, {}});
        else if (!AddCommon(section.pieces, t)) AddLiteral(section.pieces, t.source);
    }
    return section;
}

// Whether the tokens make a date-time: date codes, and zeros only as the decimals of a second
// (".00" after a time code).
bool IsDateTime(const std::vector<Token>& tokens)
{
    bool date = false, afterCode = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (IsDateToken(t)) date = afterCode = true;
        else if (t.kind == Token::Point && afterCode && i + 1 < tokens.size() && tokens[i + 1].kind == Token::Digit) {
            for (++i; i < tokens.size() && tokens[i].kind == Token::Digit; ++i)
                if (tokens[i].code != '0') return false;
            --i;
        } else if (t.kind == Token::Digit || t.kind == Token::At || t.kind == Token::Exponent) {
            return false;
        }
    }
    return date;
}

// "m" or "mm" right after an hour or right before a second is the minute, else the month.
bool IsMinute(const std::vector<Token>& tokens, std::size_t i)
{
    if (tokens[i].run > 2) return false;
    auto isCode = [](const Token& t) { return t.kind == Token::DateCode || t.kind == Token::Elapsed; };
    for (std::size_t j = i; j-- > 0;)
        if (isCode(tokens[j])) {
            if (tokens[j].code == 'h') return true;
            break;
        }
    for (std::size_t j = i + 1; j < tokens.size(); ++j)
        if (isCode(tokens[j])) return tokens[j].code == 's';
    return false;
}

FormatSection DateTimeSectionOf(const std::vector<Token>& tokens)
{
    FormatSection section;
    section.kind = FormatSection::DateTime;
    auto& pieces = section.pieces;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        const int run = t.run;
        if (t.kind == Token::Elapsed) {
            section.elapsed = true;
            pieces.push_back({t.code == 'h' ? FormatPiece::ElapsedHours : t.code == 'm' ? FormatPiece::ElapsedMinutes : FormatPiece::ElapsedSeconds, 0, run, {}});
        } else if (t.kind == Token::AmPm) {
            section.twelveHour = true;
            pieces.push_back({FormatPiece::AmPm, 0, run, t.text});
        } else if (t.kind == Token::DateCode) {
            FormatPiece::Kind kind = FormatPiece::Year;
            switch (t.code) {
            case 'y': kind = FormatPiece::Year; break;
            case 'd': kind = run >= 3 ? FormatPiece::DayName : FormatPiece::Day; break;
            case 'h': kind = FormatPiece::Hour; break;
            case 's': kind = FormatPiece::Second; break;
            default:
                kind = IsMinute(tokens, i) ? FormatPiece::Minute
                       : run == 5          ? FormatPiece::MonthLetter
                       : run >= 3          ? FormatPiece::MonthName
                                           : FormatPiece::Month;
            }
            pieces.push_back({kind, 0, run, {}});
        } else if (t.kind == Token::Point && i + 1 < tokens.size() && tokens[i + 1].kind == Token::Digit) {
            int decimals = 0;
            for (; i + 1 < tokens.size() && tokens[i + 1].kind == Token::Digit; ++i) ++decimals;
            // Milliseconds are the finest a time shows; zeros beyond them stand as written.
            pieces.push_back({FormatPiece::SubSecond, 0, std::min(decimals, 3), {}});
            AddLiteral(pieces, std::string(static_cast<std::size_t>(std::max(decimals - 3, 0)), '0'));
            section.subSecondDecimals = std::max(section.subSecondDecimals, std::min(decimals, 3));
        } else if (!AddCommon(pieces, t)) {
            AddLiteral(pieces, t.source);
        }
    }
    return section;
}

// "# ??/??": the slash between a numerator's and a denominator's placeholders (or a fixed
// denominator such as "/8").
std::optional<std::size_t> FractionSlash(const std::vector<Token>& tokens)
{
    for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind != Token::Slash || tokens[i - 1].kind != Token::Digit) continue;
        const Token& next = tokens[i + 1];
        if (next.kind == Token::Digit || (next.kind == Token::Literal && next.text[0] >= '1' && next.text[0] <= '9')) return i;
    }
    return std::nullopt;
}

FormatSection FractionSectionOf(const std::vector<Token>& tokens, std::size_t slash)
{
    FormatSection section;
    section.kind = FormatSection::Fraction;
    std::size_t numeratorStart = slash;
    while (numeratorStart > 0 && tokens[numeratorStart - 1].kind == Token::Digit) --numeratorStart;
    std::size_t lastWholeDigit = 0;
    for (std::size_t i = 0; i < numeratorStart; ++i)
        if (tokens[i].kind == Token::Digit) lastWholeDigit = i;
    auto& pieces = section.pieces;
    std::size_t i = 0;
    for (; i < numeratorStart; ++i) {
        const Token& t = tokens[i];
        if (t.kind == Token::Digit) {
            pieces.push_back({FormatPiece::IntegerDigit, t.code, 0, {}});
            ++section.integerDigits;
            section.jointBegin = pieces.size();
        } else if (t.kind == Token::Comma && i < lastWholeDigit) {
            section.grouping = true;
        } else if (t.kind == Token::Percent) {
            pieces.push_back({FormatPiece::Percent, 0, 0, {}});
            ++section.percents;
        } else if (!AddCommon(pieces, t)) {
            AddLiteral(pieces, t.source);
        }
    }
    section.numeratorBegin = pieces.size();
    if (section.integerDigits == 0) section.jointBegin = section.numeratorBegin;
    for (; i < slash; ++i) pieces.push_back({FormatPiece::NumeratorDigit, tokens[i].code, 0, {}});
    AddLiteral(pieces, "/");
    ++i;
    if (tokens[i].kind == Token::Digit) {
        for (; i < tokens.size() && tokens[i].kind == Token::Digit; ++i) {
            pieces.push_back({FormatPiece::DenominatorDigit, tokens[i].code, 0, {}});
            ++section.denominatorDigits;
        }
    } else {
        std::string digits;
        auto isDigit = [](const Token& t) {
            return (t.kind == Token::Literal && t.text.size() == 1 && t.text[0] >= '0' && t.text[0] <= '9') || (t.kind == Token::Digit && t.code == '0');
        };
        for (; i < tokens.size() && isDigit(tokens[i]); ++i) digits += tokens[i].source;
        digits.resize(std::min<std::size_t>(digits.size(), 9));
        std::from_chars(digits.data(), digits.data() + digits.size(), section.fixedDenominator);
        pieces.push_back({FormatPiece::DenominatorDigit, 0, 0, digits});
    }
    section.fractionEnd = pieces.size();
    for (; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == Token::Percent) {
            pieces.push_back({FormatPiece::Percent, 0, 0, {}});
            ++section.percents;
        } else if (!AddCommon(pieces, t)) {
            AddLiteral(pieces, t.source);
        }
    }
    return section;
}

// Whether a digit placeholder follows token `i` before the point or the exponent that ends its part.
bool DigitFollowsInPart(const std::vector<Token>& tokens, std::size_t i)
{
    for (std::size_t j = i + 1; j < tokens.size(); ++j) {
        if (tokens[j].kind == Token::Digit) return true;
        if (tokens[j].kind == Token::Point || tokens[j].kind == Token::Exponent) return false;
    }
    return false;
}

FormatSection DigitsSectionOf(const std::vector<Token>& tokens)
{
    FormatSection section;
    section.kind = FormatSection::Digits;
    auto& pieces = section.pieces;
    enum Part { Integer, Fraction, Exponent } part = Integer;
    bool seenDigit = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == Token::Digit) {
            seenDigit = true;
            if (part == Integer) {
                pieces.push_back({FormatPiece::IntegerDigit, t.code, 0, {}});
                ++section.integerDigits;
            } else if (part == Fraction) {
                pieces.push_back({FormatPiece::FractionDigit, t.code, 0, {}});
                ++section.fractionDigits;
            } else {
                pieces.push_back({FormatPiece::ExponentDigit, t.code, 0, {}});
                ++section.exponentDigits;
            }
        } else if (t.kind == Token::Point && part == Integer) {
            pieces.push_back({FormatPiece::Point, 0, 0, {}});
            part = Fraction;
        } else if (t.kind == Token::Exponent && part != Exponent && seenDigit) {
            pieces.push_back({FormatPiece::Exponent, 0, 0, t.text});
            section.exponentPlus = t.code == '+';
            part = Exponent;
        } else if (t.kind == Token::Percent) {
            pieces.push_back({FormatPiece::Percent, 0, 0, {}});
            ++section.percents;
        } else if (t.kind == Token::Comma && seenDigit) {
            // Between placeholders of the whole part a comma groups thousands, among those of the
            // decimals or the exponent it is not shown; after the last it divides by 1000.
            if (part == Integer && DigitFollowsInPart(tokens, i)) section.grouping = true;
            else if (part != Exponent && !DigitFollowsInPart(tokens, i)) ++section.thousandsDivisions;
        } else if (!AddCommon(pieces, t)) {
            AddLiteral(pieces, t.source);
        }
    }
    return section;
}

FormatSection LiteralSectionOf(const std::vector<Token>& tokens)
{
    FormatSection section;
    for (const Token& t : tokens)
        if (!AddCommon(section.pieces, t)) AddLiteral(section.pieces, t.source);
    return section;
}

FormatSection SectionOf(std::string_view text, bool forText)
{
    TokenizedSection tokenized = Tokenize(text);
    const auto& tokens = tokenized.tokens;
    const bool hasAt = std::any_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind == Token::At; });
    const bool hasDigit = std::any_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind == Token::Digit; });
    FormatSection section = forText || hasAt    ? TextSectionOf(tokens)
                            : IsDateTime(tokens) ? DateTimeSectionOf(tokens)
                            : !hasDigit          ? LiteralSectionOf(tokens)
                            : FractionSlash(tokens) ? FractionSectionOf(tokens, *FractionSlash(tokens))
                                                    : DigitsSectionOf(tokens);
    section.condition = tokenized.condition;
    section.colour = tokenized.colour;
    return section;
}

// Whether a number >= 0 reaches a section chosen by `own` after the earlier sections' conditions
// failed. The conditions split the line at their values: trying each value, its neighbours, zero
// and a far number tries every piece of it.
bool ReachedByNonNegative(const FormatCondition& own, const std::vector<FormatCondition>& earlier)
{
    std::vector<double> tries = {0, std::numeric_limits<double>::max()};
    auto around = [&](double v) {
        for (double t : {v, std::nextafter(v, -HUGE_VAL), std::nextafter(v, HUGE_VAL)})
            if (t >= 0) tries.push_back(t);
    };
    around(own.value);
    for (const FormatCondition& c : earlier) around(c.value);
    for (double t : tries) {
        if (!own.Holds(t)) continue;
        if (std::none_of(earlier.begin(), earlier.end(), [&](const FormatCondition& c) { return c.Holds(t); })) return true;
    }
    return false;
}
}  // namespace

bool FormatCondition::Holds(double v) const
{
    switch (op) {
    case Less: return v < value;
    case LessEqual: return v <= value;
    case Greater: return v > value;
    case GreaterEqual: return v >= value;
    case Equal: return v == value;
    case NotEqual: return v != value;
    case Always: return true;
    }
    return true;
}

ParsedNumberFormat ParseNumberFormat(const std::string& format)
{
    const std::vector<std::string_view> texts = SplitSections(format);
    ParsedNumberFormat parsed;
    // A fourth section is the texts'; with fewer, a last section holding "@" is.
    std::size_t numberCount = std::min<std::size_t>(texts.size(), 3);
    if (texts.size() >= 4) {
        parsed.textSection = SectionOf(texts[3], true);
    } else {
        FormatSection last = SectionOf(texts.back(), false);
        if (last.kind == FormatSection::TextSection) {
            parsed.textSection = std::move(last);
            --numberCount;
        }
    }
    for (std::size_t i = 0; i < numberCount; ++i) parsed.numberSections.push_back(SectionOf(texts[i], false));

    // The conditions a section is chosen by when it states none: one section takes every number;
    // two take >= 0 and < 0; three take > 0, < 0 and the rest. After a first section with a
    // condition of its own, a second of two takes the rest.
    using Op = FormatCondition::Op;
    const auto& sections = parsed.numberSections;
    const std::size_t n = sections.size();
    for (std::size_t i = 0; i < n; ++i) {
        FormatCondition implied{Op::Always, 0};
        if (i == 0 && n == 2) implied = {Op::GreaterEqual, 0};
        if (i == 0 && n == 3) implied = {Op::Greater, 0};
        if (i == 1 && !(n == 2 && sections[0].condition)) implied = {Op::Less, 0};
        parsed.chosenWhen.push_back(sections[i].condition.value_or(implied));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::vector<FormatCondition> earlier(parsed.chosenWhen.begin(), parsed.chosenWhen.begin() + static_cast<long>(i));
        parsed.dropsSign.push_back(i < 2 && !ReachedByNonNegative(parsed.chosenWhen[i], earlier));
    }
    return parsed;
}

void ShownText::Add(const FormatPiece& piece)
{
    if (piece.kind == FormatPiece::Fill) {
        if (fillAt == std::string::npos) {
            fillAt = text.size();
            fill = piece.text;
        }
    } else {
        text += piece.text;
    }
}
