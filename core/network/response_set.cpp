/*
 * Computes what the response window shows for one design: one sweep grid, the frequency markers,
 * and for each circuit its curves with exact values, with shown values, and with the chosen parts'
 * values when that circuit is buildable. responseSet fills the designed and parts curves once,
 * then runs updateShown, which refills only the shown curves in place over the same grid, so a box
 * edit needs only updateShown.
 */
#include "network/response_set.h"

#include "design/box_descriptions.h"
#include "design/readable_value.h"

#include <algorithm>

namespace lcf {
namespace {

std::vector<FrequencyMarker> markersOf(const Design& design)
{
    // f0 at the design's centre is always first and lists no boxes; only writes whose box is
    // described, in MHz and with a nonempty mask, add or join a marker.
    std::vector<FrequencyMarker> markers{{design.centre, "f0", "f0", {}}};
    for (const FieldWrite& w : design.writes) {
        const BoxDescription* box = findBoxDescription(w.box);
        if (!box || box->unit != Unit::Megahertz || w.mask.pattern.empty())
            continue;
        const std::string label = std::string(box->drawing) + " " + std::string(box->component);
        // Boxes that give the same frequency share one marker.
        const auto same = std::find_if(markers.begin() + 1, markers.end(),
                                       [&](const FrequencyMarker& m) { return m.mhz == w.value; });
        if (same != markers.end()) {
            same->label += " / " + label;
            same->boxes.push_back(box->box);
        } else {
            markers.push_back({w.value, label, readableValue(w.value, Unit::Megahertz).number, {box->box}});
        }
    }
    return markers;
}

}  // namespace

ResponseSet responseSet(const Design& design, const BoxValue& shown, const Losses& losses, int points,
                        bool withDelay, const PartsValues* parts)
{
    ResponseSet set{defaultGrid(design, points), {}, markersOf(design)};
    for (const Circuit* c : design.circuits) {
        const Network net = resolveNetwork(*c, design.impedance, exactValues(design.writes));
        CircuitCurves curves{c, respond(net, set.grid, losses, withDelay), {}, {}};
        // Circuits not listed as buildable keep an empty parts curve.
        if (parts && std::find(parts->buildable.begin(), parts->buildable.end(), c) != parts->buildable.end())
            curves.parts = respond(resolveNetwork(*c, design.impedance, parts->values), set.grid, losses, withDelay);
        set.curves.push_back(std::move(curves));
    }
    updateShown(set, design, shown, losses, withDelay);
    return set;
}

void updateShown(ResponseSet& set, const Design& design, const BoxValue& shown, const Losses& losses, bool withDelay)
{
    for (CircuitCurves& c : set.curves) {
        // respond's span form needs exactly grid.points entries and allocates nothing, so the
        // vector is sized here first.
        c.shown.resize(static_cast<std::size_t>(set.grid.points));
        respond(resolveNetwork(*c.circuit, design.impedance, shown), set.grid, losses, c.shown, withDelay);
    }
}

}  // namespace lcf
