#pragma once

// How much of its table a sweep-heavy test runs. By default every case;
// with LCF_TEST_SCALE=small in the environment, a few cases of each kind
// (the sanitizers' stage of the test command sets it: a memory or
// undefined-behaviour fault shows on a code path, which a few cases reach
// as well as many, while the ordinary build runs every table in full).
// Any other value is a mistake and stops the test at once.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string_view>

namespace lcf::testing_support {

inline bool smallScale()
{
    static const bool small = [] {
        const char* value = std::getenv("LCF_TEST_SCALE");
        const std::string_view scale = value ? value : "";
        if (scale.empty() || scale == "full")
            return false;
        if (scale == "small")
            return true;
        std::fprintf(stderr, "LCF_TEST_SCALE is \"%s\": it must be \"small\", \"full\" or unset\n", value);
        std::exit(2);
    }();
    return small;
}

// `full` cases, or at most `few` at the small scale.
inline int scaled(int full, int few)
{
    return smallScale() ? std::min(full, few) : full;
}

// The step through a table of `n` generated cases: 1, or at the small scale
// one that leaves about `few` of them (the cases i with i % step == 0),
// spread over the whole table. The step is prime to 2, 3 and 5, so cases
// that take their kinds in turns of 2, 3, 4, 5, 6, 12, ... keep every kind.
// A case left out still draws its random numbers, so that the cases run are
// cases of the full table.
inline int scaledStep(int n, int few)
{
    if (!smallScale() || few >= n)
        return 1;
    int step = std::max(1, n / std::max(few, 1));
    while (std::gcd(step, 30) != 1)
        ++step;
    return step;
}

}  // namespace lcf::testing_support
