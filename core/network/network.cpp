/*
 * Turns a drawn circuit into numbers in SI units. A BoxValue callback reads each named result box
 * in uH or pF, as either the exact written value or the value shown after mask formatting.
 * resolveNetwork walks the circuit's steps in order and converts arm groups and tap windings.
 * designNetworks applies one callback to every circuit. The callbacks hold references to the
 * writes, so the writes must outlive them.
 */
#include "network/network.h"

#include "numtext/display_mask.h"
#include "numtext/parse_number.h"

#include <algorithm>

namespace lcf {
namespace {

constexpr double kHenryPerMicrohenry = 1e-6;
constexpr double kFaradPerPicofarad = 1e-12;

// Only the parts the group names are filled: uH times 1e-6 gives H, and pF times 1e-12 gives F.
NetworkGroup resolveGroup(const PartGroup& g, const BoxValue& value)
{
    NetworkGroup out;
    if (!g.coil.empty()) {
        out.hasCoil = true;
        out.coil = value(g.coil) * kHenryPerMicrohenry;
        out.coilBox = g.coil;
    }
    if (!g.capacitor.empty()) {
        out.hasCapacitor = true;
        out.capacitor = value(g.capacitor) * kFaradPerPicofarad;
        out.capacitorBox = g.capacitor;
    }
    return out;
}

}  // namespace

BoxValue exactValues(const FieldWrites& writes)
{
    return [&writes](std::string_view box) { return writtenValue(writes, box); };
}

BoxValue shownValues(const FieldWrites& writes)
{
    return [&writes](std::string_view box) {
        const auto it = std::find_if(writes.begin(), writes.end(), [box](const FieldWrite& w) { return w.box == box; });
        // A box with no write reads as 0.
        return it == writes.end() ? 0.0 : parseShownNumber(formatWithMask(it->value, it->mask));
    };
}

Network resolveNetwork(const Circuit& circuit, double impedance, const BoxValue& value)
{
    Network net{&circuit, impedance, {}};
    net.steps.reserve(circuit.steps.size());
    for (const Step& s : circuit.steps) {
        NetworkStep step;
        step.kind = s.kind;
        step.to = s.to;
        if (s.kind == StepKind::Series || s.kind == StepKind::Shunt) {
            // Empty groups are skipped, so groupCount counts only filled ones; the array holds
            // three.
            for (const PartGroup& g : s.arm)
                if (!g.empty())
                    step.groups[step.groupCount++] = resolveGroup(g, value);
        } else {
            // The boxes split the coil by turns: upper + lower is the whole
            // coil Lc, lower / Lc the tap's place p. The windings go with the
            // square of their turns.
            const double upper = value(s.tap.upper) * kHenryPerMicrohenry;
            const double lower = value(s.tap.lower) * kHenryPerMicrohenry;
            const double whole = upper + lower;
            // With upper 3 uH and lower 1 uH, whole is 4, the windings are 2.25 and 0.25, and the
            // mutual is 0.75. A zero whole gives zeros rather than dividing by zero.
            step.upperWinding = whole == 0 ? 0 : (upper * upper) / whole;
            step.lowerWinding = whole == 0 ? 0 : (lower * lower) / whole;
            step.mutual = whole == 0 ? 0 : (upper * lower) / whole;
            step.upperBox = s.tap.upper;
            step.lowerBox = s.tap.lower;
        }
        net.steps.push_back(step);
    }
    return net;
}

std::vector<Network> designNetworks(const Design& design, ValueSource source)
{
    const BoxValue value = source == ValueSource::Exact ? exactValues(design.writes) : shownValues(design.writes);
    std::vector<Network> nets;
    nets.reserve(design.circuits.size());
    for (const Circuit* c : design.circuits)
        nets.push_back(resolveNetwork(*c, design.impedance, value));
    return nets;
}

}  // namespace lcf
