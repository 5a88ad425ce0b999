// The ladder's low-pass prototypes against published tables and closed
// forms, and the elliptic response against its degree equation.

#include "designers/ladder/prototype.h"

#include <boost/math/special_functions/ellint_1.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace lcf::ladder {
namespace {

struct Published {
    Response response;
    int order;
    double rippleDb;
    std::vector<double> g;  // g1 .. g(N+1)
};

// Matthaei, Young and Jones, "Microwave Filters, Impedance-Matching
// Networks, and Coupling Structures", tables 4.05-1(a) (Butterworth) and
// 4.05-2 (Chebyshev 0.1 and 0.5 dB), to the four decimals printed (some rows cut rather than rounded); the
// Bessel rows are its table 4.07-1 (maximally flat delay) scaled to the
// 3 dB edge (by 1.7557 and 2.4274) and read from the load's end, as the
// 3 dB-normalised tables print them.
const Published kPublished[] = {
    {Response::Butterworth, 3, 0, {1.0000, 2.0000, 1.0000, 1.0000}},
    {Response::Butterworth, 5, 0, {0.6180, 1.6180, 2.0000, 1.6180, 0.6180, 1.0000}},
    {Response::Butterworth, 6, 0, {0.5176, 1.4142, 1.9319, 1.9319, 1.4142, 0.5176, 1.0000}},
    {Response::Chebyshev, 2, 0.1, {0.8430, 0.6220, 1.3554}},
    {Response::Chebyshev, 3, 0.1, {1.0316, 1.1474, 1.0316, 1.0000}},
    {Response::Chebyshev, 4, 0.1, {1.1088, 1.3061, 1.7703, 0.8180, 1.3554}},
    {Response::Chebyshev, 5, 0.1, {1.1468, 1.3712, 1.9750, 1.3712, 1.1468, 1.0000}},
    {Response::Chebyshev, 2, 0.5, {1.4029, 0.7071, 1.9841}},
    {Response::Chebyshev, 3, 0.5, {1.5963, 1.0967, 1.5963, 1.0000}},
    {Response::Chebyshev, 4, 0.5, {1.6703, 1.1926, 2.3661, 0.8419, 1.9841}},
    {Response::Chebyshev, 5, 0.5, {1.7058, 1.2296, 2.5408, 1.2296, 1.7058, 1.0000}},
    {Response::Bessel, 3, 0, {2.2034, 0.9705, 0.3374, 1.0000}},
    {Response::Bessel, 5, 0, {2.2582, 1.1110, 0.8040, 0.5072, 0.1743, 1.0000}},
};

TEST(LadderPrototype, matchesThePublishedGValuesInBothForms)
{
    for (const Published& row : kPublished) {
        for (bool seriesFirst : {false, true}) {
            PrototypeRequest s{row.response, row.order, row.rippleDb, 0, seriesFirst, 0};
            s.loadRatio = row.response == Response::Chebyshev && row.order % 2 == 0 ? 0 : 1;
            const Prototype p = prototype(s);
            ASSERT_EQ(p.g.size(), row.g.size() + 1);
            // The Bessel ladder is not symmetric: the tables print it from either end.
            std::vector<double> ours(p.g.begin() + 1, p.g.end() - 1);
            std::vector<double> table(row.g.begin(), row.g.end() - 1);
            if (row.response == Response::Bessel && std::abs(ours.front() - table.front()) > 1e-3)
                std::reverse(table.begin(), table.end());
            for (std::size_t i = 0; i < table.size(); ++i)
                EXPECT_NEAR(ours[i], table[i], 1e-4) << int(row.response) << " order " << row.order << " g" << i + 1;
            EXPECT_NEAR(p.g.back(), row.g.back(), 1e-4) << int(row.response) << " order " << row.order;
        }
    }
}

// Takahasi's closed forms for Butterworth and Chebyshev between any
// terminations (odd orders; the shunt-first ladder, Rl / Rs = r), as a
// check of the synthesis at order 15 where rounding is worst.
std::vector<double> closedForm(Response response, int n, double rippleDb, double r)
{
    const double pi = std::numbers::pi;
    const double t = (1 - r) / (1 + r);  // the reflection at DC, signed so that r < 1 gives t > 0
    double a, b;  // the sinh of the poles' and of the zeros' spread
    if (response == Response::Butterworth) {
        a = 1;
        b = std::pow(t * t, 1.0 / (2 * n));
    } else {
        const double eps = std::sqrt(std::pow(10.0, rippleDb / 10) - 1);
        a = std::sinh(std::asinh(1 / eps) / n);
        b = std::sinh(std::asinh(std::abs(t) / eps) / n);
    }
    std::vector<double> g;
    auto s = [&](int k) { return std::sin(k * pi / (2 * n)); };
    g.push_back(2 * s(1) / (a - b));
    for (int k = 1; k < n; ++k) {
        const double c = std::sin(k * pi / n);
        const double den = response == Response::Butterworth
            ? a * a + b * b - 2 * a * b * std::cos(k * pi / n)
            : a * a + b * b + c * c - 2 * a * b * std::cos(k * pi / n);
        g.push_back(4 * s(2 * k - 1) * s(2 * k + 1) / (den * g.back()));
    }
    return g;
}

TEST(LadderPrototype, order15AllPoleLaddersMatchTheClosedFormsBetweenUnequalEnds)
{
    for (Response response : {Response::Butterworth, Response::Chebyshev}) {
        for (double r : {0.25, 0.8}) {
            const PrototypeRequest s{response, 15, 0.5, 0, false, r};
            const Prototype p = prototype(s);
            const std::vector<double> g = closedForm(response, 15, 0.5, r);
            for (int k = 1; k <= 15; ++k)
                EXPECT_NEAR(p.g[k] / g[k - 1], 1, 1e-9) << int(response) << " r " << r << " g" << k;
            EXPECT_NEAR(p.loadRatio, r, 1e-9);
        }
    }
}

TEST(LadderPrototype, ellipticStopEdgeSolvesTheDegreeEquation)
{
    using boost::math::ellint_1;
    for (int n : {3, 5, 7, 9, 11}) {
        for (double ripple : {0.01, 0.1, 1.0}) {
            for (double stop : {20.0, 60.0, 100.0}) {
                const double k = ellipticSelectivity(n, ripple, stop);
                const double k1 = std::sqrt((std::pow(10, ripple / 10) - 1) / (std::pow(10, stop / 10) - 1));
                const long double kl = k, k1l = k1;
                const long double lhs = n * ellint_1(std::sqrt((1 - kl) * (1 + kl))) / ellint_1(kl);
                const long double rhs = ellint_1(std::sqrt((1 - k1l) * (1 + k1l))) / ellint_1(k1l);
                EXPECT_NEAR(double(lhs / rhs), 1, 1e-7) << n << " " << ripple << " " << stop;
                // The rational function: ripple 1 in the pass band, at least 1 / k1 beyond 1 / k.
                EXPECT_NEAR(ellipticRational(n, k, 1), 1, 1e-12);
                double inside = 0, beyond = 1e300;
                for (int i = 0; i <= 400; ++i) {
                    inside = std::max(inside, std::abs(ellipticRational(n, k, i / 400.0)));
                    beyond = std::min(beyond, std::abs(ellipticRational(n, k, 1 / k * std::pow(20.0, i / 400.0))));
                }
                EXPECT_LE(inside, 1 + 1e-12);
                EXPECT_GE(beyond * k1, 1 - 1e-7);
            }
        }
    }
}

TEST(LadderPrototype, refusesWhatNoLadderMeets)
{
    struct Case {
        PrototypeRequest request;
        const char* token;
    };
    const Case cases[] = {
        {{Response::Butterworth, 16, 0, 0, false, 1}, "bad-order"},
        {{Response::Elliptic, 4, 0.1, 40, false, 1}, "bad-order"},
        {{Response::Elliptic, 13, 0.1, 40, false, 1}, "bad-order"},
        {{Response::Chebyshev, 5, 4, 0, false, 1}, "bad-ripple"},
        {{Response::Elliptic, 5, 1, 1.5, false, 1}, "bad-attenuation"},
        {{Response::Elliptic, 5, 0.1, 40, false, 2}, "unequal-ends"},
        {{Response::Butterworth, 4, 0, 0, false, 2}, "even-order-side"},
        {{Response::Bessel, 4, 0, 0, true, 0.5}, "even-order-side"},
        {{Response::Chebyshev, 4, 0.5, 0, false, 1}, "chebyshev-load"},
        {{Response::Butterworth, 5, 0, 0, false, -1}, "bad-load"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkPrototype(c.request).token, c.token) << int(c.request.response) << " " << c.request.order;
    EXPECT_NEAR(checkPrototype({Response::Chebyshev, 4, 0.5, 0, false, 1}).neededLoadRatio, 1 / 1.9841, 1e-4);
}

}  // namespace
}  // namespace lcf::ladder
