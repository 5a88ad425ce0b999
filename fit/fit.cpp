#include "fit/fit.h"

#include "model/analysis.h"
#include "model/from_network.h"
#include "network/netlist.h"
#include "touchstone/s_parameters.h"

#include <Eigen/SVD>
#include <unsupported/Eigen/LevenbergMarquardt>

#include <cmath>
#include <complex>
#include <optional>
#include <stdexcept>

namespace lcf::fit {
namespace {

using Complex = std::complex<double>;

struct Unknown {
    std::size_t part;
    Share share;
};

std::vector<Unknown> unknownsOf(const model::Circuit& c)
{
    std::vector<Unknown> out;
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
        if (c.parts[i].kind == model::PartKind::TappedCoil) {
            out.push_back({i, Share::Upper});
            out.push_back({i, Share::Lower});
        } else {
            out.push_back({i, Share::Whole});
        }
    }
    return out;
}

double valueOf(const model::Part& p, Share share)
{
    switch (share) {
    case Share::Upper:
        return p.value * (1 - p.tap);
    case Share::Lower:
        return p.value * p.tap;
    case Share::Whole:
        break;
    }
    return p.value;
}

// The misfit of the circuit to the measurement: at every frequency the real
// and imaginary parts of S21 and S11 less the measured ones (S11 alone for a
// one-port). The unknowns are the logarithms of the values over their
// designed ones, so the fit starts at zero.
struct Misfit : Eigen::DenseFunctor<double> {
    model::Circuit* circuit;
    const std::vector<Unknown>* unknowns;
    std::vector<double> designed;  // each unknown's value, H or F
    const touchstone::SParameters* measured;
    int perPoint;
    // The pull of the designed values: the last rows of the misfit are
    // this weight times each unknown, none when it is 0.
    double prior = 0;
    // The smoothing over frequency of every measured parameter's misfit,
    // empty for none.
    Eigen::MatrixXd smoothing;
    // Asked at every evaluation whether to go on, with how far the fit has come.
    const Progress* progress = nullptr;
    double done = 0;
    mutable bool stopped = false;

    // Rows of the same parameter, point after point, smoothed alike.
    template <typename Rows>
    void smooth(Rows&& rows) const
    {
        if (smoothing.size() == 0)
            return;
        const Eigen::Index points = smoothing.rows();
        for (int c = 0; c < perPoint; ++c) {
            auto block = rows.middleRows(0, points * perPoint);
            Eigen::Map<Eigen::MatrixXd, 0, Eigen::Stride<Eigen::Dynamic, Eigen::Dynamic>> part(
                block.data() + c, points, block.cols(),
                Eigen::Stride<Eigen::Dynamic, Eigen::Dynamic>(block.outerStride(), perPoint));
            const Eigen::MatrixXd smoothed = smoothing * part;
            part = smoothed;
        }
    }

    [[nodiscard]] Eigen::Index measuredRows() const { return values() - inputs(); }

    Misfit(model::Circuit& c, const std::vector<Unknown>& u, const touchstone::SParameters& m)
        : DenseFunctor(static_cast<int>(u.size()),
                       static_cast<int>(m.points.size()) * (m.ports == 2 ? 6 : 2) + static_cast<int>(u.size())),
          circuit(&c), unknowns(&u), measured(&m), perPoint(m.ports == 2 ? 6 : 2)
    {
        for (const Unknown& k : u)
            designed.push_back(valueOf(c.parts[k.part], k.share));
    }

    [[nodiscard]] double value(const Eigen::VectorXd& x, std::size_t k) const
    {
        return designed[k] * std::exp(x(static_cast<Eigen::Index>(k)));
    }

    void decode(const Eigen::VectorXd& x) const
    {
        for (std::size_t k = 0; k < unknowns->size(); ++k) {
            const Unknown& u = (*unknowns)[k];
            model::Part& p = circuit->parts[u.part];
            if (u.share == Share::Whole) {
                p.value = value(x, k);
            } else if (u.share == Share::Upper) {
                // The lower share follows at k + 1.
                const double upper = value(x, k), lower = value(x, k + 1);
                p.value = upper + lower;
                p.tap = lower / (upper + lower);
            }
        }
    }

