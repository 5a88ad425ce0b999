#pragma once

// How a parameterised test's case reads in a failure and in its test's
// name: the press it makes ("butterworth 10 1 50", an empty text as "",
// a long one cut short), not GoogleTest's bytes of the struct.

#include <ostream>
#include <string_view>

namespace lcf::testing_support {

inline void printText(std::ostream* os, std::string_view text)
{
    constexpr std::size_t kLongest = 24;
    const bool quoted = text.empty() || text.find(' ') != std::string_view::npos;
    *os << (quoted ? "\"" : "") << text.substr(0, kLongest) << (text.size() > kLongest ? "..." : "")
        << (quoted ? "\"" : "");
}

template <class Texts>
void printPress(std::ostream* os, std::string_view calc, const Texts& texts)
{
    *os << calc;
    for (const auto& text : texts) {
        *os << ' ';
        printText(os, text);
    }
}

}  // namespace lcf::testing_support
