// The design file reader on any bytes. Beside "no crash, no sanitizer
// report":
//  - a refusal says why, and names a line of the text (or 0);
//  - what is read holds only known boxes and calculators and options in range,
//    and only known designers and their inputs;
//  - written again and read back, it is the same, and its bytes too.

#include "calculators/catalogue.h"
#include "design_file/design_file.h"
#include "fuzz/fuzz_checks.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lcf::design_file;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = read(text);
    if (const auto* error = std::get_if<Error>(&result)) {
        const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        lcf::fuzz::require(error->line >= 0 && error->line <= lines, "a refusal names a line beyond the text", text);
        lcf::fuzz::require(!error->what.empty(), "a refusal without a reason", text);
        return 0;
    }
    const DesignFile& file = std::get<DesignFile>(result);
    for (const std::string& name : file.pressed)
        lcf::fuzz::require(lcf::findCalculator(name) != nullptr, "an unknown calculator read", text);
    lcf::fuzz::require(!file.response || !lcf::optionOutOfRange(*file.response), "an option out of range read", text);
    for (const auto& [name, state] : file.designers) {
        const lcf::DesignerInputs* designer = lcf::findDesignerInputs(name);
        lcf::fuzz::require(designer != nullptr, "an unknown designer read", text);
        for (const auto& [input, value] : state.inputs)
            lcf::fuzz::require(designer && lcf::findInput(*designer, input), "an unknown designer input read", text);
    }
    const std::string bytes = write(file);
    const auto again = read(bytes);
    const auto* back = std::get_if<DesignFile>(&again);
    lcf::fuzz::require(back && *back == file, "what was read does not read back", text);
    lcf::fuzz::require(back && write(*back) == bytes, "written twice, the bytes differ", text);
    return 0;
}