    // Rows of one point: S11, then S21 and S22 when both ports were
    // measured (S12 is S21 in a circuit of coils and capacitors).
    int operator()(const Eigen::VectorXd& x, Eigen::VectorXd& r) const
    {
        if (progress && *progress && !(*progress)(done)) {
            stopped = true;
            return -1;  // the minimiser stops at once
        }
        decode(x);
        model::Analysis forward(*circuit);
        std::optional<model::Analysis> backward;
        if (perPoint == 6)
            backward.emplace(touchstone::reversed(*circuit));
        Eigen::Index row = 0;
        auto put = [&](Complex d) {
            r(row++) = d.real();
            r(row++) = d.imag();
        };
        for (const touchstone::SPoint& m : measured->points) {
            const ResponsePoint s = forward.at(m.hz * 1e-6, false);
            put(s.s11 - m.s11);
            if (backward) {
                put(s.s21 - m.s21);
                put(backward->at(m.hz * 1e-6, false).s11 - m.s22);
            }
        }
        smooth(r.head(measuredRows()));
        r.tail(inputs()) = prior * x;
        return 0;
    }

    // The derivative of a response against unknown k, d/d(log v) = v d/dv.
    // A tapped coil's shares U and W make Lc = U + W and p = W / Lc: dLc =
    // 1 for either, dp/dU = -W / Lc^2, dp/dW = U / Lc^2.
    [[nodiscard]] Complex chain(std::size_t k, const std::vector<Complex>& d, const std::vector<Complex>& dWhole) const
    {
        const Unknown& u = (*unknowns)[k];
        const model::Part& p = circuit->parts[u.part];
        const double v = valueOf(p, u.share);
        if (u.share == Share::Whole)
            return v * d[u.part];
        const double dp = u.share == Share::Upper ? -p.tap / p.value : (1 - p.tap) / p.value;
        return v * (dWhole[u.part] + d[u.part] * dp);
    }

