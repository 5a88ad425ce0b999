// parseNumber on any text. Beside "no crash, no sanitizer report":
//  - the value is never NaN;
//  - a decimal number reads as the C library's strtod reads the same
//    prefix (the nearest double), exactly;
//  - a character that cannot continue a number, appended, changes nothing;
//  - readNumber's rest is the end of the text, blanks aside: the text
//    without it reads the same, and a rest is never a blank's.

#include "fuzz/fuzz_checks.h"
#include "numtext/parse_number.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal prefix of the text with blanks removed, rewritten for strtod
// ("D" exponents as "e"); nullopt for "&H"/"&O" texts, which strtod does not
// read. A text with no digit in front reads as 0.
std::optional<double> referenceValue(std::string_view raw)
{
    std::string s;
    for (char c : raw)
        if (c != ' ' && c != '\t' && c != '\n')
            s.push_back(c);
    if (s.size() >= 2 && s[0] == '&' && std::strchr("HhOo", s[1]) && s[1] != '\0')
        return std::nullopt;
    std::string number;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number.push_back(s[i++]);
    int digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i, ++digits)
        number.push_back(s[i]);
    if (i < s.size() && s[i] == '.') {
        number.push_back(s[i++]);
        for (; i < s.size() && isDigit(s[i]); ++i, ++digits)
            number.push_back(s[i]);
    }
    if (digits == 0)
        return 0.0;
    if (i < s.size() && std::strchr("EeDd", s[i]) && s[i] != '\0') {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent.push_back(s[j++]);
        if (j < s.size() && isDigit(s[j])) {
            for (; j < s.size() && isDigit(s[j]); ++j)
                exponent.push_back(s[j]);
            number += exponent;
        }
    }
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = lcf::parseNumber(text);
    lcf::fuzz::require(!std::isnan(value), "parseNumber gave NaN", text);

    if (const std::optional<double> expected = referenceValue(text)) {
        // Equal as values, and zero with the sign the text gave it.
        const bool same = value == *expected && std::signbit(value) == std::signbit(*expected);
        if (!same) {
            std::fprintf(stderr, "parseNumber %.17g, strtod %.17g\n", value, *expected);
            lcf::fuzz::fail("parseNumber is not the nearest double", text);
        }
    }

    // "Z" is neither a digit (decimal, octal or hexadecimal), a point, a sign,
    // an exponent letter nor a blank: it ends every number.
    const std::string extended = std::string(text) + 'Z';
    const double again = lcf::parseNumber(extended);
    lcf::fuzz::require(again == value || (std::isnan(again) && std::isnan(value)),
                       "a character after the number changed it", text);

    const lcf::NumberReading reading = lcf::readNumber(text);
    lcf::fuzz::require(reading.value == value, "readNumber and parseNumber differ", text);
    const std::string_view rest = reading.ignored;
    if (!rest.empty()) {
        const std::size_t at = static_cast<std::size_t>(rest.data() - text.data());
        lcf::fuzz::require(rest.data() >= text.data() && at + rest.size() <= text.size(), "the rest is not of the text", text);
        lcf::fuzz::require(text.find_first_not_of(" \t\n", at + rest.size()) == std::string_view::npos,
                           "the rest stops before the text's end", text);
        for (char blank : {' ', '\t', '\n'})
            lcf::fuzz::require(rest.front() != blank && rest.back() != blank, "the rest has a blank at an end", text);
        // The number alone, without the rest, reads the same.
        lcf::fuzz::require(lcf::parseNumber(text.substr(0, at)) == value, "the read part reads otherwise", text);
    }
    lcf::fuzz::require(lcf::readNumber(extended).ignored.ends_with('Z'), "an appended letter is not passed over", text);
    return 0;
}
