#include "tuning/tuning.h"

#include "model/analysis.h"

#include <boost/math/tools/toms748_solve.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace lcf::tuning {
namespace {

using model::Circuit;
using model::Part;
using model::PartKind;

// The resistance of the probe that reads a node's admittance: any will do,
// the admittance is read back from S11 exactly.
constexpr double kProbeOhm = 50;

// Points of the search for a resonance, evenly spaced on a logarithmic
// scale over two decades about the frequency given.
constexpr int kSearchPoints = 2001;

bool isCoil(const Part& p) { return p.kind != PartKind::Capacitor; }

bool touches(const Part& p, const std::string& node)
{
    return p.a == node || p.b == node || (p.kind == PartKind::TappedCoil && p.tapNode == node);
}

bool across(const Part& x, const Part& y) { return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a); }

bool isPort(const std::string& node) { return node == "in" || node == "out"; }

// Every node named in the map takes its new name, all at once.
void rename(Circuit& c, const std::map<std::string, std::string>& names)
{
    auto renamed = [&](std::string& node) {
        if (const auto it = names.find(node); it != names.end())
            node = it->second;
    };
    for (Part& p : c.parts) {
        renamed(p.a);
        renamed(p.b);
        if (p.kind == PartKind::TappedCoil)
            renamed(p.tapNode);
    }
}

// The nodes reached from `node` through the parts, never through ground.
std::vector<std::string> reached(const Circuit& c, const std::string& node)
{
    std::vector<std::string> seen{node};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const std::string at = seen[i];
        for (const Part& p : c.parts) {
            if (!touches(p, at))
                continue;
            for (const std::string* n : {&p.a, &p.b, &p.tapNode}) {
                if (n->empty() || *n == "0" || (n == &p.tapNode && p.kind != PartKind::TappedCoil))
                    continue;
                if (std::find(seen.begin(), seen.end(), *n) == seen.end())
                    seen.push_back(*n);
            }
        }
    }
    return seen;
}

// A probe driving one node of a circuit: the circuit with the node as
// "in", the port it reaches through the parts (if any) kept as "out" with
// its termination, analysed at any frequency. The admittance is read back
// from S11 = (Zin - R) / (Zin + R), the probe's own R taken out.
class Probe {
public:
    Probe(const Circuit& circuit, const std::string& node, const Losses& losses) : circuit_(circuit)
    {
        if (node == "in" || (node == "out" && circuit.loadAtInput)) {
            // The source's resistance stays across the node (and the load, when it lies there too).
            shunt_ = 1 / circuit.sourceResistance;
        } else if (node == "out") {
            // End for end: the load becomes the source's resistance.
            rename(circuit_, {{"in", "out"}, {"out", "in"}});
            std::swap(circuit_.sourceResistance, circuit_.loadResistance);
            shunt_ = 1 / circuit_.sourceResistance;
        } else {
            const std::vector<std::string> nodes = reached(circuit, node);
            const bool hasIn = std::find(nodes.begin(), nodes.end(), "in") != nodes.end();
            const bool hasOut = std::find(nodes.begin(), nodes.end(), "out") != nodes.end();
            if (hasIn && hasOut)
                throw std::invalid_argument("a node between both ports: " + node);
            rename(circuit_, {{node, "in"}, {"in", hasIn ? "out" : "~in"}, {"out", hasOut ? "out" : "~out"}});
            // The source's resistance, and a load across "in" beside it, now load the probe.
            if (hasIn)
                circuit_.loadResistance = circuit.loadAtInput
                    ? circuit.sourceResistance * circuit.loadResistance / (circuit.sourceResistance + circuit.loadResistance)
                    : circuit.sourceResistance;
            circuit_.loadAtInput = false;
            circuit_.sourceResistance = kProbeOhm;
        }
        analysis_.emplace(circuit_, losses);
    }