    int df(const Eigen::VectorXd& x, Eigen::MatrixXd& jac) const
    {
        decode(x);
        model::Analysis forward(*circuit);
        std::optional<model::Analysis> backward;
        if (perPoint == 6)
            backward.emplace(touchstone::reversed(*circuit));
        Eigen::Index row = 0;
        auto put = [&](Eigen::Index at, std::size_t k, Complex d) {
            jac(at, static_cast<Eigen::Index>(k)) = d.real();
            jac(at + 1, static_cast<Eigen::Index>(k)) = d.imag();
        };
        for (const touchstone::SPoint& m : measured->points) {
            const model::Analysis::Sensitivity& s = forward.sensitivity(m.hz * 1e-6);
            for (std::size_t k = 0; k < unknowns->size(); ++k) {
                put(row, k, chain(k, s.ds11, s.wholeCoil11));
                if (backward)
                    put(row + 2, k, chain(k, s.ds21, s.wholeCoil21));
            }
            if (backward) {
                const model::Analysis::Sensitivity& b = backward->sensitivity(m.hz * 1e-6);
                for (std::size_t k = 0; k < unknowns->size(); ++k)
                    put(row + 4, k, chain(k, b.ds11, b.wholeCoil11));
            }
            row += perPoint;
        }
        smooth(jac.topRows(measuredRows()));
        jac.bottomRows(inputs()).setZero();
        jac.bottomRows(inputs()).diagonal().setConstant(prior);
        return 0;
    }
};

// The pull towards the designed values in the first fit of each stage,
// against misfits of S-parameters (full scale 1).
constexpr double kPull = 3;

// The coarse-to-fine stages: the half-widths of the smoothing, as
// fractions of the measured span, and last none.
constexpr double kSmoothing[] = {1.0 / 3, 1.0 / 6, 1.0 / 12, 1.0 / 24, 1.0 / 48, 0};

// A Lorentzian of half-width sigma (Hz) over the measured frequencies, each
// row weighted by the spacing of the points and summing to one. Of a
// response analytic in the right half-plane, as every circuit's is, the
// Lorentzian's average over all frequencies is the response at s = sigma +
// j omega: the circuit as if every part had a loss that broadens its
// resonances. Applied alike to the model and the measurement over the
// measured span, it is a linear map, exact whatever the span's ends cut.
Eigen::MatrixXd lorentzian(const touchstone::SParameters& m, double sigma)
{
    const auto n = static_cast<Eigen::Index>(m.points.size());
    Eigen::MatrixXd k(n, n);
    auto hz = [&](Eigen::Index i) { return m.points[static_cast<std::size_t>(i)].hz; };
    for (Eigen::Index i = 0; i < n; ++i) {
        for (Eigen::Index j = 0; j < n; ++j) {
            const double spacing = (hz(std::min(j + 1, n - 1)) - hz(std::max<Eigen::Index>(j - 1, 0))) / 2;
            const double d = hz(i) - hz(j);
            k(i, j) = spacing * sigma / (sigma * sigma + d * d);
        }
        k.row(i) /= k.row(i).sum();
    }
    return k;
}

// Directions of the unknowns along which the misfit does not change, to
// the precision of the arithmetic: the singular vectors of the Jacobian
// whose singular values are this small against the largest. An unknown
// that moves along one cannot be told from the others that do.
constexpr double kFlat = 1e-8;
// The share of a flat direction an unknown must hold to be named in it.
constexpr double kInFlat = 0.05;

void judge(const Eigen::MatrixXd& jac, double rms, std::vector<Estimate>& estimates)
{
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(jac, Eigen::ComputeThinV);
    const Eigen::VectorXd& sigma = svd.singularValues();
    const Eigen::MatrixXd& v = svd.matrixV();
    const double largest = sigma.size() ? sigma(0) : 0;
    const auto n = static_cast<Eigen::Index>(estimates.size());
    // Covariance of the logarithms, rms^2 (J^T J)^-1, over the directions
    // the measurement fixes.
    Eigen::VectorXd variance = Eigen::VectorXd::Zero(n);
    for (Eigen::Index d = 0; d < sigma.size(); ++d) {
        if (sigma(d) > kFlat * largest) {
            variance += (v.col(d).array().square() / (sigma(d) * sigma(d))).matrix();
            continue;
        }
        std::vector<std::size_t> moving;
        for (Eigen::Index i = 0; i < n; ++i)
            if (std::abs(v(i, d)) > kInFlat)
                moving.push_back(static_cast<std::size_t>(i));
        for (const std::size_t i : moving)
            for (const std::size_t j : moving)
                if (i != j)
                    estimates[i].confusedWith.push_back(j);
        if (moving.size() == 1)  // a part with no effect at all
            estimates[moving.front()].confusedWith.push_back(moving.front());
    }
    for (Eigen::Index i = 0; i < n; ++i)
        estimates[static_cast<std::size_t>(i)].uncertainty = rms * std::sqrt(variance(i));
}

}  // namespace

