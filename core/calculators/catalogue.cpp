/*
 * Holds the fixed table of calculators that the window buttons and the command line share. Each
 * entry pairs a name, title, button and ordered input boxes with a run function; the run function
 * unpacks the parsed values into that calculator's input struct. findCalculator looks an entry up
 * by name. inputWords turns a box name into readable words, falling back to the box captions and
 * then to the bare name.
 */
#include "calculators/catalogue.h"

#include "bandpass/bessel.h"
#include "bandpass/butterworth.h"
#include "bandpass/chebyshev.h"
#include "bandpass/constant_k.h"
#include "bandpass/gaussian.h"
#include "design/box_descriptions.h"
#include "traps/band_stop.h"
#include "traps/notch_band_pass.h"

#include <algorithm>
#include <array>

namespace lcf {
namespace {

constexpr std::array<std::string_view, 3> kBandPassBoxes{"Text13", "Text14", "Text15"};

// One adapter per band-pass calculator, chosen at compile time. v must hold at least three values,
// in the order of kBandPassBoxes: centre, width, impedance.
template <DesignResult (*Calc)(const BandPassInput&)>
DesignResult runBandPass(std::span<const double> v)
{
    return Calc(BandPassInput{.f0 = v[0], .bw = v[1], .r = v[2]});
}

constexpr std::array<std::string_view, 4> kNotchBoxes{"Text1", "Text2", "Text3", "Text4"};

// v holds four values, in the order Text1 to Text4: centre, bandwidth, notch width, impedance.
DesignResult runNotch(std::span<const double> v)
{
    return notchDesign(NotchBandPassInput{.f0 = v[0], .bw = v[1], .nw = v[2], .r = v[3]});
}

// The screen's order, top to bottom: Text65 sits between Text63 and Text64.
constexpr std::array<std::string_view, 3> kBandStopBoxes{"Text63", "Text65", "Text64"};

// The band-stop input takes the width first. v follows kBandStopBoxes, so v[0] is Text63's width
// and v[1] is Text65's centre.
DesignResult runBandStop(std::span<const double> v)
{
    return bandStopDesign(BandStopInput{.bw = v[0], .f0 = v[1], .r = v[2]});
}

// The array order is the button order that calculators() promises. Command6 has no entry, so the
// numbers skip from 5 to 7.
constexpr std::array kCalculators{
    Calculator{"constant-k", "定Ｋ型ＢＰＦ", "Command1", kBandPassBoxes, runBandPass<constantKDesign>},
    Calculator{"butterworth", "バターワース型ＢＰＦ", "Command2", kBandPassBoxes, runBandPass<butterworthDesign>},
    Calculator{"chebyshev", "チェビチェフ型ＢＰＦ（リプル0.5dB）", "Command3", kBandPassBoxes, runBandPass<chebyshevDesign>},
    Calculator{"bessel", "ベッセル型ＢＰＦ", "Command4", kBandPassBoxes, runBandPass<besselDesign>},
    Calculator{"notch", "誘導ｍ型ＢＰＦ", "Command5", kNotchBoxes, runNotch},
    Calculator{"gaussian", "ガウシャン型ＢＰＦ", "Command7", kBandPassBoxes, runBandPass<gaussianDesign>},
    Calculator{"band-stop", "バンドリジェクトフィルター", "Command8", kBandStopBoxes, runBandStop},
};

// The inputs of every calculator in words.
struct InputWords {
    std::string_view box;
    std::string_view words;
};
// The search below stops at the first match, so each box is listed once.
constexpr std::array kInputWords{
    InputWords{"Text13", "centre frequency"}, InputWords{"Text14", "bandwidth"},
    InputWords{"Text15", "impedance"},        InputWords{"Text1", "centre frequency"},
    InputWords{"Text2", "bandwidth"},         InputWords{"Text3", "notch width"},
    InputWords{"Text4", "impedance"},         InputWords{"Text63", "stop-band width"},
    InputWords{"Text65", "centre frequency"}, InputWords{"Text64", "impedance"},
};

}  // namespace

std::string_view inputWords(std::string_view box)
{
    for (const InputWords& w : kInputWords) {
        if (w.box == box)
            return w.words;
    }
    // A box not listed here, such as an output box, takes its caption; with no description it is
    // returned unchanged.
    const BoxDescription* description = findBoxDescription(box);
    return description ? description->component : box;
}

std::span<const Calculator> calculators() { return kCalculators; }

const Calculator* findCalculator(std::string_view name)
{
    const auto it = std::find_if(kCalculators.begin(), kCalculators.end(),
                                 [name](const Calculator& c) { return c.name == name; });
    // The pointer refers into a namespace-scope constexpr array, so it stays valid for the whole
    // run of the program.
    return it == kCalculators.end() ? nullptr : &*it;
}

}  // namespace lcf