    std::complex<double> admittance(double mhz)
    {
        const std::complex<double> s11 = analysis_->at(mhz, false).s11;
        return (1.0 - s11) / (circuit_.sourceResistance * (1.0 + s11)) + shunt_;
    }

private:
    Circuit circuit_;
    double shunt_ = 0;
    std::optional<model::Analysis> analysis_;
};

std::string phrase(const char* format, const std::string& a, int k = 0)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, format, a.c_str(), k);
    return buf;
}

std::string decibels(std::complex<double> s)
{
    const double db = 20 * std::log10(std::abs(s));
    if (!(db > -100))
        return "below -100 dB";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f dB", db == 0 ? 0.0 : db);
    return buf;
}

}  // namespace

std::vector<Resonator> resonatorsOf(const Circuit& circuit)
{
    const std::vector<Part>& parts = circuit.parts;
    std::vector<bool> used(parts.size(), false);
    // A node only parts i and j touch.
    auto privateTo = [&](std::size_t i, std::size_t j) -> std::optional<std::string> {
        for (const std::string* n : {&parts[i].a, &parts[i].b}) {
            if (*n == "0" || isPort(*n) || !touches(parts[j], *n))
                continue;
            if (std::count_if(parts.begin(), parts.end(), [&](const Part& p) { return touches(p, *n); }) == 2)
                return *n;
        }
        return std::nullopt;
    };
    std::vector<Resonator> out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!isCoil(parts[i]))
            continue;
        const Part& coil = parts[i];
        Resonator r;
        r.coil = i;
        r.node = coil.a == "0" ? coil.b : coil.a;
        const auto free = [&](std::size_t j) { return !isCoil(parts[j]) && !used[j]; };
        for (std::size_t j = 0; j < parts.size() && !r.capacitor; ++j)
            if (free(j) && across(parts[j], coil))
                r.capacitor = j;
        for (std::size_t j = 0; j < parts.size() && !r.capacitor; ++j) {
            if (!free(j))
                continue;
            if (const std::optional<std::string> m = privateTo(i, j)) {
                r.capacitor = j;
                r.node = *m;
                r.series = true;
            }
        }
        // A coil from a top to ground tuned through an end's divider: the
        // capacitor from its top to the port.
        const bool grounded = coil.a == "0" || coil.b == "0";
        for (std::size_t j = 0; j < parts.size() && !r.capacitor && grounded; ++j) {
            const Part& c = parts[j];
            if (free(j) && touches(c, r.node) && (isPort(c.a == r.node ? c.b : c.a)) && !isPort(r.node))
                r.capacitor = j;
        }
        if (!r.capacitor)
            continue;
        used[*r.capacitor] = true;
        r.index = static_cast<int>(out.size()) + 1;
        out.push_back(std::move(r));
    }
    return out;
}

Method methodFor(const Circuit& circuit, const std::vector<Resonator>& resonators)
{
    if (resonators.empty())
        return Method::None;
    // Coupled: every coil a resonator standing from its top to ground. A
    // lone tank on a port (a first-order band-pass of one shunt arm) has
    // no neighbour and no coupling: it is tuned on its own.
    if (resonators.size() == 1 && isPort(resonators.front().node))
        return Method::Ladder;
    const auto coils = std::count_if(circuit.parts.begin(), circuit.parts.end(), isCoil);
    const bool allShunt = std::all_of(resonators.begin(), resonators.end(), [&](const Resonator& r) {
        const Part& coil = circuit.parts[r.coil];
        return !r.series && (coil.a == "0" || coil.b == "0");
    });
    return allShunt && coils == static_cast<std::ptrdiff_t>(resonators.size()) ? Method::Coupled : Method::Ladder;
}

Circuit shorted(const Circuit& circuit, const std::vector<std::string>& nodes)
{
    Circuit c = circuit;
    std::map<std::string, std::string> names;
    for (const std::string& n : nodes)
        names[n] = "0";
    rename(c, names);
    return c;
}

std::complex<double> admittanceAt(const Circuit& circuit, const std::string& node, double mhz, const Losses& losses)
{
    return Probe(circuit, node, losses).admittance(mhz);
}