Fit fitValues(const model::Circuit& design, const touchstone::SParameters& measured, const Progress& progress)
{
    Fit out;
    out.circuit = design;
    out.circuit.sourceResistance = measured.reference[0];
    out.circuit.loadResistance = measured.ports == 2 ? measured.reference[1] : measured.reference[0];
    const std::vector<Unknown> unknowns = unknownsOf(design);
    for (const touchstone::SPoint& p : measured.points)
        if (!(p.hz > 0))
            throw std::invalid_argument("a measured frequency at or below zero");
    Misfit misfit(out.circuit, unknowns, measured);
    misfit.progress = &progress;
    if (unknowns.empty() || misfit.values() < misfit.inputs())
        throw std::invalid_argument("fewer measured numbers than values to fit");

    Eigen::VectorXd x = Eigen::VectorXd::Zero(misfit.inputs());
    auto run = [&](Eigen::VectorXd& at) {
        Eigen::LevenbergMarquardt<Misfit> lm(misfit);
        lm.setXtol(1e-12);
        lm.setFtol(1e-14);
        lm.setMaxfev(400);
        lm.minimize(at);
        if (misfit.stopped)
            throw Cancelled{};
        out.iterations += static_cast<int>(lm.iterations());
        return lm.fnorm();
    };
    // Coarse to fine: the misfit smoothed over frequency first, so that a
    // resonator tuned well away from its design, whose sharp response the
    // measured one does not yet overlap, still pulls the fit its way; then
    // less smoothed, and last as measured. Each stage starts where the last
    // ended, with a pull towards the designed values that keeps a far step
    // from running off to a part that no longer matters, then freely.
    const double span = measured.points.back().hz - measured.points.front().hz;
    Eigen::VectorXd r(misfit.values());
    constexpr double kRuns = 2 * std::size(kSmoothing);
    for (const double width : kSmoothing) {
        misfit.smoothing = width > 0 && span > 0 ? lorentzian(measured, width * span) : Eigen::MatrixXd();
        misfit.prior = kPull;
        run(x);
        misfit.done += 1 / kRuns;
        misfit.prior = 0;
        run(x);
        misfit.done += 1 / kRuns;
    }
    misfit.progress = nullptr;
    misfit.decode(x);
    misfit(x, r);
    const double misfitSquared = r.head(misfit.measuredRows()).squaredNorm();
    out.rmsResidual = std::sqrt(misfitSquared / static_cast<double>(misfit.measuredRows()));
    Eigen::MatrixXd jac(misfit.values(), misfit.inputs());
    misfit.df(x, jac);
    jac.conservativeResize(misfit.measuredRows(), Eigen::NoChange);
    for (std::size_t k = 0; k < unknowns.size(); ++k)
        out.estimates.push_back({unknowns[k].part, unknowns[k].share, misfit.designed[k], misfit.value(x, k), 0, {}});
    const double dof = std::max(1.0, static_cast<double>(misfit.measuredRows() - x.size()));
    judge(jac, std::sqrt(misfitSquared / dof), out.estimates);
    return out;
}

BoxFit fitBoxes(const Network& design, const touchstone::SParameters& measured, const Progress& progress)
{
    const model::Circuit circuit = model::fromNetwork(design);
    const std::vector<Element> elements = netlist(design);
    auto boxOf = [&](const std::string& name) -> std::string {
        for (const Element& e : elements)
            if (e.name == name)
                return std::string(e.box);
        throw std::logic_error("a part the netlist lacks");
    };
    // A tapped coil's part is named after its upper winding; the lower
    // winding is the other coil of its coupling.
    auto lowerOf = [&](const std::string& upper) -> std::string {
        for (const Element& e : elements)
            if (e.kind == 'K' && e.a == upper)
                return e.b;
        throw std::logic_error("a tapped coil without its coupling");
    };
    Fit fit = fitValues(circuit, measured, progress);
    std::vector<BoxEstimate> out;
    for (const Estimate& e : fit.estimates) {
        const model::Part& p = circuit.parts[e.part];
        const double scale = p.kind == model::PartKind::Capacitor ? 1e12 : 1e6;
        const std::string part = e.share == Share::Lower ? lowerOf(p.id) : p.id;
        out.push_back({boxOf(part), part, p.unit, e.designed * scale, e.estimated * scale, e.uncertainty, {}});
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        for (const std::size_t j : fit.estimates[i].confusedWith)
            out[i].confusedWith.push_back(out[j].box);
    return {out, fit.rmsResidual, std::move(fit.circuit)};
}

BoxFit fitParts(const model::Circuit& design, const touchstone::SParameters& measured, const Progress& progress)
{
    Fit fit = fitValues(design, measured, progress);
    std::vector<BoxEstimate> out;
    for (const Estimate& e : fit.estimates) {
        const model::Part& p = design.parts[e.part];
        const double scale = p.kind == model::PartKind::Capacitor ? 1e12 : 1e6;
        const std::string id = p.id + (e.share == Share::Upper ? ".upper" : e.share == Share::Lower ? ".lower" : "");
        out.push_back({id, id, p.unit, e.designed * scale, e.estimated * scale, e.uncertainty, {}});
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        for (const std::size_t j : fit.estimates[i].confusedWith)
            out[i].confusedWith.push_back(out[j].box);
    return {out, fit.rmsResidual, std::move(fit.circuit)};
}

}  // namespace lcf::fit
