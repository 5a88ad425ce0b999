#include "design_file/designer_inputs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lcf {
namespace {

// Put back in this order: the response before the order an elliptic ladder
// limits, the coil's choices before the coil they decide.
constexpr std::array kCoupled{
    DesignerInput{"centreMhz", InputKind::Number, 0.01, 10000, 4, 10},
    DesignerInput{"bandwidthMhz", InputKind::Number, 0.0001, 1000, 4, 1},
    DesignerInput{"sourceOhm", InputKind::Number, 1, 10000, 2, 50},
    DesignerInput{"loadOhm", InputKind::Number, 1, 10000, 2, 50},
    DesignerInput{"order", InputKind::Whole, 2, 8, 0, 3},
    DesignerInput{"response", InputKind::Choice, 0, 3, 0, 0},  // バターワース, チェビチェフ, ベッセル, ガウシャン
    DesignerInput{"rippleDb", InputKind::Number, 0.01, 1, 2, 0.1},
    DesignerInput{"defaultCoil", InputKind::Check, 0, 1, 0, 1},
    DesignerInput{"coilCore", InputKind::Coil},
    DesignerInput{"coilTurns", InputKind::Whole, 1, 1000, 0, 20},
    DesignerInput{"coilUh", InputKind::Number, 0.01, 100, 4, 1},
    DesignerInput{"endCoupling", InputKind::Choice, 0, 2, 0, 0},  // 直列コンデンサ, 容量分割, タップ
    DesignerInput{"coilQ", InputKind::Number, 0, 10000, 0, 0},
};

constexpr std::array kLadder{
    DesignerInput{"kind", InputKind::Choice, 0, 3, 0, 2},      // 低域通過, 高域通過, 帯域通過, 帯域阻止
    DesignerInput{"response", InputKind::Choice, 0, 3, 0, 0},  // バターワース, チェビチェフ, ベッセル, 楕円
    DesignerInput{"order", InputKind::Whole, 1, 15, 0, 5},     // an elliptic ladder's: odd, 3 - 11
    DesignerInput{"rippleDb", InputKind::Number, 0.001, 3, 3, 0.1},
    DesignerInput{"stopDb", InputKind::Number, 1, 200, 1, 40},
    DesignerInput{"cutoffMhz", InputKind::Number, 0.0001, 100000, 4, 10},
    DesignerInput{"centreMhz", InputKind::Number, 0.0001, 100000, 4, 10},
    DesignerInput{"bandwidthMhz", InputKind::Number, 0.0001, 100000, 4, 2},
    DesignerInput{"sourceOhm", InputKind::Number, 0.01, 100000, 2, 50},
    DesignerInput{"neededLoad", InputKind::Check, 0, 1, 0, 1},
    DesignerInput{"loadOhm", InputKind::Number, 0.01, 100000, 2, 50},
    DesignerInput{"firstElement", InputKind::Choice, 0, 1, 0, 0},  // 並列, 直列
};

// A number as its box shows it: rounded to the box's decimals.
double shown(const DesignerInput& box, double value)
{
    const double scale = std::pow(10.0, box.decimals);
    return std::round(value * scale) / scale;
}

bool holds(const DesignerInput& box, double value) { return value >= box.from && value <= box.to; }

constexpr std::array kDesigners{DesignerInputs{"coupled", kCoupled}, DesignerInputs{"ladder", kLadder}};

}  // namespace

std::span<const DesignerInputs> designerInputs() { return kDesigners; }

const DesignerInputs* findDesignerInputs(std::string_view designer)
{
    const auto* d = std::find_if(kDesigners.begin(), kDesigners.end(),
                                 [designer](const DesignerInputs& i) { return i.designer == designer; });
    return d == kDesigners.end() ? nullptr : &*d;
}

const DesignerInput* findInput(const DesignerInputs& designer, std::string_view name)
{
    const auto i = std::find_if(designer.inputs.begin(), designer.inputs.end(),
                                 [name](const DesignerInput& input) { return input.name == name; });
    return i == designer.inputs.end() ? nullptr : &*i;
}

DesignerBand designerBand(const DesignerInputs& designer, const BandPassInput& typed)
{
    const DesignerInput& centre = *findInput(designer, "centreMhz");
    const DesignerInput& width = *findInput(designer, "bandwidthMhz");
    const DesignerInput& source = *findInput(designer, "sourceOhm");
    const DesignerInput& load = *findInput(designer, "loadOhm");
    const BandPassBoxes passed = checkBandPassBoxes(typed);
    DesignerBand band{centre.start, width.start, source.start};

    const double ohm = shown(source, typed.r);
    if (passed.impedance && holds(source, ohm) && holds(load, ohm))
        band.ohm = ohm;

    const double f0 = shown(centre, typed.f0);
    if (!(passed.centre && holds(centre, f0)))
        return band;
    band.centreMhz = f0;
    if (const double bw = shown(width, typed.bw); passed.width && holds(width, bw) && bw < f0) {
        band.bandwidthMhz = bw;
        return band;
    }
    const double share = width.start / centre.start;
    const double scale = std::pow(10.0, width.decimals);
    const double steps = std::floor(f0 * width.start / centre.start * scale);
    band.bandwidthMhz = steps / scale;
    if (band.bandwidthMhz / f0 > share)  // rounded above the share: a step less
        band.bandwidthMhz = (steps - 1) / scale;
    return band;
}

}  // namespace lcf