std::optional<double> resonanceMhz(const Circuit& circuit, const std::string& node, double nearMhz,
                                   const Losses& losses)
{
    Probe probe(circuit, node, losses);
    const auto susceptance = [&](double mhz) { return probe.admittance(mhz).imag(); };
    const double lowest = nearMhz / 10, step = std::log(100.0) / (kSearchPoints - 1);
    std::optional<double> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    double f1 = lowest, b1 = susceptance(f1);
    for (int i = 1; i < kSearchPoints; ++i) {
        const double f2 = lowest * std::exp(step * i), b2 = susceptance(f2);
        if (b1 < 0 && b2 >= 0) {
            const double distance = std::abs(std::log(std::sqrt(f1 * f2) / nearMhz));
            if (distance < bestDistance) {
                std::uintmax_t iterations = 200;
                const auto [lo, hi] = b2 == 0 ? std::pair{f2, f2}
                                              : boost::math::tools::toms748_solve(
                                                    susceptance, f1, f2, b1, b2,
                                                    boost::math::tools::eps_tolerance<double>(50), iterations);
                best = (lo + hi) / 2;
                bestDistance = distance;
            }
        }
        f1 = f2;
        b1 = b2;
    }
    return best;
}

TunedAlone tunedAlone(const Circuit& circuit, Method method, const std::vector<Resonator>& resonators, int k)
{
    const Resonator& r = resonators.at(static_cast<std::size_t>(k - 1));
    if (method == Method::Coupled) {
        std::vector<std::string> others;
        for (const Resonator& o : resonators)
            if (o.index != k)
                others.push_back(o.node);
        return {shorted(circuit, others), r.node};
    }
    // On its own: the coil and its capacitor, every node but the
    // resonator's own joined to ground.
    Circuit alone;
    alone.parts = {circuit.parts[r.coil], circuit.parts[*r.capacitor]};
    for (Part& p : alone.parts) {
        for (std::string* n : {&p.a, &p.b})
            *n = *n == r.node ? "~r" : "0";
        if (p.kind == PartKind::TappedCoil)
            p.tapNode = "~tap";
    }
    return {std::move(alone), "~r"};
}

std::optional<double> ownResonanceMhz(const Circuit& circuit, Method method, const std::vector<Resonator>& resonators,
                                      int k, double nearMhz, const Losses& losses)
{
    const TunedAlone alone = tunedAlone(circuit, method, resonators, k);
    return resonanceMhz(alone.circuit, alone.node, nearMhz, losses);
}

namespace {

// Resonators k + 1 .. N shorted at their tops.
Circuit laterShorted(const Circuit& circuit, const std::vector<Resonator>& resonators, int k)
{
    std::vector<std::string> later;
    for (const Resonator& r : resonators)
        if (r.index > k)
            later.push_back(r.node);
    return shorted(circuit, later);
}

// -d arg(S11) / d omega, with d/d omega = d/d MHz / (2 pi 1e6), in ns.
double delayNsOf(const model::Analysis::Sensitivity& s)
{
    const double seconds = -(s.ds11dMhz / s.s11).imag() / (2 * std::numbers::pi * 1e6);
    return seconds * 1e9;
}

double s11DelayNsAt(model::Analysis& analysis, double mhz) { return delayNsOf(analysis.sensitivity(mhz)); }

// The delay target of step k: with the parts' Q where the lossy step still
// reflects enough at f0 for its delay to be a positive peak, otherwise the
// lossless circuit's (the step's lossless flag set).
std::pair<double, bool> delayTarget(const Circuit& circuit, const std::vector<Resonator>& resonators, int k,
                                    double f0Mhz, const Losses& losses)
{
    const Circuit step = laterShorted(circuit, resonators, k);
    if (losses.coilLoss() != 0 || losses.capacitorLoss() != 0) {
        model::Analysis lossy(step, losses);
        const model::Analysis::Sensitivity& s = lossy.sensitivity(f0Mhz);
        const double ns = delayNsOf(s);
        if (20 * std::log10(std::abs(s.s11)) >= kDelayLossFloorDb && ns > 0)
            return {ns, false};
        model::Analysis lossless(step);
        return {s11DelayNsAt(lossless, f0Mhz), true};
    }
    model::Analysis analysis(step);
    return {s11DelayNsAt(analysis, f0Mhz), false};
}

}  // namespace

