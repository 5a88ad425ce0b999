#include "calculators/catalogue.h"

#include "bandpass/constant_k.h"
#include "numtext/parse_number.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace lcf {
namespace {

constexpr std::array<std::string_view, 3> kBandPassBoxes{"Text13", "Text14", "Text15"};

template <CalcResult (*Calc)(const BandPassInput&)>
CalcResult runBandPass(std::span<const double> v)
{
    return Calc(BandPassInput{.f0 = v[0], .bw = v[1], .r = v[2]});
}

constexpr std::array kCalculators{
    Calculator{"constant-k", "Command1", kBandPassBoxes, runBandPass<constantKBandPass>},
};

struct FormatWrites {
    PressResult operator()(WarningSequence warnings) const { return warnings; }
    PressResult operator()(const FieldWrites& writes) const
    {
        std::vector<BoxText> texts;
        texts.reserve(writes.size());
        for (const FieldWrite& w : writes)
            texts.push_back({w.box, formatWithMask(w.value, w.mask)});
        return texts;
    }
};

}  // namespace

std::span<const Calculator> calculators() { return kCalculators; }

const Calculator* findCalculator(std::string_view name)
{
    const auto it = std::find_if(kCalculators.begin(), kCalculators.end(),
                                 [name](const Calculator& c) { return c.name == name; });
    return it == kCalculators.end() ? nullptr : &*it;
}

PressResult press(const Calculator& calculator, std::span<const std::string_view> texts)
{
    assert(texts.size() == calculator.inputBoxes.size());
    std::array<double, 4> values{};
    const std::size_t count = std::min(texts.size(), values.size());
    for (std::size_t i = 0; i < count; ++i)
        values[i] = parseNumber(texts[i]);
    return std::visit(FormatWrites{}, calculator.run(std::span(values.data(), count)));
}

}  // namespace lcf
