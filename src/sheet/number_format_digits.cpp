// Digits of a number under a section of placeholders: whole part, decimals, exponent and
// fractions, with literals standing between them where the format puts them.
#include "sheet/number_format_parse.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
bool AnyNonZero(const std::string& digits) { return digits.find_first_of("123456789") != std::string::npos; }

// The value with its percents and trailing commas applied.
double Scaled(const FormatSection& section, double v)
{
    for (int i = 0; i < section.percents; ++i) v *= 100.0;
    for (int i = 0; i < section.thousandsDivisions; ++i) v /= 1000.0;
    return v;
}

// `count` significant digits of v > 0, rounded half away from zero on its 15-digit decimal form,
// and the power of ten of the first (which rounding up 9.99 raises by one).
std::string SignificantDigits(double v, int count, int& exponent)
{
    std::string digits(15, '0');
    exponent = FifteenDigits(v, digits.data());
    if (count >= 15) {
        digits.resize(static_cast<std::size_t>(count), '0');
        return digits;
    }
    if (RoundedUpCarries(digits.data(), count)) {
        digits[0] = '1';
        ++exponent;
    }
    digits.resize(static_cast<std::size_t>(count));
    return digits;
}

// The whole part's placeholders take the digits from the right; the first of them also takes
// any digits left over. Thousands separators stand every three places of what is shown.
class WholeDigits {
public:
    WholeDigits(std::string digits, int slots, bool grouping) : digits_(std::move(digits)), slots_(slots), grouping_(grouping) {}

    // The text of placeholder `slot` (counted from the left).
    void Add(int slot, char placeholder, std::string& out) const
    {
        const int size = static_cast<int>(digits_.size());
        const int place = slots_ - 1 - slot;  // from the right, 0 the units
        if (slot == 0)
            for (int p = size - 1; p > place; --p) Put(digits_[static_cast<std::size_t>(size - 1 - p)], p, out);
        if (place < size) Put(digits_[static_cast<std::size_t>(size - 1 - place)], place, out);
        else if (placeholder == '0') Put('0', place, out);
        else if (placeholder == '?') Put(' ', place, out);
    }

private:
    void Put(char c, int place, std::string& out) const
    {
        out += c;
        if (grouping_ && place > 0 && place % 3 == 0) out += c == ' ' ? ' ' : ',';
    }
    std::string digits_;
    int slots_;
    bool grouping_;
};

// Decimals from the left; trailing zeros of "#" placeholders go, those of "?" become blanks.
std::vector<std::string> ShownDecimals(const std::vector<char>& placeholders, std::string digits)
{
    digits.resize(placeholders.size(), '0');
    std::vector<std::string> shown(placeholders.size());
    bool trailing = true;
    for (std::size_t i = placeholders.size(); i-- > 0;) {
        if (trailing && digits[i] == '0' && placeholders[i] != '0') {
            shown[i] = placeholders[i] == '?' ? " " : "";
            continue;
        }
        trailing = false;
        shown[i] = std::string(1, digits[i]);
    }
    return shown;
}

std::vector<char> Placeholders(const FormatSection& section, FormatPiece::Kind kind)
{
    std::vector<char> out;
    for (const FormatPiece& p : section.pieces)
        if (p.kind == kind) out.push_back(p.placeholder);
    return out;
}

// A number's digits padded as placeholders ask: to the count of "0"s with zeros, then with blanks
// to the count of "0"s and "?"s, on the left (numerators) or the right (denominators).
std::string Padded(std::string digits, const FormatSection& section, FormatPiece::Kind kind, bool blanksRight)
{
    std::size_t zeros = 0, blanks = 0;
    for (char p : Placeholders(section, kind)) {
        zeros += p == '0';
        blanks += p == '0' || p == '?';
    }
    if (digits.size() < zeros) digits.insert(0, zeros - digits.size(), '0');
    if (digits.size() < blanks) {
        if (blanksRight) digits.append(blanks - digits.size(), ' ');
        else digits.insert(0, blanks - digits.size(), ' ');
    }
    return digits;
}

