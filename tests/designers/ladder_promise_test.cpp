// The ladder designer keeps its promise on the circuits it builds: every
// kind, every response, odd and even orders 1 - 15 (elliptic 3 - 11), both
// first arms, equal and unequal ends, measured by the model's nodal
// analysis; a few circuits again in ngspice.

#include "designers/ladder/ladder.h"
#include "model/analysis.h"
#include "model/spice.h"
#include "tests/network/ngspice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <cstdio>
#include <string>
#include <vector>

namespace lcf::ladder {
namespace {

constexpr double kHalfPowerDb = -3.0103;

// The frequency where the prototype sits at Omega >= 0: the upper and, for
// the band kinds, the lower of the two.
double frequencyOf(const Request& s, double omega, bool upper)
{
    const double f0 = std::sqrt(s.f1Mhz * s.f2Mhz), bw = s.f2Mhz - s.f1Mhz;
    auto about = [&](double b) {
        const double root = std::sqrt(b * b + 4 * f0 * f0);
        return upper ? (root + b) / 2 : (root - b) / 2;
    };
    switch (s.kind) {
    case Kind::LowPass: return s.fcMhz * omega;
    case Kind::HighPass: return s.fcMhz / omega;
    case Kind::BandPass: return about(omega * bw);
    case Kind::BandStop: return about(bw / omega);
    }
    return 0;
}

std::string describe(const Request& s)
{
    const char* kinds[] = {"low-pass", "high-pass", "band-pass", "band-stop"};
    const char* responses[] = {"Butterworth", "Chebyshev", "Bessel", "elliptic"};
    return std::string(kinds[int(s.kind)]) + " " + responses[int(s.response)] + " order " + std::to_string(s.order)
        + (s.seriesFirst ? " series-first" : " shunt-first") + " ripple " + std::to_string(s.rippleDb) + " stop "
        + std::to_string(s.stopDb) + " R " + std::to_string(s.sourceOhm) + "/"
        + (s.loadOhm ? std::to_string(*s.loadOhm) : std::string("needed"));
}

// The table: every kind, response, order and first arm; equal ends, and
// unequal ends on the side each ladder allows (an even order's series-first
// ladder loads above its source, its shunt-first ladder below).
std::vector<Request> requests()
{
    std::vector<Request> out;
    const double ripples[] = {0.001, 0.01, 0.1, 0.5, 1, 3};
    // Elliptic ladders of orders 7 - 11 need 30 - 40 dB at least (refusalsNameWhatIsWrong).
    const double stops[] = {40, 60, 80, 100};
    int i = 0;
    for (Kind kind : {Kind::LowPass, Kind::HighPass, Kind::BandPass, Kind::BandStop})
        for (Response response : {Response::Butterworth, Response::Chebyshev, Response::Bessel, Response::Elliptic})
            for (int order = 1; order <= 15; ++order)
                for (bool seriesFirst : {false, true})
                    for (bool unequal : {false, true}) {
                        if (response == Response::Elliptic && (order % 2 == 0 || order > 11 || order < 3 || unequal))
                            continue;
                        Request s;
                        ++i;
                        s.kind = kind;
                        s.response = response;
                        s.order = order;
                        s.seriesFirst = seriesFirst;
                        s.rippleDb = ripples[i % 6];
                        s.stopDb = stops[i % 4];
                        s.fcMhz = i % 3 ? 10 : 145;
                        const Edges e = i % 3 ? edgesOf(7.05, 0.3) : edgesOf(100, 40);
                        s.f1Mhz = e.f1Mhz;
                        s.f2Mhz = e.f2Mhz;
                        s.sourceOhm = 50;
                        const bool evenChebyshev = response == Response::Chebyshev && order % 2 == 0;
                        if (!unequal) {
                            s.loadOhm = evenChebyshev ? std::nullopt : std::optional<double>(50);
                        } else if (evenChebyshev) {
                            // Further from the source than the load it needs: the ladder pays the mismatch.
                            const double needed = 50 * chebyshevLoadRatio(order, s.rippleDb, seriesFirst);
                            s.loadOhm = seriesFirst ? needed * 1.5 : needed / 1.5;
                        } else {
                            const bool above = order % 2 ? i % 2 : seriesFirst;
                            s.loadOhm = above ? 120 : 20;
                        }
                        out.push_back(s);
                    }
    return out;
}

struct Worst {
    double edge = 0, peak = 0, ripple = 0, stop = 1e9;
};

// The promise measured on the ladder designed for s; its worst figures kept in w.
void expectPromiseKept(const Request& s, Worst& w)
{
    const std::string what = describe(s);
    const Result r = design(s);
    ASSERT_TRUE(std::holds_alternative<Design>(r)) << what << ": " << std::get<Refusal>(r).reason;
    const Design& d = std::get<Design>(r);
    // The loss of the ends, and nothing else, at the top of the response.
    const double rl = d.circuit.loadResistance, rs = d.circuit.sourceResistance;
    const bool natural = s.response == Response::Chebyshev && s.order % 2 == 0 && !s.loadOhm;
    if (!natural && !(s.response == Response::Chebyshev && s.order % 2 == 0)) {
        EXPECT_NEAR(d.facts.mismatchDb, 10 * std::log10(4 * rs * rl / ((rs + rl) * (rs + rl))), 1e-9) << what;
    }
    if (s.loadOhm) {
        EXPECT_EQ(rl, *s.loadOhm) << what;
    }

    int coils = 0, capacitors = 0;
    for (const model::Part& p : d.circuit.parts) {
        EXPECT_TRUE(p.value > 0 && std::isfinite(p.value)) << what << " " << p.id;
        ++(p.kind == model::PartKind::Coil ? coils : capacitors);
    }
    const bool band = s.kind == Kind::BandPass || s.kind == Kind::BandStop;
    if (s.response != Response::Elliptic) {
        EXPECT_EQ(coils + capacitors, band ? 2 * s.order : s.order) << what;
    }

    model::Analysis analysis(d.circuit);
    auto gain = [&](double omega, bool upper) {
        return decibels(analysis.at(frequencyOf(s, omega, upper), false).s21) - d.facts.mismatchDb;
    };
    const bool rippled = s.response == Response::Chebyshev || s.response == Response::Elliptic;
    for (bool upper : {true, false}) {
        if (!band && !upper)
            continue;
        const double edge = gain(1, upper);
        const double expected = rippled ? -s.rippleDb : kHalfPowerDb;
        const double edgeTolerance = s.response == Response::Bessel ? 0.05 : s.response == Response::Elliptic ? 0.02 : 0.01;
        EXPECT_NEAR(edge, expected, edgeTolerance) << what << (upper ? " upper" : " lower") << " edge";
        w.edge = std::max(w.edge, std::abs(edge - expected));
        double top = -1e9, bottom = 1e9;
        for (int i = 1; i <= 300; ++i) {
            const double g = gain(i / 300.0, upper);
            top = std::max(top, g);
            bottom = std::min(bottom, g);
        }
        EXPECT_LE(top, 0.01) << what;
        if (rippled) {
            EXPECT_GE(bottom, -s.rippleDb - 0.01) << what;
            w.ripple = std::max(w.ripple, -s.rippleDb - bottom);
        } else {
            EXPECT_NEAR(gain(0.01, upper), 0, 0.01) << what;
        }
        w.peak = std::max(w.peak, top);
        if (s.response == Response::Elliptic) {
            const double ws = d.facts.prototype.stopEdge;
            double least = 1e9;
            for (int i = 0; i <= 300; ++i)
                least = std::min(least, -gain(ws * std::pow(30.0, i / 300.0), upper));
            EXPECT_GE(least, s.stopDb - 0.1) << what;
            w.stop = std::min(w.stop, least - s.stopDb);
            // The stop-band edge the facts give is where the attenuation reaches the asked.
            const double fs = upper ? (band ? d.facts.stopHighMhz : d.facts.stopLowMhz) : d.facts.stopLowMhz;
            EXPECT_NEAR(-decibels(analysis.at(fs, false).s21), s.stopDb, 0.1) << what;
        }
    }
}

TEST(LadderPromise, everyRequestKeepsItsEdgesRippleAndStopBand)
{
    Worst worst[4];
    int designed = 0;
    for (const Request& s : requests()) {
        expectPromiseKept(s, worst[int(s.response)]);
        ++designed;
    }
    const char* names[] = {"Butterworth", "Chebyshev", "Bessel", "elliptic"};
    for (int k = 0; k < 4; ++k)
        std::printf("%-11s worst: edge %.2e dB, above the top %.2e dB, below the ripple %.2e dB, stop margin %.3f dB\n",
                    names[k], worst[k].edge, worst[k].peak, worst[k].ripple, worst[k].stop);
    std::printf("%d designed\n", designed);
}

// Without a first arm chosen, the designer makes the ladder with the
// other first arm where the default one cannot serve the ends: every kind
// and response, orders 1 - 9, loads below, at and above the source.
TEST(LadderPromise, anUnchosenFirstArmTakesTheFormThatWorks)
{
    Worst worst[4];
    int otherArm = 0;
    for (Kind kind : {Kind::LowPass, Kind::HighPass, Kind::BandPass, Kind::BandStop})
        for (Response response : {Response::Butterworth, Response::Chebyshev, Response::Bessel, Response::Elliptic})
            for (int order = 1; order <= 9; ++order)
                for (double ratio : {1 / 3.0, 1.0, 3.0}) {
                    const bool elliptic = response == Response::Elliptic;
                    if (elliptic && (order % 2 == 0 || order < 3 || ratio != 1))
                        continue;
                    Request s;
                    s.kind = kind;
                    s.response = response;
                    s.order = order;
                    s.rippleDb = 0.1;
                    s.fcMhz = 10;
                    const Edges e = edgesOf(7.05, 0.3);
                    s.f1Mhz = e.f1Mhz;
                    s.f2Mhz = e.f2Mhz;
                    s.sourceOhm = 50;
                    // An even-order Chebyshev between equal ends takes the load it needs.
                    const bool evenChebyshev = response == Response::Chebyshev && order % 2 == 0;
                    s.loadOhm = evenChebyshev && ratio == 1 ? std::nullopt : std::optional<double>(50 * ratio);
                    s.firstChosen = false;
                    expectPromiseKept(s, worst[int(response)]);
                    const Result r = design(s);
                    if (const auto* d = std::get_if<Design>(&r))
                        otherArm += d->facts.prototype.arms.front().series;
                }
    std::printf("%d ladders began with the other arm\n", otherArm);
    // The even orders loaded above the source.
    EXPECT_GT(otherArm, 0);
}

TEST(LadderPromise, refusalsNameWhatIsWrong)
{
    Request even;
    even.response = Response::Chebyshev;
    even.order = 4;
    even.rippleDb = 0.5;
    even.loadOhm = 50;
    const Result r = design(even);
    ASSERT_TRUE(std::holds_alternative<Refusal>(r));
    const Refusal& refusal = std::get<Refusal>(r);
    EXPECT_EQ(refusal.token, "chebyshev-load");
    ASSERT_TRUE(refusal.neededLoadOhm);
    EXPECT_NEAR(*refusal.neededLoadOhm, 50 / 1.9841, 5e-3);
    EXPECT_NE(refusal.reason.find("25.2"), std::string::npos) << refusal.reason;

    Request wide;
    wide.kind = Kind::BandPass;
    wide.f1Mhz = 11;
    wide.f2Mhz = 9;
    EXPECT_EQ(std::get<Refusal>(design(wide)).token, "bad-frequency");
    Request shallow;
    shallow.response = Response::Elliptic;
    shallow.order = 7;
    shallow.rippleDb = 0.01;
    shallow.stopDb = 20;
    EXPECT_EQ(std::get<Refusal>(design(shallow)).token, "not-realisable");
    // Chosen, the first arm is kept even where the other would serve.
    Request above;
    above.order = 4;
    above.loadOhm = 96.6;
    EXPECT_EQ(std::get<Refusal>(design(above)).token, "even-order-side");
    above.firstChosen = false;
    EXPECT_TRUE(std::get<Design>(design(above)).facts.prototype.arms.front().series);
}

TEST(LadderPromise, namesAndPlacesEveryPart)
{
    Request s;
    s.kind = Kind::BandPass;
    s.response = Response::Elliptic;
    s.order = 3;
    s.seriesFirst = false;
    const Design d = std::get<Design>(design(s));
    // Shunt parallel resonator, series arm of two resonators in parallel, shunt parallel resonator.
    std::vector<std::string> words;
    for (const model::Part& p : d.circuit.parts)
        words.push_back(p.id + " " + p.words + " " + p.a + "-" + p.b);
    const std::vector<std::string> expected = {
        "L1 並列アーム1 コイル in-0",          "C1 並列アーム1 コンデンサ in-0",
        "L2 直列アーム1 コイル1 in-m1",        "C2 直列アーム1 コンデンサ1 m1-out",
        "L3 直列アーム1 コイル2 in-out",       "C3 直列アーム1 コンデンサ2 in-out",
        "L4 並列アーム2 コイル out-0",         "C4 並列アーム2 コンデンサ out-0",
    };
    EXPECT_EQ(words, expected);
    EXPECT_EQ(d.circuit.parts[2].position, (model::Position{model::Role::SeriesArm, 1}));
    EXPECT_EQ(d.circuit.parts[7].position, (model::Position{model::Role::ShuntArm, 2}));
}

// A first order is one arm: a shunt arm across both ends, the load across
// "in" (one capacitor for a low-pass, one coil for a high-pass, a tank for
// a band-pass, a series-tuned arm for a band-stop), or a series arm from
// "in" to "out"; with or without the first arm chosen, the shunt arm
// unless series is asked. A low-pass's capacitor is k (1 + r) / r and its
// coil k (1 + r) in the normalised prototype, r = Rl / Rs, k = 1 for
// -3.01 dB at the edge, eps for a Chebyshev's ripple there.
// A first-order request at 10 MHz (a band 9 to 11.1 MHz), from 50 ohm.
Request firstOrder(Kind kind, Response response, double rippleDb, double loadOhm)
{
    Request s;
    s.kind = kind;
    s.response = response;
    s.order = 1;
    s.rippleDb = rippleDb;
    s.fcMhz = 10;
    s.f1Mhz = 9;
    s.f2Mhz = 11.1;
    s.loadOhm = loadOhm;
    return s;
}

TEST(LadderPromise, aFirstOrderIsOneArmAcrossOrBetweenTheEnds)
{
    for (Kind kind : {Kind::LowPass, Kind::HighPass, Kind::BandPass, Kind::BandStop})
        for (Response response : {Response::Butterworth, Response::Chebyshev, Response::Bessel})
            for (double ratio : {0.25, 1.0, 4.0})
                for (int form = 0; form < 3; ++form) {
                    Request s = firstOrder(kind, response, 0.5, 50 * ratio);
                    s.seriesFirst = form == 2;
                    s.firstChosen = form != 0;
                    const std::string what = describe(s) + (s.firstChosen ? "" : " unchosen");
                    const Design d = std::get<Design>(design(s));
                    const model::Circuit& c = d.circuit;
                    const bool shunt = !s.seriesFirst;
                    EXPECT_EQ(c.loadAtInput, shunt) << what;
                    const bool band = kind == Kind::BandPass || kind == Kind::BandStop;
                    ASSERT_EQ(c.parts.size(), band ? 2u : 1u) << what;
                    for (const model::Part& p : c.parts) {
                        EXPECT_EQ(p.position, (model::Position{shunt ? model::Role::ShuntArm : model::Role::SeriesArm, 1}))
                            << what;
                        for (const std::string* node : {&p.a, &p.b})
                            EXPECT_TRUE(*node != "out" || !shunt) << what << " " << p.id;
                    }
                    const double k = response == Response::Chebyshev ? std::sqrt(std::pow(10, s.rippleDb / 10) - 1) : 1;
                    const double w = 2 * std::numbers::pi * s.fcMhz * 1e6;
                    if (kind == Kind::LowPass) {
                        const double expected = shunt ? k * (1 + ratio) / ratio / (50 * w) : k * (1 + ratio) * 50 / w;
                        EXPECT_NEAR(c.parts[0].value / expected, 1, 1e-12) << what;
                        EXPECT_EQ(c.parts[0].kind, shunt ? model::PartKind::Capacitor : model::PartKind::Coil) << what;
                    }
                    if (kind == Kind::HighPass) {
                        EXPECT_EQ(c.parts[0].kind, shunt ? model::PartKind::Coil : model::PartKind::Capacitor) << what;
                    }
                    Worst worst;
                    expectPromiseKept(s, worst);
                }
}

// ngspice, an independent simulator, sees the same response on the deck of
// every first-order form, read at the node the deck prints.
TEST(LadderPromise, ngspiceAgreesOnEveryFirstOrderForm)
{
    for (Kind kind : {Kind::LowPass, Kind::HighPass, Kind::BandPass, Kind::BandStop})
        for (Response response : {Response::Butterworth, Response::Chebyshev, Response::Bessel})
            for (double ratio : {0.3, 1.0, 3.0})
                for (bool seriesFirst : {false, true}) {
                    Request s = firstOrder(kind, response, 1, 50 * ratio);
                    s.seriesFirst = seriesFirst;
                    const Design d = std::get<Design>(design(s));
                    const FrequencyGrid grid{1, 30, 59};
                    const std::string deck = model::spiceDeck(d.circuit, grid);
                    const std::string load = d.circuit.loadNode();
                    EXPECT_NE(deck.find("\nRL " + load + " 0 "), std::string::npos) << describe(s);
                    EXPECT_NE(deck.find("\n.print ac vdb(" + load + ") vp(" + load + ")\n"), std::string::npos) << describe(s);
                    const auto spice = testing_support::runNgspice(deck);
                    ASSERT_EQ(spice.error, "") << describe(s);
                    const auto ours = model::respond(d.circuit, grid, {}, false);
                    const double scale = 2 * std::sqrt(d.circuit.sourceResistance / d.circuit.loadResistance);
                    for (int i = 0; i < grid.points; ++i) {
                        const std::complex<double> theirs = scale * spice.voltages.at(load)[i];
                        ASSERT_LE(std::abs(ours[i].s21 - theirs), 1e-9) << describe(s) << " at " << ours[i].mhz;
                        ASSERT_LE(std::abs(ours[i].s11 - (2.0 * spice.voltages.at("in")[i] - 1.0)), 1e-9) << describe(s);
                    }
                }
}

// ngspice, an independent simulator, sees the same response on a few
// circuits of each kind.
TEST(LadderPromise, ngspiceAgreesWithTheAnalysis)
{
    std::vector<Request> requests;
    for (Kind kind : {Kind::LowPass, Kind::HighPass, Kind::BandPass, Kind::BandStop}) {
        Request s;
        s.kind = kind;
        s.fcMhz = 10;
        s.f1Mhz = 9;
        s.f2Mhz = 11.1;
        s.response = kind == Kind::LowPass || kind == Kind::BandStop ? Response::Elliptic : Response::Chebyshev;
        s.order = s.response == Response::Elliptic ? 7 : 8;
        s.rippleDb = 0.2;
        s.stopDb = 50;
        s.seriesFirst = kind == Kind::HighPass;
        s.loadOhm = s.response == Response::Elliptic ? std::optional<double>(50) : std::nullopt;
        requests.push_back(s);
    }
    for (const Request& s : requests) {
        const Design d = std::get<Design>(design(s));
        const FrequencyGrid grid{1, 30, 291};
        const auto spice = testing_support::runNgspice(model::spiceDeck(d.circuit, grid));
        ASSERT_EQ(spice.error, "") << describe(s);
        const auto ours = model::respond(d.circuit, grid, {}, false);
        const auto& vout = spice.voltages.at("out");
        const double scale = 2 * std::sqrt(d.circuit.sourceResistance / d.circuit.loadResistance);
        for (int i = 0; i < grid.points; ++i) {
            const double theirs = decibels(scale * vout[i]);
            if (theirs > -80) {
                ASSERT_NEAR(decibels(ours[i].s21), theirs, 1e-6) << describe(s) << " at " << ours[i].mhz;
            } else {
                ASSERT_NEAR(std::abs(ours[i].s21), std::abs(scale * vout[i]), 1e-9) << describe(s);
            }
        }
    }
}

}  // namespace
}  // namespace lcf::ladder
