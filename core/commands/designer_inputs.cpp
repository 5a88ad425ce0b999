/*
 * Holds each designer's inputs as a constant table, one row per input, and searches over those
 * tables. kCoupled and kLadder are the rows themselves, and kDesigners pairs each designer's name
 * with a span over its rows. designerInputs hands out the whole list. findDesignerInputs,
 * findInput and findOption each do a linear search: by designer name, by input name (a design
 * file's key), or by command-line option. choicePlace turns a Choice's word into its place. Every
 * table is a namespace-scope constexpr array, so the spans and pointers these functions return
 * stay valid for the whole run.
 */
#include "commands/designer_inputs.h"

#include <algorithm>
#include <array>

namespace lcf {
namespace {

// Put back in this order: the response before the order an elliptic ladder
// limits, the coil's choices before the coil they decide.
constexpr std::array kCoupled{
    DesignerInput{.name = "centreMhz", .kind = InputKind::Number, .from = 0.01, .to = 10000, .decimals = 4,
                  .start = 10, .option = "--f0", .words = "centre frequency, MHz", .required = true},
    DesignerInput{.name = "bandwidthMhz", .kind = InputKind::Number, .from = 0.0001, .to = 1000, .decimals = 4,
                  .start = 1, .option = "--bw", .words = "bandwidth, MHz (up to 10 % of f0)", .required = true},
    DesignerInput{.name = "sourceOhm", .kind = InputKind::Number, .from = 1, .to = 10000, .decimals = 2, .start = 50,
                  .option = "--r", .words = "source resistance, ohm", .required = true},
    DesignerInput{.name = "loadOhm", .kind = InputKind::Number, .from = 1, .to = 10000, .decimals = 2, .start = 50,
                  .option = "--rl", .words = "load resistance, ohm", .fallback = "--r"},
    DesignerInput{.name = "order", .kind = InputKind::Whole, .from = 2, .to = 8, .decimals = 0, .start = 3,
                  .option = "--order", .words = "resonators (Gaussian 2-6)", .required = true},
    // バターワース, チェビチェフ, ベッセル, ガウシャン
    DesignerInput{.name = "response", .kind = InputKind::Choice, .from = 0, .to = 3, .decimals = 0, .start = 0,
                  .option = "--response", .words = "the response", .choices = "butterworth|chebyshev|bessel|gaussian",
                  .fallback = "butterworth"},
    DesignerInput{.name = "rippleDb", .kind = InputKind::Number, .from = 0.01, .to = 1, .decimals = 2, .start = 0.1,
                  .option = "--ripple", .words = "Chebyshev ripple, dB", .fallback = "0.1"},
    DesignerInput{.name = "defaultCoil", .kind = InputKind::Check, .from = 0, .to = 1, .decimals = 0, .start = 1},
    DesignerInput{.name = "coilCore", .kind = InputKind::Coil, .from = 0, .to = 0, .decimals = 0, .start = 0,
                  .option = "--coil-core",
                  .words = "or the coil as you wind it: a core of the table (T-50-2) or air, with --coil-turns;\n"
                  "      it is then the parts' coil too: every resonator coil of --parts, --values parts\n"
                  "      and the sheet is that winding (--core winds only other coils, and a coupled\n"
                  "      design has none)"},
    DesignerInput{.name = "coilTurns", .kind = InputKind::Whole, .from = 1, .to = 1000, .decimals = 0, .start = 20,
                  .option = "--coil-turns",
                  .words = "the coil's whole turns on --coil-core (air: close-wound, 0.8 mm on 6 mm)"},
    DesignerInput{.name = "coilUh", .kind = InputKind::Number, .from = 0.01, .to = 100, .decimals = 4, .start = 1,
                  .option = "--coil", .words = "the resonators' coil, uH", .fallback = "omega0 L = sqrt(Rs Rl)"},
    // 直列コンデンサ, 容量分割, タップ
    DesignerInput{.name = "endCoupling", .kind = InputKind::Choice, .from = 0, .to = 2, .decimals = 0, .start = 0,
                  .option = "--end", .words = "how the ends are coupled", .choices = "series|divider|tap",
                  .fallback = "series"},
    // The window's 0 is lossless; the command line leaves the option out.
    DesignerInput{.name = "coilQ", .kind = InputKind::Number, .from = 0, .to = 10000, .decimals = 0, .start = 0,
                  .option = "--coil-q", .words = "coil Q: the loss at f0 in --json, and the response's coils",
                  .fallback = "lossless", .required = false, .ranged = false},
};

// The ladder's rows. --fc, --f0 and --bw are not marked required here, because which of them a
// ladder needs depends on --kind; ladder_designer's frequency() enforces that. A Choice's words
// must stay in the order of the enum that choice<T> casts its place into. For example, "elliptic"
// at place 3 must be Response's fourth enumerator, and "bandpass" at place 2 is the kind the
// window starts with (.start = 2).
constexpr std::array kLadder{
    // 低域通過, 高域通過, 帯域通過, 帯域阻止
    DesignerInput{.name = "kind", .kind = InputKind::Choice, .from = 0, .to = 3, .decimals = 0, .start = 2,
                  .option = "--kind", .words = "the kind of ladder", .choices = "lowpass|highpass|bandpass|bandstop",
                  .required = true},
    // バターワース, チェビチェフ, ベッセル, 楕円
    DesignerInput{.name = "response", .kind = InputKind::Choice, .from = 0, .to = 3, .decimals = 0, .start = 0,
                  .option = "--response", .words = "the response", .choices = "butterworth|chebyshev|bessel|elliptic",
                  .required = true},
    DesignerInput{.name = "order", .kind = InputKind::Whole, .from = 1, .to = 15, .decimals = 0, .start = 5,
                  .option = "--order", .words = "order N (elliptic odd, 3-11)", .required = true},
    DesignerInput{.name = "rippleDb", .kind = InputKind::Number, .from = 0.001, .to = 3, .decimals = 3, .start = 0.1,
                  .option = "--ripple", .words = "Chebyshev and elliptic pass-band ripple, dB", .fallback = "0.1"},
    DesignerInput{.name = "stopDb", .kind = InputKind::Number, .from = 1, .to = 200, .decimals = 1, .start = 40,
                  .option = "--stop-db", .words = "elliptic: least stop-band attenuation, dB", .fallback = "40"},
    DesignerInput{.name = "cutoffMhz", .kind = InputKind::Number, .from = 0.0001, .to = 100000, .decimals = 4,
                  .start = 10, .option = "--fc",
                  .words = "band edge, MHz (lowpass, highpass): -3.01 dB, or the end of the ripple"},
    DesignerInput{.name = "centreMhz", .kind = InputKind::Number, .from = 0.0001, .to = 100000, .decimals = 4,
                  .start = 10, .option = "--f0", .words = "centre frequency, MHz (bandpass, bandstop)"},
    DesignerInput{.name = "bandwidthMhz", .kind = InputKind::Number, .from = 0.0001, .to = 100000, .decimals = 4,
                  .start = 2, .option = "--bw", .words = "bandwidth between the edges, MHz (bandpass, bandstop)"},
    DesignerInput{.name = "sourceOhm", .kind = InputKind::Number, .from = 0.01, .to = 100000, .decimals = 2,
                  .start = 50, .option = "--r", .words = "source resistance, ohm", .required = true},
    DesignerInput{.name = "neededLoad", .kind = InputKind::Check, .from = 0, .to = 1, .decimals = 0, .start = 1},
    DesignerInput{.name = "loadOhm", .kind = InputKind::Number, .from = 0.01, .to = 100000, .decimals = 2, .start = 50,
                  .option = "--rl", .words = "load resistance, ohm",
                  .fallback = "--r; even-order Chebyshev: the load it needs"},
    // 並列, 直列
    DesignerInput{.name = "firstElement", .kind = InputKind::Choice, .from = 0, .to = 1, .decimals = 0, .start = 0,
                  .option = "--first", .words = "the arm beside the source", .choices = "shunt|series",
                  .fallback = "shunt, the fewer coils of a low-pass; series where shunt cannot be made"},
};

// Coupled comes first, as designerInputs() promises. Each span views one of the arrays above, so
// those arrays must be declared before this line.
constexpr std::array kDesigners{DesignerInputs{"coupled", kCoupled}, DesignerInputs{"ladder", kLadder}};

}  // namespace

// The std::array converts to a span over both rows, with no copy.
std::span<const DesignerInputs> designerInputs() { return kDesigners; }

// The name must match exactly and case counts: "ladder" is found, "Ladder" gives nullptr.
const DesignerInputs* findDesignerInputs(std::string_view designer)
{
    const auto* d = std::find_if(kDesigners.begin(), kDesigners.end(),
                                 [designer](const DesignerInputs& i) { return i.designer == designer; });
    return d == kDesigners.end() ? nullptr : &*d;
}

// Searches by the row's name (the widget's and the design file's key), not by its command-line
// option; the first row of that name wins.
const DesignerInput* findInput(const DesignerInputs& designer, std::string_view name)
{
    const auto i = std::find_if(designer.inputs.begin(), designer.inputs.end(),
                                 [name](const DesignerInput& input) { return input.name == name; });
    return i == designer.inputs.end() ? nullptr : &*i;
}

// Check rows such as defaultCoil and neededLoad have an empty option. Without the empty test,
// looking up "" would match the first of those rows instead of giving nullptr.
const DesignerInput* findOption(const DesignerInputs& designer, std::string_view option)
{
    if (option.empty())
        return nullptr;
    const auto i = std::find_if(designer.inputs.begin(), designer.inputs.end(),
                                 [option](const DesignerInput& input) { return input.option == option; });
    return i == designer.inputs.end() ? nullptr : &*i;
}

// Splits the bar-separated words in place and compares each whole word, so a prefix such as "ser"
// matches nothing. Tracing "tap" against "series|divider|tap": place 0 is "series", place 1 is
// "divider", and place 2 is "tap", which is found with no bar left and returns 2. An input with
// empty choices never enters the loop and gives -1.
int choicePlace(const DesignerInput& input, std::string_view word)
{
    std::string_view rest = input.choices;
    for (int place = 0; !rest.empty(); ++place) {
        const std::size_t bar = rest.find('|');
        if (rest.substr(0, bar) == word)
            return place;
        // When no bar is left, the last word has just been tried, and an empty rest ends the loop.
        rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
    }
    return -1;
}

}  // namespace lcf