// The fraction nearest v with a denominator up to `largest`, by continued fractions; v x largest
// below 1e18, so that no term leaves 64 bits.
void NearestFraction(double v, long long largest, long long& numerator, long long& denominator)
{
    long long p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    double x = v;
    for (int step = 0; step < 64; ++step) {
        const double a = std::floor(x);
        if (q1 > 0 && a > static_cast<double>(largest - q0) / static_cast<double>(q1)) {
            // The best of the last convergent and the largest semiconvergent that fits.
            const long long k = (largest - q0) / q1;
            const long long ps = p0 + k * p1, qs = q0 + k * q1;
            if (std::fabs(v - static_cast<double>(ps) / static_cast<double>(qs)) < std::fabs(v - static_cast<double>(p1) / static_cast<double>(q1))) {
                p1 = ps;
                q1 = qs;
            }
            break;
        }
        const auto whole = static_cast<long long>(a);
        const long long q2 = q0 + whole * q1;
        const long long p2 = p0 + whole * p1;
        p0 = p1, q0 = q1, p1 = p2, q1 = q2;
        if (x - a < 1e-12) break;
        x = 1.0 / (x - a);
    }
    numerator = p1;
    denominator = q1;
}
}  // namespace

void AddDigits(const FormatSection& section, double magnitude, ShownText& shown)
{
    const double v = Scaled(section, magnitude);
    if (!std::isfinite(v)) {
        shown.text += "#NUM!";
        shown.allZero = false;
        shown.overflow = true;
        return;
    }
    const bool exponentForm = std::any_of(section.pieces.begin(), section.pieces.end(), [](const FormatPiece& p) { return p.kind == FormatPiece::Exponent; });
    const int decimals = section.fractionDigits;
    std::string whole, fraction;
    int exponent = 0;
    if (exponentForm) {
        // The exponent steps by the count of whole-part placeholders ("##0.0E+0": thousands).
        const int step = std::max(section.integerDigits, 1);
        if (v > 0) {
            int first = 0;
            SignificantDigits(v, 15, first);
            std::string digits;
            for (int tries = 0; tries < 2; ++tries) {
                exponent = static_cast<int>(std::floor(static_cast<double>(first) / step)) * step;
                int rounded = 0;
                digits = SignificantDigits(v, std::min(first - exponent + 1 + decimals, kMostDecimals + step), rounded);
                if (rounded == first) break;
                first = rounded;
            }
            const auto wholeCount = static_cast<std::size_t>(first - exponent + 1);
            whole = digits.substr(0, wholeCount);
            fraction = digits.substr(std::min(wholeCount, digits.size()));
        }
    } else {
        const std::string text = FixedText(v, std::min(decimals, kMostDecimals));
        const std::size_t point = text.find('.');
        whole = text.substr(0, point);
        if (point != std::string::npos) fraction = text.substr(point + 1);
    }
    shown.allZero = !AnyNonZero(whole) && !AnyNonZero(fraction);
    if (whole == "0") whole.clear();  // the placeholders say what a zero whole part shows
    const WholeDigits wholeDigits(whole, section.integerDigits, section.grouping && !exponentForm);
    const std::vector<std::string> decimalTexts = ShownDecimals(Placeholders(section, FormatPiece::FractionDigit), fraction);
    const std::string exponentText = std::to_string(std::abs(exponent));
    const WholeDigits exponentDigits(exponentText == "0" ? std::string() : exponentText, section.exponentDigits, false);
    int wholeSlot = 0, decimalSlot = 0, exponentSlot = 0;
    for (const FormatPiece& p : section.pieces) {
        switch (p.kind) {
        case FormatPiece::IntegerDigit: wholeDigits.Add(wholeSlot++, p.placeholder, shown.text); break;
        case FormatPiece::FractionDigit: shown.text += decimalTexts[static_cast<std::size_t>(decimalSlot++)]; break;
        case FormatPiece::ExponentDigit: exponentDigits.Add(exponentSlot++, p.placeholder, shown.text); break;
        case FormatPiece::Point:
            if (section.integerDigits == 0) shown.text += whole;  // ".00" still shows 12.50 whole
            shown.text += '.';
            break;
        case FormatPiece::Exponent:
            shown.text += p.text;
            if (exponent < 0) shown.text += '-';
            else if (section.exponentPlus) shown.text += '+';
            if (section.exponentDigits == 0) shown.text += exponentText;
            break;
        case FormatPiece::Percent: shown.text += '%'; break;
        case FormatPiece::General: shown.text += GeneralText(magnitude); break;
        default: shown.Add(p); break;
        }
    }
}

