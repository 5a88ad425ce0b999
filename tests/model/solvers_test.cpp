// The two solves of a circuit that owns its parts: every ladder the program
// draws or designs runs on the chain cascade, and gives what the nodal
// analysis gives, to 1e-9 of the response; a circuit that is no ladder
// keeps the nodal analysis.

#include "calculators/catalogue.h"
#include "calculators/press.h"
#include "designers/coupled/coupled.h"
#include "designers/ladder/ladder.h"
#include "model/analysis.h"
#include "model/from_network.h"
#include "network/network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

namespace lcf::model {
namespace {

struct Case {
    std::string what;
    Circuit circuit;
    FrequencyGrid grid;
    // Whether every arm is groups in a row (a coil, a capacitor, or the
    // two side by side): the arms the cascade takes.
    bool cascades = true;
};

// Each calculator's circuits over several inputs, with the exact values and
// with the values as the boxes show them.
std::vector<Case> calculatorCircuits()
{
    const std::vector<std::vector<std::string_view>> bandPass{
        {"10", "1", "50"}, {"3.5", "0.2", "75"}, {"145", "10", "50"}, {"1.85", "0.02", "50"}, {"50", "20", "300"}};
    const std::vector<std::vector<std::string_view>> notch{
        {"10", "1", "2", "50"}, {"7", "0.3", "0.9", "75"}, {"145", "5", "12", "50"}};
    const std::vector<std::vector<std::string_view>> bandStop{{"1", "10", "50"}, {"0.3", "7", "75"}, {"20", "145", "300"}};
    std::vector<Case> out;
    for (const Calculator& calc : calculators()) {
        const std::string name(calc.name);
        const auto& inputs = name == "notch" ? notch : name == "band-stop" ? bandStop : bandPass;
        for (const auto& texts : inputs) {
            const DesignResult result = calculate(calc, texts);
            if (!std::holds_alternative<Design>(result))
                continue;
            const Design& d = std::get<Design>(result);
            for (const ValueSource source : {ValueSource::Exact, ValueSource::Shown})
                for (const Network& net : designNetworks(d, source)) {
                    const Circuit c = fromNetwork(net);
                    out.push_back({name + " " + std::string(texts[0]) + " " + c.id, c, defaultGrid(d, 301)});
                }
        }
    }
    return out;
}

std::vector<Case> coupledCircuits()
{
    std::vector<Case> out;
    for (const coupled::EndCoupling end :
         {coupled::EndCoupling::SeriesCapacitor, coupled::EndCoupling::Divider, coupled::EndCoupling::Tap})
        for (const coupled::Response response :
             {coupled::Response::Butterworth, coupled::Response::Chebyshev, coupled::Response::Bessel})
            for (int order = 2; order <= 8; order += 3)
                for (const double rl : {50.0, 200.0}) {
                    coupled::Request r;
                    r.f0Mhz = order == 5 ? 145 : 7.1;
                    r.bwMhz = r.f0Mhz / 20;
                    r.order = order;
                    r.response = response;
                    r.loadOhm = rl;
                    r.end = end;
                    r.coilUh = coupled::defaultCoil(r.f0Mhz, r.sourceOhm, r.loadOhm).uh;
                    const coupled::Result result = coupled::design(r);
                    if (!std::holds_alternative<coupled::Design>(result))
                        continue;
                    const double span = 4 * r.bwMhz;
                    out.push_back({"coupled order " + std::to_string(order) + " end " + std::to_string(int(end))
                                       + " load " + std::to_string(rl),
                                   std::get<coupled::Design>(result).circuit,
                                   {r.f0Mhz - span, r.f0Mhz + span, 301}});
                }
    return out;
}

std::vector<Case> ladderCircuits()
{
    std::vector<Case> out;
    for (const ladder::Kind kind : {ladder::Kind::LowPass, ladder::Kind::HighPass, ladder::Kind::BandPass, ladder::Kind::BandStop})
        for (const ladder::Response response :
             {ladder::Response::Butterworth, ladder::Response::Chebyshev, ladder::Response::Elliptic})
            for (const int order : {1, 3, 4, 7})
                for (const bool seriesFirst : {false, true}) {
                    ladder::Request r;
                    r.kind = kind;
                    r.response = response;
                    r.order = order;
                    r.seriesFirst = seriesFirst;
                    r.rippleDb = 0.5;
                    r.stopDb = 50;
                    r.loadOhm = order == 4 && response == ladder::Response::Chebyshev ? std::nullopt : std::optional<double>(50);
                    r.firstChosen = false;
                    const ladder::Result result = ladder::design(r);
                    if (!std::holds_alternative<ladder::Design>(result))
                        continue;
                    // An elliptic band-pass or band-stop that starts with a
                    // shunt arm has series arms of two branches side by side.
                    const bool branched = response == ladder::Response::Elliptic && !seriesFirst
                        && (kind == ladder::Kind::BandPass || kind == ladder::Kind::BandStop);
                    out.push_back({"ladder kind " + std::to_string(int(kind)) + " response " + std::to_string(int(response))
                                       + " order " + std::to_string(order) + (seriesFirst ? " series first" : ""),
                                   std::get<ladder::Design>(result).circuit, ladder::sweepOf(r, 301), !branched});
                }
    return out;
}

// |a - b| within 1e-9 of the larger, or within 1e-11 where both lie 40 dB
// down or more: the nodal analysis finds S11 as 2 V(in) - 1, and a deep
// S21 or S11 from node voltages of order 1, so below that its last digits
// are its rounding (a thousandth of a low-pass's edge, where its coils'
// admittances outweigh its capacitors' by 1e12).
bool close(std::complex<double> a, std::complex<double> b)
{
    return std::abs(a - b) <= 1e-9 * std::max({std::abs(a), std::abs(b), 1e-2});
}

void expectBothSolvesAgree(const std::vector<Case>& cases)
{
    ASSERT_FALSE(cases.empty());
    for (const Case& k : cases) {
        for (const Losses losses : {Losses{}, Losses{80, 500}}) {
            Analysis fast(k.circuit, losses);
            Analysis nodal(k.circuit, losses, Solver::Nodal);
            ASSERT_EQ(fast.cascaded(), k.cascades) << k.what;
            ASSERT_FALSE(nodal.cascaded());
            std::vector<ResponsePoint> a(static_cast<std::size_t>(k.grid.points)), b(a.size());
            fast.sweep(k.grid, a);
            nodal.sweep(k.grid, b);
            for (std::size_t i = 0; i < a.size(); ++i) {
                const std::string at = k.what + " at " + std::to_string(a[i].mhz) + " MHz";
                ASSERT_TRUE(close(a[i].s21, b[i].s21)) << at << ": " << a[i].s21 << " " << b[i].s21;
                ASSERT_TRUE(close(a[i].s11, b[i].s11)) << at << ": " << a[i].s11 << " " << b[i].s11;
                // The delay where S21 is measurable: a shown value of 0 uH
                // may short the input (S21 near 1e-33, its phase noise).
                if (std::abs(b[i].s21) > 1e-6) {
                    ASSERT_NEAR(a[i].delay, b[i].delay, 1e-9 * std::abs(b[i].delay) + 1e-15) << at;
                }
            }
        }
    }
}

TEST(Solvers, theCascadeGivesTheNodalAnswerForEveryCalculatorsCircuit) { expectBothSolvesAgree(calculatorCircuits()); }

TEST(Solvers, theCascadeGivesTheNodalAnswerForEveryCoupledDesign) { expectBothSolvesAgree(coupledCircuits()); }

TEST(Solvers, theCascadeGivesTheNodalAnswerForEveryLadderDesign) { expectBothSolvesAgree(ladderCircuits()); }

// The values a Monte Carlo sets, part by part, reach the cascade: its S21
// is that of the circuit built with them.
TEST(Solvers, changedValuesReachTheCascade)
{
    std::vector<Case> cases = coupledCircuits();
    const std::vector<Case> ladders = calculatorCircuits();
    cases.insert(cases.end(), ladders.begin(), ladders.end());
    for (const Case& k : cases) {
        Analysis a(k.circuit);
        Circuit changed = k.circuit;
        for (std::size_t p = 0; p < changed.parts.size(); ++p) {
            changed.parts[p].value *= 1 + 0.03 * ((p % 5) - 2.0);
            a.setValue(p, changed.parts[p].value);
        }
        std::vector<std::complex<double>> s21(static_cast<std::size_t>(k.grid.points));
        a.s21Sweep(k.grid, s21);
        Analysis fresh(changed, {}, Solver::Nodal);
        for (std::size_t i = 0; i < s21.size(); ++i) {
            const auto expected = fresh.at(k.grid.at(static_cast<int>(i)), false).s21;
            ASSERT_TRUE(close(s21[i], expected)) << k.what << " at " << k.grid.at(static_cast<int>(i));
        }
    }
}

Part part(const char* id, PartKind kind, double value, const char* a, const char* b)
{
    return {id, kind, value, 0, kind == PartKind::Capacitor ? "pF" : "uH", "", a, b, {}, {}};
}

// Circuits that are no chain of arms: a bridged T, a shunt arm whose middle
// node feeds a third part, a part joined to nothing on the way, a tapped
// coil whose foot is not grounded.
TEST(Solvers, aCircuitThatIsNoLadderKeepsTheNodalAnalysis)
{
    const auto C = PartKind::Capacitor;
    const auto L = PartKind::Coil;
    const std::vector<std::pair<const char*, std::vector<Part>>> circuits{
        {"bridged T",
         {part("C1", C, 100e-12, "in", "x"), part("C2", C, 100e-12, "x", "out"), part("L1", L, 1e-6, "x", "0"),
          part("L2", L, 2e-6, "in", "out")}},
        {"shunt arm feeding a series part",
         {part("L1", L, 1e-6, "in", "m"), part("C1", C, 100e-12, "m", "0"), part("C2", C, 50e-12, "m", "out"),
          part("L2", L, 1e-6, "in", "out")}},
        {"a stray part",
         {part("L1", L, 1e-6, "in", "out"), part("C1", C, 100e-12, "out", "0"), part("C2", C, 100e-12, "y", "z")}},
    };
    for (const auto& [what, parts] : circuits) {
        const Circuit c{"test", what, 50, 50, parts};
        EXPECT_FALSE(Analysis(c).cascaded()) << what;
    }
    Circuit tapped{"tapped", "", 50, 50,
                   {part("C1", C, 100e-12, "in", "top"), part("C2", C, 100e-12, "top", "0"),
                    {"L1", PartKind::TappedCoil, 1e-6, 0.2, "uH", "", "top", "foot", "out", {}},
                    part("L2", L, 1e-9, "foot", "0")}};
    EXPECT_FALSE(Analysis(tapped).cascaded());
}

}  // namespace
}  // namespace lcf::model
