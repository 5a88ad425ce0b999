#include "tolerance/critical_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lcf::tolerance {
namespace {

// The worse edge's move for +1 % of the value, in per cent of the width.
double edgePercent(const Shift& s, double f1, double f2)
{
    const double upper = ((f2 - f1) * s.width + 2 * f1 * s.centre) / (f1 + f2);
    const double lower = 2 * s.centre - upper;
    return std::max(std::abs(f1 * lower), std::abs(f2 * upper)) / (f2 - f1);
}

// "+1.2 %", "−0.49 %": two significant digits, a true minus sign; "0 %"
// below a twentieth of a thousandth, where a sum of rounded terms leaves
// 1e-16 in place of zero.
std::string percent(double v)
{
    if (!(std::abs(v) >= 5e-5))
        return "0 %";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2g", std::abs(v));
    const std::string digits = buf;
    return (v < 0 ? "−" : "+") + digits + " %";
}

}  // namespace

std::vector<ValueShift> valueShifts(const model::Circuit& circuit, const BandSensitivity& band)
{
    const auto add = [&](std::vector<ValueShift>& out, std::string name, const Shift& s) {
        out.push_back({std::move(name), s, edgePercent(s, band.lowerMhz, band.upperMhz)});
    };
    std::vector<ValueShift> out;
    for (std::size_t i = 0; i < circuit.parts.size(); ++i) {
        const model::Part& p = circuit.parts[i];
        if (p.kind != model::PartKind::TappedCoil || p.lowerBox.empty()) {
            add(out, p.label(), band.value[i]);
            continue;
        }
        const WindingShifts w = windingShifts(p.tap, band.value[i], band.tap[i]);
        add(out, p.label(), w.upper);
        add(out, p.lowerBox, w.lower);
    }
    return out;
}

std::vector<ValueShift> byImportance(std::vector<ValueShift> shifts)
{
    std::stable_sort(shifts.begin(), shifts.end(),
                     [](const ValueShift& a, const ValueShift& b) { return a.edgePercent > b.edgePercent; });
    return shifts;
}

std::string effectJapanese(const Shift& shift)
{
    return "+1 % で中心 " + percent(shift.centre) + "、帯域幅 " + percent(shift.width);
}

}  // namespace lcf::tolerance
