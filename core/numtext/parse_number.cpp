#include "numtext/parse_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace lcf {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text without blanks. Most texts have none: then no copy is made.
std::string_view withoutBlanks(std::string_view text, std::string& storage)
{
    if (text.find_first_of(" \t\n") == std::string_view::npos)
        return text;
    storage.reserve(text.size());
    for (char c : text)
        if (!isBlank(c))
            storage.push_back(c);
    return storage;
}

int digitValue(char c)
{
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// The value, and how many characters of the text without blanks it took.
struct Scanned {
    double value = 0.0;
    std::size_t length = 0;
};

// "&H..." or "&O..." after the prefix.
Scanned parseRadixInteger(std::string_view digits, int radix)
{
    std::size_t count = 0;
    double value = 0.0;     // exact up to 2^53, beyond that the nearest double
    std::uint64_t exact = 0;
    bool fits64 = true;
    for (char c : digits) {
        const int d = digitValue(c);
        if (d >= radix)
            break;
        ++count;
        value = value * radix + d;
        if (fits64) {
            if (exact > (std::numeric_limits<std::uint64_t>::max() - d) / radix)
                fits64 = false;
            else
                exact = exact * radix + d;
        }
    }
    // "&H" without a digit is no number: nothing of it was read.
    const std::size_t length = count > 0 ? 2 + count : 0;
    if (!fits64)
        return {value, length};
    const bool shortForm = radix == 16 ? count <= 4 : exact <= 0xFFFF;
    const bool longForm = radix == 16 ? count <= 8 : exact <= 0xFFFFFFFF;
    if (shortForm)
        return {static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(exact))), length};
    if (longForm)
        return {static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(exact))), length};
    return {static_cast<double>(exact), length};
}

std::size_t skipDigits(std::string_view s, std::size_t i)
{
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}

// The number at the front of a text without blanks.
Scanned scanNumber(std::string_view s)
{
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h')
            return parseRadixInteger(s.substr(2), 16);
        if (s[1] == 'O' || s[1] == 'o')
            return parseRadixInteger(s.substr(2), 8);
    }

    // The longest prefix of the form of a decimal number.
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    const std::size_t mantissaBegin = i;
    const std::size_t intEnd = skipDigits(s, i);
    std::size_t fracBegin = intEnd, fracEnd = intEnd;
    if (intEnd < s.size() && s[intEnd] == '.') {
        fracBegin = intEnd + 1;
        fracEnd = skipDigits(s, fracBegin);
    }
    const bool hasDigit = intEnd > mantissaBegin || fracEnd > fracBegin;
    if (!hasDigit)
        return {};
    std::size_t end = fracEnd;
    std::size_t expDigitsBegin = end, expDigitsEnd = end;
    bool expNegative = false;
    if (end < s.size() && (s[end] == 'E' || s[end] == 'e' || s[end] == 'D' || s[end] == 'd')) {
        std::size_t j = end + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            expNegative = s[j++] == '-';
        const std::size_t k = skipDigits(s, j);
        if (k > j) {
            expDigitsBegin = j;
            expDigitsEnd = k;
            end = k;
        }
    }

    // from_chars wants no '+' and knows no 'D': hand it the mantissa and a
    // clean exponent.
    std::string number(s.substr(mantissaBegin, fracEnd - mantissaBegin));
    if (expDigitsEnd > expDigitsBegin) {
        number += expNegative ? "e-" : "e";
        number.append(s.substr(expDigitsBegin, expDigitsEnd - expDigitsBegin));
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double. Which one is decided by the
        // decimal exponent of the first significant digit.
        const std::string_view digits = s.substr(mantissaBegin, fracEnd - mantissaBegin);
        const std::size_t firstSignificant = digits.find_first_of("123456789");
        long long magnitude = 0;  // position of the first significant digit
        if (firstSignificant != std::string_view::npos) {
            const long long point = static_cast<long long>(intEnd - mantissaBegin);
            const long long pos = static_cast<long long>(firstSignificant);
            magnitude = pos < point ? point - pos : point - pos + 1;
        }
        long long exponent = 0;
        for (std::size_t k = expDigitsBegin; k < expDigitsEnd && exponent < 1'000'000'000'000LL; ++k)
            exponent = exponent * 10 + (s[k] - '0');
        if (expNegative)
            exponent = -exponent;
        value = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return {negative ? -value : value, end};
}

}  // namespace

double parseNumber(std::string_view text)
{
    std::string storage;
    return scanNumber(withoutBlanks(text, storage)).value;
}

NumberReading readNumber(std::string_view text)
{
    std::string storage;
    const Scanned scanned = scanNumber(withoutBlanks(text, storage));
    // Back to the text as typed: past as many characters that are not
    // blanks as the number took.
    std::size_t end = 0;
    for (std::size_t taken = 0; taken < scanned.length; ++end)
        if (!isBlank(text[end]))
            ++taken;
    std::string_view rest = text.substr(end);
    while (!rest.empty() && isBlank(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && isBlank(rest.back()))
        rest.remove_suffix(1);
    return {scanned.value, rest};
}

std::string unreadNote(std::string_view text, std::string_view unit)
{
    const NumberReading reading = readNumber(text);
    if (reading.ignored.empty())
        return {};
    // A long rest is cut after its first characters (whole UTF-8 ones).
    constexpr std::size_t kShownCharacters = 24;
    std::string_view ignored = reading.ignored;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < ignored.size(); ++i) {
        const bool starts = (static_cast<unsigned char>(ignored[i]) & 0xC0) != 0x80;
        if (starts && characters++ == kShownCharacters) {
            ignored = ignored.substr(0, i);
            break;
        }
    }
    const bool cut = ignored.size() < reading.ignored.size();
    // The value as the reader made it, in the fewest digits that give it back.
    char digits[32];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, reading.value);
    std::string note(digits, ec == std::errc{} ? end : digits);
    note += " として読みました。";
    note += ignored;
    if (cut)
        note += "…";
    note += " は読みません（単位は ";
    note += unit;
    note += "）";
    return note;
}

double parseShownNumber(std::string_view text)
{
    const std::size_t point = text.find('.');
    const std::size_t grouped = text.substr(0, point).find(',');
    if (grouped == std::string_view::npos)
        return parseNumber(text);
    std::string ungrouped;
    ungrouped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool grouping = text[i] == ',' && i < point && i > 0 && i + 1 < text.size()
            && isDigit(text[i - 1]) && isDigit(text[i + 1]);
        if (!grouping)
            ungrouped.push_back(text[i]);
    }
    return parseNumber(ungrouped);
}

}  // namespace lcf