double s11DelayNs(const Circuit& circuit, const std::vector<Resonator>& resonators, int k, double f0Mhz,
                  const Losses& losses)
{
    model::Analysis analysis(laterShorted(circuit, resonators, k), losses);
    return s11DelayNsAt(analysis, f0Mhz);
}

std::vector<double> s11DelaysNs(const Circuit& circuit, const std::vector<Resonator>& resonators, int k,
                                const std::vector<double>& mhz, const Losses& losses)
{
    model::Analysis analysis(laterShorted(circuit, resonators, k), losses);
    std::vector<double> out;
    out.reserve(mhz.size());
    for (const double f : mhz)
        out.push_back(s11DelayNsAt(analysis, f));
    return out;
}

Plan plan(const Circuit& circuit, double f0Mhz, const Losses& losses)
{
    Plan p;
    p.losses = losses;
    p.resonators = resonatorsOf(circuit);
    p.method = methodFor(circuit, p.resonators);
    const model::ResponsePoint atF0 = model::Analysis(circuit, losses).at(f0Mhz, false);
    p.s21 = atF0.s21;
    p.s11 = atF0.s11;
    if (p.method == Method::None)
        return p;
    const auto partOf = [&](const Resonator& r) {
        return circuit.parts[r.capacitor ? *r.capacitor : r.coil].id;
    };
    const char* resonance = p.method == Method::Coupled ? "tune %s for resonance, others shorted"
                            : "tune %s for resonance on its own";
    for (const Resonator& r : p.resonators) {
        const std::optional<double> f = ownResonanceMhz(circuit, p.method, p.resonators, r.index, f0Mhz, losses);
        Step s{Check::Resonance, r.index, partOf(r), f.value_or(std::numeric_limits<double>::quiet_NaN()), {},
               phrase(r.series && p.method == Method::Ladder ? "tune %s for resonance on its own, ends joined"
                                                              : resonance,
                      partOf(r))};
        if (!f)
            s.action += " (no resonance within a decade of f0)";
        p.steps.push_back(std::move(s));
    }
    if (p.method == Method::Coupled) {
        const int n = static_cast<int>(p.resonators.size());
        for (const Resonator& r : p.resonators) {
            if (r.index < n) {
                const auto [ns, lossless] = delayTarget(circuit, p.resonators, r.index, f0Mhz, losses);
                Step s{Check::S11Delay, r.index, partOf(r), f0Mhz, ns,
                       phrase("tune %s: S11 delay at f0, resonators after %d shorted", partOf(r), r.index)};
                s.lossless = lossless;
                if (lossless)
                    s.action += " (lossless parts: at their Q the loss smears the delay)";
                p.steps.push_back(std::move(s));
            } else {
                p.steps.push_back({Check::LastAtF0, r.index, partOf(r), f0Mhz, {},
                                   phrase("tune %s: S21 and S11 at f0, every resonator in", partOf(r))});
            }
        }
    }
    p.steps.push_back({Check::Expect, 0, {}, f0Mhz, {},
                       "expect at f0: S21 " + decibels(p.s21) + " and S11 " + decibels(p.s11)});
    return p;
}

std::vector<Step> steps(const Circuit& circuit, double f0Mhz, const Losses& losses)
{
    return plan(circuit, f0Mhz, losses).steps;
}

std::string actionNaming(const Step& step, const std::string& name)
{
    // Every action that names a part begins "tune ID".
    const std::string named = "tune " + step.part;
    if (step.part.empty() || !step.action.starts_with(named))
        return step.action;
    return "tune " + name + step.action.substr(named.size());
}

}  // namespace lcf::tuning
