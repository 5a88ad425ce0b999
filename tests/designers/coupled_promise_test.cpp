// The coupled-resonator designer keeps its promise over a seeded table of
// requests: every workable one, refined, measured on the exact
// circuit by root finding. The worst figures are printed.

#include "designers/coupled/coupled.h"
#include "model/analysis.h"
#include "model/measure.h"
#include "model/spice.h"
#include "tests/network/ngspice.h"
#include "tests/support/test_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace lcf::coupled {
namespace {

struct Worst {
    double width = 0, centre = 0, peak = 0, ripple = 0;
};

std::string describe(int i, const Request& s)
{
    return "request " + std::to_string(i) + " order " + std::to_string(s.order) + " end " + std::to_string(int(s.end))
        + " response " + std::to_string(int(s.response)) + " f0 " + std::to_string(s.f0Mhz) + " bw "
        + std::to_string(s.bwMhz) + " R " + std::to_string(s.sourceOhm) + "/" + std::to_string(s.loadOhm) + " L "
        + std::to_string(s.coilUh) + " ripple " + std::to_string(s.rippleDb);
}

// A coil the filter can be made with: the asked one if it works, else the
// middle of the workable range within 0.1 - 10 uH; false when none is.
bool workableCoil(Request& s)
{
    const auto range = workableCoils(s);
    if (!range || range->toUh < 0.1 || range->fromUh > 10)
        return false;
    if (s.coilUh < range->fromUh || s.coilUh > range->toUh)
        s.coilUh = std::clamp(std::sqrt(range->fromUh * range->toUh), 0.1, 10.0);
    return true;
}

// The promise measured on the designed circuit: its band, centre, peak and
// ripple, and its parts positive and on the asked coil.
void expectPromiseKept(const Request& s, const Design& d, const std::string& what, Worst& w)
{
    const double level = s.response == Response::Chebyshev ? -s.rippleDb : -3.0103;
    const auto m = model::measureBand(d.circuit, level, s.f0Mhz - 3 * s.bwMhz, s.f0Mhz + 3 * s.bwMhz, 1201);
    ASSERT_TRUE(m) << what;
    const double width = std::abs(m->width() / s.bwMhz - 1);
    const double centre = std::abs(std::sqrt(m->lower * m->upper) - s.f0Mhz) / s.bwMhz;
    const double peak = std::abs(m->peakDb);
    const double ripple = s.response == Response::Chebyshev ? std::abs(m->rippleDb - s.rippleDb) : 0;
    const bool loose = s.response == Response::Bessel || s.response == Response::Gaussian;
    EXPECT_LE(width, loose ? 0.05 : 0.02) << what;
    EXPECT_LE(centre, 0.01) << what;
    EXPECT_LE(peak, 0.01) << what;
    EXPECT_LE(ripple, 0.05) << what;
    if (s.response == Response::Chebyshev) {
        EXPECT_NEAR(d.facts.rippleDb, m->rippleDb, 0.002) << what;
    }
    w.width = std::max(w.width, width);
    w.centre = std::max(w.centre, centre);
    w.peak = std::max(w.peak, peak);
    w.ripple = std::max(w.ripple, ripple);
    for (const model::Part& p : d.circuit.parts) {
        EXPECT_GT(p.value, 0) << what << " " << p.id;
        if (p.kind != model::PartKind::Capacitor) {
            EXPECT_EQ(p.value, s.coilUh * 1e-6) << what << " " << p.id;
        }
    }
}

void printWorst(const Worst (&worst)[4])
{
    const char* names[] = {"Butterworth", "Chebyshev", "Bessel", "Gaussian"};
    for (int k = 0; k < 4; ++k)
        std::printf("%-11s worst: width %.4f%% of BW, centre %.4f%% of BW, peak %.5f dB, ripple error %.5f dB\n",
                    names[k], 100 * worst[k].width, 100 * worst[k].centre, worst[k].peak, worst[k].ripple);
}

TEST(CoupledPromise, everyWorkableRequestKeepsItsBandCentrePeakAndRipple)
{
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> unit(0, 1);
    const Response responses[] = {Response::Butterworth, Response::Chebyshev, Response::Bessel, Response::Gaussian};
    const EndCoupling ends[] = {EndCoupling::SeriesCapacitor, EndCoupling::Divider, EndCoupling::Tap};
    Worst worst[4];
    int designed = 0, refused = 0, run = 0;
    const int step = testing_support::scaledStep(240, 30);
    for (int i = 0; i < 240; ++i) {
        Request s;
        s.response = responses[i % 4];
        s.end = ends[(i / 4) % 3];
        s.order = 2 + static_cast<int>(unit(rng) * (s.response == Response::Gaussian ? 5 : 7));
        s.f0Mhz = std::pow(10.0, unit(rng) * 2.5);  // 1 - 316 MHz
        s.bwMhz = s.f0Mhz * (0.01 + 0.09 * unit(rng));
        s.sourceOhm = 20 * std::pow(30.0, unit(rng));
        s.loadOhm = 20 * std::pow(30.0, unit(rng));
        s.rippleDb = 0.01 * std::pow(100.0, unit(rng));
        s.coilUh = 0.1 * std::pow(100.0, unit(rng));
        if (i % step != 0)
            continue;
        ++run;
        if (!workableCoil(s)) {
            ++refused;
            continue;
        }
        const Result r = design(s);
        ASSERT_TRUE(std::holds_alternative<Design>(r)) << i << ": " << std::get<Refusal>(r).reason;
        expectPromiseKept(s, std::get<Design>(r), describe(i, s), worst[int(s.response)]);
        ++designed;
    }
    printWorst(worst);
    std::printf("%d designed, %d without a coil in 0.1 - 10 uH\n", designed, refused);
    EXPECT_GE(designed * 240, 200 * run);  // 200 of the 240
}

// Between equal ends a Butterworth or Chebyshev filter is its own mirror
// image, the one end's parts equal to the other's, over bands up to 10 %
// wide, and keeps its promise; a Butterworth one is matched at f0 (its
// response peaks there), a Chebyshev one is exactly equiripple.
TEST(CoupledPromise, equalEndsGiveItsOwnMirrorImageMatchedAtTheCentre)
{
    std::mt19937 rng(20250301);
    std::uniform_real_distribution<double> unit(0, 1);
    const EndCoupling ends[] = {EndCoupling::SeriesCapacitor, EndCoupling::Divider, EndCoupling::Tap};
    Worst worst[4];
    double worstMatchDb = -1e9;
    int designed = 0;
    for (int i = 0; i < 84; ++i) {
        Request s;
        s.response = i % 2 ? Response::Chebyshev : Response::Butterworth;
        s.end = ends[(i / 2) % 3];
        s.order = 2 + (i / 6) % 7;
        s.f0Mhz = std::pow(10.0, unit(rng) * 2.5);
        s.bwMhz = s.f0Mhz * (0.01 + 0.09 * unit(rng));
        s.sourceOhm = s.loadOhm = 20 * std::pow(30.0, unit(rng));
        s.rippleDb = 0.01 * std::pow(100.0, unit(rng));
        s.coilUh = 0.1 * std::pow(100.0, unit(rng));
        if (!workableCoil(s))
            continue;
        const std::string what = describe(i, s);
        const Result r = design(s);
        ASSERT_TRUE(std::holds_alternative<Design>(r)) << what << ": " << std::get<Refusal>(r).reason;
        const Design& d = std::get<Design>(r);
        ++designed;
        // Each part against the one that stands where it stands seen from the other end.
        auto mirrorName = [&](const std::string& id) -> std::string {
            const int n = s.order;
            if (id == "CIN" || id == "COUT")
                return id == "CIN" ? "COUT" : "CIN";
            const std::string head = id.substr(0, id.find_first_of("0123456789"));
            const std::string digits = id.substr(head.size());
            if (digits.size() == 2)  // a coupling Ck(k+1)
                return head + std::to_string(n - (digits[1] - '0') + 1) + std::to_string(n - (digits[0] - '0') + 1);
            return head + std::to_string(n + 1 - std::stoi(digits));
        };
        bool mirror = true;
        for (const model::Part& p : d.circuit.parts) {
            const model::Part* m = d.circuit.find(mirrorName(p.id));
            ASSERT_NE(m, nullptr) << what << " " << p.id;
            mirror = mirror && m->kind == p.kind && std::abs(m->value - p.value) <= 1e-9 * p.value
                && std::abs(m->tap - p.tap) <= 1e-9 * p.tap;
        }
        EXPECT_TRUE(mirror) << what;
        expectPromiseKept(s, d, what, worst[int(s.response)]);
        if (s.response == Response::Chebyshev) {
            EXPECT_EQ(d.facts.rippleDb, s.rippleDb) << what;
        }
        if (s.response == Response::Butterworth) {
            const double matchDb = decibels(model::Analysis(d.circuit).at(s.f0Mhz, false).s11);
            EXPECT_LE(matchDb, -30) << what;
            worstMatchDb = std::max(worstMatchDb, matchDb);
        }
    }
    printWorst(worst);
    std::printf("%d designed between equal ends; Butterworth's worst match at f0 %.1f dB\n", designed, worstMatchDb);
    EXPECT_GE(designed, 70);
}

// Wide, low-ripple Chebyshev filters between equal ends, each end coupling
// (the hardest requests of the table above), simulated in ngspice: over
// the asked band S21 stays between 0 dB and the ripple level and meets the
// level at both edges.
TEST(CoupledPromise, ngspiceSeesWideEqualEndedChebyshevFiltersEquiripple)
{
    struct Case {
        int order;
        EndCoupling end;
        double f0Mhz, bwMhz, ohm, coilUh, rippleDb;
    };
    const Case cases[] = {
        {3, EndCoupling::SeriesCapacitor, 10.522875, 0.804853, 119.195684, 1.247771, 0.01355},
        {7, EndCoupling::SeriesCapacitor, 58.7479, 4.71305, 35.1206, 0.1, 0.0109609},
        {8, EndCoupling::Divider, 4.528009, 0.399985, 262.79042, 9.032295, 0.014545},
        {7, EndCoupling::Tap, 172.792845, 11.435066, 227.093343, 0.619231, 0.064015},
    };
    for (const Case& k : cases) {
        Request s;
        s.response = Response::Chebyshev;
        s.order = k.order;
        s.end = k.end;
        s.f0Mhz = k.f0Mhz;
        s.bwMhz = k.bwMhz;
        s.sourceOhm = s.loadOhm = k.ohm;
        s.coilUh = k.coilUh;
        s.rippleDb = k.rippleDb;
        const std::string what = describe(k.order, s);
        const Result r = design(s);
        ASSERT_TRUE(std::holds_alternative<Design>(r)) << what;
        const Design& d = std::get<Design>(r);
        const double h = s.bwMhz / s.f0Mhz / 2;
        const FrequencyGrid band{s.f0Mhz * (std::sqrt(h * h + 1) - h), s.f0Mhz * (std::sqrt(h * h + 1) + h), 801};
        const auto spice = testing_support::runNgspice(model::spiceDeck(d.circuit, band));
        ASSERT_EQ(spice.error, "") << what;
        const auto& vout = spice.voltages.at("out");
        std::vector<double> db;
        for (const auto& v : vout)
            db.push_back(decibels(2.0 * v));
        EXPECT_NEAR(db.front(), -s.rippleDb, 1e-6) << what;
        EXPECT_NEAR(db.back(), -s.rippleDb, 1e-6) << what;
        EXPECT_LE(*std::max_element(db.begin(), db.end()), 1e-9) << what;
        EXPECT_GE(*std::min_element(db.begin(), db.end()), -s.rippleDb - 1e-6) << what;
    }
}

}  // namespace
}  // namespace lcf::coupled
