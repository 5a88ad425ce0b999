/*
 * Chooses a part that can be bought or wound for every box of a drawn circuit, then feeds the
 * chosen values back into a response. partsOf walks the chain and sends each box to one of three
 * builders: capacitorPart for capacitors, coilPart for single coils and tappedCoilParts for tapped
 * coils. All three start from partFor and record any problem as PartNote bits. partsLists does
 * this for each circuit of a design, partValues turns the chosen values into a BoxValue, and
 * partsNetworks resolves the buildable circuits with those values. partsRow, describePart and
 * noteWords turn a Part into text cells.
 */
#include "parts/parts_list.h"

#include "design/readable_value.h"

#include <algorithm>
#include <cstdio>
#include <charconv>
#include <cmath>
#include <utility>

namespace lcf {
namespace {

constexpr double kSmallestSensiblePf = 1;
constexpr double kSmallestMadePf = 0.1;

bool usable(double v) { return std::isfinite(v) && v > 0; }

Part partFor(std::string_view box, double exact)
{
    Part p;
    p.box = box;
    // words stays null for a box with no description, and partsRow then falls back to picofarads
    // and an empty component.
    p.words = findBoxDescription(box);
    p.exact = exact;
    // A part starts with its value equal to the exact one, and a part left as None keeps that
    // value.
    p.value = exact;
    return p;
}

Part capacitorPart(std::string_view box, double exact, const PartsOptions& options)
{
    Part p = partFor(box, exact);
    // A non-finite or non-positive value stops here with kind None, before nearestStandard is
    // asked for anything.
    if (!usable(exact)) {
        p.notes |= kNoValue;
        return p;
    }
    if (options.trimmers) {
        if (const std::optional<TrimmedCapacitor> t = withTrimmer(exact, options.series)) {
            p.kind = PartKind::TrimmedCapacitor;
            p.trimmer = t->trimmer;
            p.fixedPf = t->fixedPf;
            return p;  // set to the exact value
        }
        // When no trimmer fits, the note is kept and a plain standard capacitor is chosen instead.
        p.notes |= kNoTrimmer;
    }
    const double standard = *nearestStandard(exact, options.series);
    // Below 0.1 pF no part is chosen and the value stays exact. From 0.1 pF up to 1 pF the
    // standard is used but flagged, so a standard of 0.5 gives a Capacitor noted below-1-pF.
    if (standard < kSmallestMadePf) {
        p.notes |= kBelowTenthPicofarad;
        return p;
    }
    p.kind = PartKind::Capacitor;
    p.value = standard;
    if (p.value < kSmallestSensiblePf)
        p.notes |= kBelowOnePicofarad;
    return p;
}

// The kind and notes of a part made of the coil; its value is left to the caller.
void takeCoil(Part& p, const Coil& coil)
{
    p.coil = coil;
    switch (coil.kind) {
    case CoilKind::Toroid:
        p.kind = PartKind::Toroid;
        // A toroid whose turns do not fit one layer is still a Toroid and counts as buildable;
        // only the note warns the builder.
        if (!coil.wire)
            p.notes |= kMoreThanOneLayer;
        if (coil.turns < kFewestToroidTurns)
            p.notes |= kFewTurns;
        break;
    case CoilKind::AirCore:
        p.kind = PartKind::AirCoil;
        if (!coil.wheelerWithinOnePercent)
            p.notes |= kShortCoil;
        break;
    // These three cases leave the kind at None from partFor, so the part is not buildable.
    case CoilKind::BelowOneTurn:
        p.notes |= kBelowOneTurn;
        break;
    case CoilKind::TooManyTurns:
        p.notes |= kTooManyTurns;
        break;
    case CoilKind::NoValue:
        p.notes |= kNoValue;
        break;
    }
}

Part coilPart(std::string_view box, double exact, double mhz, const PartsOptions& options)
{
    Part p = partFor(box, exact);
    takeCoil(p, windCoil(exact, mhz, options.coils));
    // The wound inductance replaces the exact value only for a coil that can be made.
    if (p.buildable())
        p.value = p.coil.inductance;
    return p;
}

// One coil wound for both boxes: the whole coil upper + lower, tapped at the
// turn nearest the fraction lower / (upper + lower) of its turns from ground.
// The tap lies on a turn of the coil, at the top at most and one turn above
// ground at least. Each box then holds its share of the wound coil by turns.
std::pair<Part, Part> tappedCoilParts(const TappedCoil& boxes, const BoxValue& exact, double mhz,
                                      const PartsOptions& options)
{
    Part upper = partFor(boxes.upper, exact(boxes.upper));
    Part lower = partFor(boxes.lower, exact(boxes.lower));
    const double whole = upper.exact + lower.exact;
    // The upper box may be zero, which puts the tap at the top, but the lower box must be above
    // zero.
    if (!(std::isfinite(upper.exact) && upper.exact >= 0 && usable(lower.exact))) {
        upper.notes |= kNoValue;
        lower.notes |= kNoValue;
        return {upper, lower};
    }
    // One coil is wound for the sum of both boxes. Both parts take its kind and notes, so the
    // upper part's buildability stands for both.
    const Coil coil = windCoil(whole, mhz, options.coils);
    takeCoil(upper, coil);
    takeCoil(lower, coil);
    if (!upper.buildable())
        return {upper, lower};
    const int turns = coil.turns;
    // Example: upper 0.3 and lower 0.1, in one unit, on a 20-turn coil give 0.1 / 0.4 × 20 = 5.
    // The lower box then holds 5/20 of the inductance and the upper box 15/20. With upper 0, the
    // tap is 20 and the upper value is 0.
    const int tap = std::clamp(static_cast<int>(std::lround(lower.exact / whole * turns)), 1, turns);
    upper.tap = lower.tap = tap;
    upper.value = coil.inductance * (turns - tap) / turns;
    lower.value = coil.inductance * tap / turns;
    return {upper, lower};
}

std::string plain(double v)
{
    char buf[64];
    // Fixed notation without a precision gives the shortest digits that read back to the same
    // double, so 22 prints as "22" and 2.2 as "2.2".
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr;
    return std::string(buf, end);
}

}  // namespace

double Part::errorPercent() const
{
    // Parts of kind None, and parts set to exactly the designed value such as trimmers, report no
    // error.
    if (!buildable() || value == exact)
        return 0;
    return lcf::errorPercent(value, exact);
}

bool CircuitParts::buildable() const
{
    // An empty list counts as buildable.
    return std::all_of(parts.begin(), parts.end(), [](const Part& p) { return p.buildable(); });
}

CircuitParts partsOf(const Circuit& circuit, const BoxValue& exact, double mhz, const PartsOptions& options)
{
    CircuitParts list{&circuit, {}};
    for (const Step& s : circuit.steps) {
        // A tapped coil adds two parts, upper then lower. Every other step adds its arm's coils
        // and capacitors, group by group.
        if (s.kind == StepKind::TapIn || s.kind == StepKind::TapOut) {
            auto [upper, lower] = tappedCoilParts(s.tap, exact, mhz, options);
            list.parts.push_back(std::move(upper));
            list.parts.push_back(std::move(lower));
            continue;
        }
        for (const PartGroup& g : s.arm) {
            if (!g.coil.empty())
                list.parts.push_back(coilPart(g.coil, exact(g.coil), mhz, options));
            if (!g.capacitor.empty())
                list.parts.push_back(capacitorPart(g.capacitor, exact(g.capacitor), options));
        }
    }
    return list;
}

std::vector<CircuitParts> partsLists(const Design& design, const PartsOptions& options)
{
    // The exact values are read once and shared by every circuit, and each circuit's coils are
    // wound for the design's centre frequency.
    const BoxValue exact = exactValues(design.writes);
    std::vector<CircuitParts> lists;
    lists.reserve(design.circuits.size());
    for (const Circuit* c : design.circuits)
        lists.push_back(partsOf(*c, exact, design.centre, options));
    return lists;
}

BoxValue partValues(std::span<const CircuitParts> lists)
{
    std::vector<std::pair<std::string_view, double>> values;
    for (const CircuitParts& list : lists)
        for (const Part& p : list.parts)
            values.emplace_back(p.box, p.value);
    return [values = std::move(values)](std::string_view box) {
        // A box listed by more than one part takes the value of the first one, in the order of the
        // lists and then of their parts.
        const auto it = std::find_if(values.begin(), values.end(), [box](const auto& v) { return v.first == box; });
        return it == values.end() ? 0.0 : it->second;
    };
}

std::vector<Network> partsNetworks(const Design& design, const PartsOptions& options)
{
    const std::vector<CircuitParts> lists = partsLists(design, options);
    const BoxValue value = partValues(lists);
    std::vector<Network> nets;
    for (const CircuitParts& list : lists)
        if (list.buildable())
            nets.push_back(resolveNetwork(*list.circuit, design.impedance, value));
    return nets;
}

std::string describePart(const Part& part)
{
    switch (part.kind) {
    case PartKind::Capacitor:
        return plain(part.value) + " pF";
    case PartKind::TrimmedCapacitor:
        // A fixed value of 0 drops the fixed capacitor, so only the trimmer is named.
        return (part.fixedPf > 0 ? plain(part.fixedPf) + " pF + " : std::string()) + std::string(part.trimmer->name)
            + " trimmer";
    case PartKind::Toroid:
        return part.coil.core->name;
    case PartKind::AirCoil:
        return "air core on " + plain(part.coil.formMm) + " mm form";
    case PartKind::None:
        break;
    }
    return "none";
}

std::string noteWords(unsigned notes)
{
    constexpr std::pair<PartNote, std::string_view> kWords[] = {
        {kNoValue, "no-value"},     {kBelowOneTurn, "below-one-turn"}, {kMoreThanOneLayer, "more-than-one-layer"},
        {kFewTurns, "few-turns"},   {kShortCoil, "short-coil"},        {kNoTrimmer, "no-trimmer"},
        {kBelowOnePicofarad, "below-1-pF"}, {kBelowTenthPicofarad, "below-0.1-pF"},
        {kTooManyTurns, "too-many-turns"},
    };
    std::string out;
    // The words come in the table's order, which is bit order. Bits not in the table are ignored,
    // and no bits give an empty string.
    for (const auto& [bit, word] : kWords) {
        if (notes & bit) {
            if (!out.empty())
                out += ' ';
            out += word;
        }
    }
    return out;
}

PartsRow partsRow(const Part& p)
{
    const Unit unit = p.words ? p.words->unit : Unit::Picofarad;
    const ReadableValue exact = readableValue(p.exact, unit);
    PartsRow row;
    row.component = p.words ? p.words->component : std::string_view{};
    row.exact = exact.number;
    row.unit = exact.unit;
    row.box = p.box;
    row.part = describePart(p);
    row.notes = noteWords(p.notes);
    if (p.buildable()) {
        char error[32];
        // The format always shows a sign: an error of 1.234 is written "+1.23" and one of -0.5
        // "-0.50". For a part that is not buildable, the value and error cells stay empty.
        std::snprintf(error, sizeof error, "%+.2f", p.errorPercent());
        // The part's value is scaled with the factor taken from the exact value, not from itself,
        // so that both cells are written in the one unit of row.unit.
        row.value = fourSignificant(p.value * readableFactor(p.exact, unit));
        row.errorPercent = error;
    }
    if (p.coil.turns > 0)
        row.turns = std::to_string(p.coil.turns);
    if (p.tap > 0)
        row.tap = std::to_string(p.tap);
    return row;
}

std::string partsTableText(const CircuitParts& parts)
{
    std::string out;
    for (const Part& p : parts.parts) {
        const PartsRow r = partsRow(p);
        for (const std::string* cell : {&r.component, &r.exact, &r.unit, &r.box, &r.part, &r.value, &r.errorPercent,
                                        &r.turns, &r.tap})
            out += *cell + "\t";
        out += r.notes + "\n";
    }
    return out;
}

}  // namespace lcf