void AddFraction(const FormatSection& section, double magnitude, ShownText& shown)
{
    const double v = Scaled(section, magnitude);
    long long largest = section.fixedDenominator;
    if (largest == 0) {
        largest = 1;
        for (int i = 0; i < std::min(section.denominatorDigits, 7); ++i) largest *= 10;
        largest = std::max(largest - 1, 1LL);
    }
    if (!(v * static_cast<double>(largest) < 1e18)) {  // no fraction left to show
        shown.text += std::isfinite(v) ? FixedText(v, 0) : "#NUM!";
        shown.allZero = false;
        shown.overflow = !std::isfinite(v);
        return;
    }
    const bool hasWhole = section.integerDigits > 0;
    double whole = hasWhole ? std::floor(v) : 0;
    const double part = v - whole;
    long long numerator = 0, denominator = 1;
    if (section.fixedDenominator > 0) {
        denominator = section.fixedDenominator;
        numerator = std::llround(part * static_cast<double>(denominator));
    } else {
        NearestFraction(part, largest, numerator, denominator);
    }
    if (hasWhole && numerator >= denominator) {
        whole += 1;
        numerator = 0;
    }
    shown.allZero = whole == 0 && numerator == 0;
    const std::string wholeText = FixedText(whole, 0);
    const WholeDigits wholeDigits(wholeText == "0" && !(numerator == 0) ? std::string() : wholeText, section.integerDigits, section.grouping);
    // A whole number shows blanks for its fraction; a fraction below one, nothing for its whole part.
    std::string wholeShown;
    int slot = 0;
    for (const FormatPiece& p : section.pieces)
        if (p.kind == FormatPiece::IntegerDigit) wholeDigits.Add(slot++, p.placeholder, wholeShown);
    const bool blankFraction = hasWhole && numerator == 0;
    const bool dropJoint = wholeShown.find_first_not_of(' ') == std::string::npos && !blankFraction;
    slot = 0;
    bool numeratorDone = false, denominatorDone = false;
    for (std::size_t i = 0; i < section.pieces.size(); ++i) {
        const FormatPiece& p = section.pieces[i];
        const bool inFraction = i >= section.jointBegin && i < section.fractionEnd;
        if (dropJoint && i >= section.jointBegin && i < section.numeratorBegin) continue;
        std::string text;
        switch (p.kind) {
        case FormatPiece::IntegerDigit: wholeDigits.Add(slot++, p.placeholder, text); break;
        case FormatPiece::NumeratorDigit:
            if (!std::exchange(numeratorDone, true)) text = Padded(std::to_string(numerator), section, FormatPiece::NumeratorDigit, false);
            break;
        case FormatPiece::DenominatorDigit:
            if (!std::exchange(denominatorDone, true)) text = Padded(std::to_string(denominator), section, FormatPiece::DenominatorDigit, true);
            break;
        case FormatPiece::Percent: text = "%"; break;
        case FormatPiece::General: text = GeneralText(magnitude); break;
        case FormatPiece::Fill: shown.Add(p); break;
        default: text = p.text; break;
        }
        if (blankFraction && inFraction) text.assign(text.size(), ' ');
        shown.text += text;
    }
}
