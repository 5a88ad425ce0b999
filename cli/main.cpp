// lcfilter-cli CALC TEXT...: one press of a calculator's button without the
// window. Prints "BOX<TAB>TEXT" per write (exit 0) or the warnings (exit 1).

#include "calculators/press.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

void printUsage(std::FILE* out)
{
    std::fputs("usage: lcfilter-cli CALC TEXT...\n"
               "Runs one calculator on the texts of its input boxes, read as the window reads them\n"
               "(an empty text reads as 0), and prints each result box with its text, one per line.\n"
               "Exit status: 0 results, 1 warnings (printed one per line), 2 wrong usage.\n\n"
               "CALC   input boxes, in the order of the TEXT arguments\n",
               out);
    for (const lcf::Calculator& c : lcf::calculators()) {
        std::fprintf(out, "  %-12.*s", static_cast<int>(c.name.size()), c.name.data());
        for (std::string_view box : c.inputBoxes)
            std::fprintf(out, " %.*s", static_cast<int>(box.size()), box.data());
        std::fputc('\n', out);
    }
}

struct Print {
    int operator()(const lcf::WarningSequence& warnings) const
    {
        for (std::string_view w : warnings)
            std::printf("%.*s\n", static_cast<int>(w.size()), w.data());
        return 1;
    }
    int operator()(const std::vector<lcf::BoxText>& texts) const
    {
        for (const lcf::BoxText& t : texts)
            std::printf("%.*s\t%s\n", static_cast<int>(t.box.size()), t.box.data(), t.text.c_str());
        return 0;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        printUsage(stdout);
        return 0;
    }
    const lcf::Calculator* calculator = args.empty() ? nullptr : lcf::findCalculator(args[0]);
    if (!calculator || args.size() - 1 != calculator->inputBoxes.size()) {
        printUsage(stderr);
        return 2;
    }
    const std::span<const std::string_view> texts(args.data() + 1, args.size() - 1);
    return std::visit(Print{}, lcf::press(*calculator, texts));
}
