// The coupled-resonator designer keeps its promise over a seeded table of
// requests: every workable one, refined, measured on the exact
// circuit by root finding. The worst figures are printed.

#include "designers/coupled/coupled.h"
#include "model/measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace lcf::coupled {
namespace {

struct Worst {
    double width = 0, centre = 0, peak = 0, ripple = 0;
};

TEST(CoupledPromise, everyWorkableRequestKeepsItsBandCentrePeakAndRipple)
{
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> unit(0, 1);
    const Response responses[] = {Response::Butterworth, Response::Chebyshev, Response::Bessel, Response::Gaussian};
    const EndCoupling ends[] = {EndCoupling::SeriesCapacitor, EndCoupling::Divider, EndCoupling::Tap};
    Worst worst[4];
    int designed = 0, refused = 0;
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
        // A coil the filter can be made with: the asked one if it works,
        // else the middle of the workable range within 0.1 - 10 uH.
        const auto range = workableCoils(s);
        if (!range || range->toUh < 0.1 || range->fromUh > 10) {
            ++refused;
            continue;
        }
        if (s.coilUh < range->fromUh || s.coilUh > range->toUh)
            s.coilUh = std::clamp(std::sqrt(range->fromUh * range->toUh), 0.1, 10.0);
        const Result r = design(s);
        ASSERT_TRUE(std::holds_alternative<Design>(r)) << i << ": " << std::get<Refusal>(r).reason;
        const Design& d = std::get<Design>(r);
        const double level = s.response == Response::Chebyshev ? -s.rippleDb : -3.0103;
        const auto m = model::measureBand(d.circuit, level, s.f0Mhz - 3 * s.bwMhz, s.f0Mhz + 3 * s.bwMhz, 1201);
        ASSERT_TRUE(m) << i;
        const double width = std::abs(m->width() / s.bwMhz - 1);
        const double centre = std::abs(std::sqrt(m->lower * m->upper) - s.f0Mhz) / s.bwMhz;
        const double peak = std::abs(m->peakDb);
        const double ripple = s.response == Response::Chebyshev ? std::abs(m->rippleDb - s.rippleDb) : 0;
        const bool loose = s.response == Response::Bessel || s.response == Response::Gaussian;
        const std::string what = "request " + std::to_string(i) + " order " + std::to_string(s.order) + " end "
            + std::to_string(int(s.end)) + " response " + std::to_string(int(s.response)) + " f0 "
            + std::to_string(s.f0Mhz) + " bw " + std::to_string(s.bwMhz) + " R " + std::to_string(s.sourceOhm) + "/"
            + std::to_string(s.loadOhm) + " L " + std::to_string(s.coilUh) + " ripple " + std::to_string(s.rippleDb);
        EXPECT_LE(width, loose ? 0.05 : 0.02) << what;
        EXPECT_LE(centre, 0.01) << what;
        EXPECT_LE(peak, 0.01) << what;
        // Series-capacitor ends lean with frequency, and with a low ripple
        // over a wide band at orders 6 - 7 the ripple's equations have no
        // solution of the asked coil: those keep the fitted shape, within
        // 0.1 dB, and say the ripple they have.
        EXPECT_LE(ripple, s.end == EndCoupling::SeriesCapacitor ? 0.1 : 0.05) << what;
        if (s.response == Response::Chebyshev) {
            EXPECT_NEAR(d.facts.rippleDb, m->rippleDb, 0.002) << what;
        }
        Worst& w = worst[int(s.response)];
        w.width = std::max(w.width, width);
        w.centre = std::max(w.centre, centre);
        w.peak = std::max(w.peak, peak);
        w.ripple = std::max(w.ripple, ripple);
        ++designed;
        for (const model::Part& p : d.circuit.parts) {
            EXPECT_GT(p.value, 0) << what << " " << p.id;
            if (p.kind != model::PartKind::Capacitor) {
                EXPECT_EQ(p.value, s.coilUh * 1e-6) << what << " " << p.id;
            }
        }
    }
    const char* names[] = {"Butterworth", "Chebyshev", "Bessel", "Gaussian"};
    for (int k = 0; k < 4; ++k)
        std::printf("%-11s worst: width %.4f%% of BW, centre %.4f%% of BW, peak %.5f dB, ripple error %.5f dB\n",
                    names[k], 100 * worst[k].width, 100 * worst[k].centre, worst[k].peak, worst[k].ripple);
    std::printf("%d designed, %d without a coil in 0.1 - 10 uH\n", designed, refused);
    EXPECT_GE(designed, 200);
}

}  // namespace
}  // namespace lcf::coupled
