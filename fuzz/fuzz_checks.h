#pragma once

// What every fuzz target holds its findings to. A broken promise prints
// what was found and aborts, which libFuzzer reports with the input that
// led there.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace lcf::fuzz {

[[noreturn]] inline void fail(const char* what, std::string_view detail)
{
    std::fprintf(stderr, "\nFAULT: %s: \"%.*s\"\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline void require(bool ok, const char* what, std::string_view detail = {})
{
    if (!ok)
        fail(what, detail);
}

// A result box's text: an optional leading "-", digits, at most one ".",
// and "," only between digits. Never "nan", "inf" or an exponent.
inline void requireBoxText(std::string_view text)
{
    require(text.find("nan") == std::string_view::npos && text.find("inf") == std::string_view::npos,
            "a box text spells a non-number", text);
    require(text.find_first_of("eE") == std::string_view::npos, "a box text has an exponent", text);
    require(text.find_first_not_of("-0123456789.,") == std::string_view::npos, "a box text has a stray character",
            text);
    require(text.rfind('-') == 0 || text.find('-') == std::string_view::npos, "a minus sign not in front", text);
    require(text.find('.') == text.rfind('.'), "more than one point", text);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == ',')
            require(i > 0 && i + 1 < text.size() && text[i - 1] >= '0' && text[i - 1] <= '9' && text[i + 1] >= '0'
                        && text[i + 1] <= '9',
                    "a group separator not between digits", text);
}

}  // namespace lcf::fuzz
