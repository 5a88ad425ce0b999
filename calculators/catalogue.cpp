/*
 * Holds the fixed table of calculators, each pairing a name, a button, the boxes it reads in order
 * and a function that packs the parsed values into its filter's input struct. press parses each
 * box's text with parseNumber into at most four doubles and runs the calculator on them. It then
 * maps the result through FormatWrites: warnings pass through unchanged, and field writes become
 * box texts formatted with their masks. findCalculator looks up an entry of the table by name.
 */
#include "calculators/catalogue.h"

#include "bandpass/bessel.h"
#include "bandpass/butterworth.h"
#include "bandpass/chebyshev.h"
#include "bandpass/constant_k.h"
#include "bandpass/gaussian.h"
#include "numtext/parse_number.h"
#include "traps/band_stop.h"
#include "traps/notch_band_pass.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace lcf {
namespace {

// The three band-pass boxes, read by runBandPass as f0, bw and r in that order.
constexpr std::array<std::string_view, 3> kBandPassBoxes{"Text13", "Text14", "Text15"};

// One wrapper per band-pass function, chosen at compile time; v must hold at least three values.
template <CalcResult (*Calc)(const BandPassInput&)>
CalcResult runBandPass(std::span<const double> v)
{
    return Calc(BandPassInput{.f0 = v[0], .bw = v[1], .r = v[2]});
}

constexpr std::array<std::string_view, 4> kNotchBoxes{"Text1", "Text2", "Text3", "Text4"};

CalcResult runNotch(std::span<const double> v)
{
    return notchBandPass(NotchBandPassInput{.f0 = v[0], .bw = v[1], .nw = v[2], .r = v[3]});
}

// The screen's order, top to bottom: Text65 sits between Text63 and Text64.
constexpr std::array<std::string_view, 3> kBandStopBoxes{"Text63", "Text65", "Text64"};

// Here v[0] is the bandwidth: Text63 feeds bw and Text65 feeds f0.
CalcResult runBandStop(std::span<const double> v)
{
    return bandStop(BandStopInput{.bw = v[0], .f0 = v[1], .r = v[2]});
}

constexpr std::array kCalculators{
    Calculator{"constant-k", "Command1", kBandPassBoxes, runBandPass<constantKBandPass>},
    Calculator{"butterworth", "Command2", kBandPassBoxes, runBandPass<butterworthBandPass>},
    Calculator{"chebyshev", "Command3", kBandPassBoxes, runBandPass<chebyshevBandPass>},
    Calculator{"bessel", "Command4", kBandPassBoxes, runBandPass<besselBandPass>},
    Calculator{"notch", "Command5", kNotchBoxes, runNotch},
    Calculator{"gaussian", "Command7", kBandPassBoxes, runBandPass<gaussianBandPass>},
    Calculator{"band-stop", "Command8", kBandStopBoxes, runBandStop},
};

struct FormatWrites {
    PressResult operator()(WarningSequence warnings) const { return warnings; }
    // The box texts keep the order of the writes.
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

// A linear search of the seven entries, matching names exactly.
const Calculator* findCalculator(std::string_view name)
{
    const auto it = std::find_if(kCalculators.begin(), kCalculators.end(),
                                 [name](const Calculator& c) { return c.name == name; });
    return it == kCalculators.end() ? nullptr : &*it;
}

PressResult press(const Calculator& calculator, std::span<const std::string_view> texts)
{
    assert(texts.size() == calculator.inputBoxes.size());
    // Four slots fit the widest calculator, the notch; count is clamped to four, so with assert
    // compiled out no more than four texts are read.
    std::array<double, 4> values{};
    const std::size_t count = std::min(texts.size(), values.size());
    for (std::size_t i = 0; i < count; ++i)
        values[i] = parseNumber(texts[i]);
    return std::visit(FormatWrites{}, calculator.run(std::span(values.data(), count)));
}

}  // namespace lcf
