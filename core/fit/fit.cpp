#include "fit/fit.h"

#include "model/analysis.h"
#include "model/from_network.h"
#include "touchstone/s_parameters.h"

#include <Eigen/SVD>
#include <unsupported/Eigen/LevenbergMarquardt>

#include <cmath>
#include <complex>
#include <cstdint>
#include <optional>
#include <random>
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

// The coils' loss as an unknown, 1 / Q = kLossUnit x: one for a Q of
// 100; and the step of its central differences.
constexpr double kLossUnit = 0.01;
constexpr double kLossStep = 1e-7;
// How hard a loss below none, a gain, is held back: a Q of -100 weighs as
// a misfit of 10.
constexpr double kNoGain = 10;

// The misfit of the circuit to the measurement: at every frequency the real
// and imaginary parts of S21 and S11 less the measured ones (S11 alone for a
// one-port). The unknowns are the logarithms of the values over their
// designed ones, so the fit starts at zero, and last the coils' loss.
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
    // Each point's misfits divided by the circuit's S21 there and weighted
    // by the size of S21 of the circuit the stage started from: at the start
    // the same misfit, but as the values move, a misfit of the entries of
    // the circuit's transfer matrix, 1 / S21 and S11 / S21, which depend on
    // every value smoothly where S21 itself turns sharply at resonances
    // tuned off the band. Empty for the plain misfit.
    std::vector<double> transfer;
    // The coils' loss as the last unknown has it.
    mutable Losses losses;
    // The loss held where it is (its column of the derivatives nought).
    bool holdLoss = false;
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
        : DenseFunctor(static_cast<int>(u.size()) + 1,
                       static_cast<int>(m.points.size()) * (m.ports == 2 ? 6 : 2) + static_cast<int>(u.size()) + 1),
          circuit(&c), unknowns(&u), measured(&m), perPoint(m.ports == 2 ? 6 : 2)
    {
        for (const Unknown& k : u)
            designed.push_back(valueOf(c.parts[k.part], k.share));
    }

    [[nodiscard]] double value(const Eigen::VectorXd& x, std::size_t k) const
    {
        return designed[k] * std::exp(x(static_cast<Eigen::Index>(k)));
    }

    // The last unknown is the coils' loss, 1 / Q, in units of kLossUnit;
    // the analysis's losses follow it.
    [[nodiscard]] Eigen::Index lossAt() const { return static_cast<Eigen::Index>(unknowns->size()); }
    [[nodiscard]] double loss(const Eigen::VectorXd& x) const { return kLossUnit * x(lossAt()); }
    static Losses lossesOf(double loss) { return {loss != 0 ? 1 / loss : std::numeric_limits<double>::infinity()}; }

    void decode(const Eigen::VectorXd& x) const
    {
        losses = lossesOf(loss(x));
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
        model::Analysis forward(*circuit, losses);
        std::optional<model::Analysis> backward;
        if (perPoint == 6)
            backward.emplace(touchstone::reversed(*circuit), losses);
        Eigen::Index row = 0;
        auto put = [&](Complex d) {
            r(row++) = d.real();
            r(row++) = d.imag();
        };
        for (std::size_t i = 0; i < measured->points.size(); ++i) {
            const touchstone::SPoint& m = measured->points[i];
            const ResponsePoint s = forward.at(m.hz * 1e-6, false);
            const Complex scale = transfer.empty() ? Complex(1) : transfer[i] * inverse(s.s21);
            put((s.s11 - m.s11) * scale);
            if (backward) {
                put((s.s21 - m.s21) * scale);
                put((backward->at(m.hz * 1e-6, false).s11 - m.s22) * scale);
            }
        }
        smooth(r.head(measuredRows()));
        // The pull is on the parts alone: the loss is no part's design; it
        // is held back from a gain instead.
        r.tail(inputs()) = prior * x;
        r(values() - 1) = kNoGain * std::min(0.0, x(lossAt()));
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

    // 1 / t, but 0 where t is: S21 at a transmission zero.
    static Complex inverse(Complex t) { return std::conj(t) / (std::norm(t) + kTiny); }
    // d(1 / t) for a change dt of t, as inverse() has it.
    static Complex inverseChange(Complex t, Complex dt)
    {
        const double d = std::norm(t) + kTiny;
        return (std::conj(dt) * d - std::conj(t) * (2 * (std::conj(t) * dt).real())) / (d * d);
    }
    static constexpr double kTiny = 1e-24;

    // Sets the transfer misfit's weights from the circuit with values x.
    void weighByTransfer(const Eigen::VectorXd& x)
    {
        decode(x);
        model::Analysis forward(*circuit, losses);
        transfer.clear();
        for (const touchstone::SPoint& m : measured->points)
            transfer.push_back(std::abs(forward.at(m.hz * 1e-6, false).s21));
    }

    int df(const Eigen::VectorXd& x, Eigen::MatrixXd& jac) const
    {
        decode(x);
        model::Analysis forward(*circuit, losses);
        std::optional<model::Analysis> backward;
        if (perPoint == 6)
            backward.emplace(touchstone::reversed(*circuit), losses);
        // The loss's column by central differences: the analyses with the
        // loss a little above and below.
        const double d = loss(x);
        const double h = kLossStep;
        model::Analysis above(*circuit, lossesOf(d + h)), below(*circuit, lossesOf(d - h));
        std::optional<model::Analysis> backAbove, backBelow;
        if (perPoint == 6) {
            backAbove.emplace(touchstone::reversed(*circuit), lossesOf(d + h));
            backBelow.emplace(touchstone::reversed(*circuit), lossesOf(d - h));
        }
        const double perLoss = holdLoss ? 0 : kLossUnit / (2 * h);
        Eigen::Index row = 0;
        auto put = [&](Eigen::Index at, std::size_t k, Complex d) {
            jac(at, static_cast<Eigen::Index>(k)) = d.real();
            jac(at + 1, static_cast<Eigen::Index>(k)) = d.imag();
        };
        const std::size_t n = unknowns->size();
        std::vector<Complex> d21(n + 1);
        for (std::size_t i = 0; i < measured->points.size(); ++i) {
            const touchstone::SPoint& m = measured->points[i];
            const model::Analysis::Sensitivity& s = forward.sensitivity(m.hz * 1e-6);
            for (std::size_t k = 0; k < n; ++k)
                d21[k] = chain(k, s.ds21, s.wholeCoil21);
            // The change of (model - measured) * scale, scale = w / S21.
            const double w = transfer.empty() ? 1 : transfer[i];
            const Complex scale = transfer.empty() ? Complex(1) : w * inverse(s.s21);
            auto change = [&](std::size_t k, Complex model, Complex seen, Complex dModel) {
                if (transfer.empty())
                    return dModel;
                return dModel * scale + (model - seen) * w * inverseChange(s.s21, d21[k]);
            };
            for (std::size_t k = 0; k < n; ++k) {
                put(row, k, change(k, s.s11, m.s11, chain(k, s.ds11, s.wholeCoil11)));
                if (backward)
                    put(row + 2, k, change(k, s.s21, m.s21, d21[k]));
            }
            const ResponsePoint up = above.at(m.hz * 1e-6, false), down = below.at(m.hz * 1e-6, false);
            d21[n] = (up.s21 - down.s21) * perLoss;
            put(row, n, change(n, s.s11, m.s11, (up.s11 - down.s11) * perLoss));
            if (backward) {
                put(row + 2, n, change(n, s.s21, m.s21, d21[n]));
                const model::Analysis::Sensitivity& b = backward->sensitivity(m.hz * 1e-6);
                for (std::size_t k = 0; k < n; ++k)
                    put(row + 4, k, change(k, b.s11, m.s22, chain(k, b.ds11, b.wholeCoil11)));
                const double mhz = m.hz * 1e-6;
                put(row + 4, n, change(n, b.s11, m.s22, (backAbove->at(mhz, false).s11 - backBelow->at(mhz, false).s11) * perLoss));
            }
            row += perPoint;
        }
        smooth(jac.topRows(measuredRows()));
        jac.bottomRows(inputs()).setZero();
        jac.bottomRows(inputs()).diagonal().setConstant(prior);
        jac(values() - 1, lossAt()) = x(lossAt()) < 0 ? kNoGain : 0;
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

// A misfit, rms per real number, above which a fit is taken as caught in
// a local minimum and started again: 60 dB below full scale, several times
// the noise of a fair measurement.
constexpr double kStuck = 1e-3;
// How many starts again at most, how far each part is moved from its
// design (a builder's tolerance), and the fixed seed of the moves.
constexpr int kStarts = 8;
constexpr double kStartSpread = 0.05;
constexpr std::uint64_t kStartsSeed = 0x5eed'1c0f'17ULL;
// How many times the square of the noise per number a freed loss must
// take off the misfit's square to be kept.
constexpr double kLossSignificance = 25;

// How near, in the logarithm of every value, a start again must end to the
// best so far to be the same minimum.
constexpr double kSamePoint = 1e-3;
// The share of the progress the first schedule reports.
constexpr double kFirstShare = 0.5;

// Uniform on [0, 1), the same from every standard library.
double unitDraw(std::mt19937_64& random)
{
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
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
    // ended, with the transfer misfit weighed at its start, first with a
    // pull towards the designed values that keeps a far step from running
    // off to a part that no longer matters, then freely; last the plain
    // misfit, freely.
    const double span = measured.points.back().hz - measured.points.front().hz;
    std::vector<Eigen::MatrixXd> smoothings;
    for (const double width : kSmoothing)
        smoothings.push_back(width > 0 && span > 0 ? lorentzian(measured, width * span) : Eigen::MatrixXd());
    Eigen::VectorXd r(misfit.values());
    auto rmsOf = [&](const Eigen::VectorXd& at) {
        misfit.smoothing = Eigen::MatrixXd();
        misfit.transfer.clear();
        misfit(at, r);
        return std::sqrt(r.head(misfit.measuredRows()).squaredNorm() / static_cast<double>(misfit.measuredRows()));
    };
    auto schedule = [&](Eigen::VectorXd& at, double share) {
        const double step = share / (2 * static_cast<double>(smoothings.size()) + 1);
        for (const Eigen::MatrixXd& smoothing : smoothings) {
            misfit.smoothing = smoothing;
            misfit.weighByTransfer(at);
            misfit.prior = kPull;
            run(at);
            misfit.done += step;
            misfit.prior = 0;
            run(at);
            misfit.done += step;
        }
        misfit.transfer.clear();
        run(at);
        misfit.done += step;
        return rmsOf(at);
    };
    // First as if lossless, the loss held at none, so that it cannot trade
    // off against a part on the way. Where that fits the measurement near
    // its noise, the loss is then freed from there, and kept only if it
    // lowers the misfit by more than noise would (its square by 25 times
    // the square of the noise left per number). Where it does not, the
    // schedule runs again with the loss free from none.
    //
    // S11 alone cannot tell the loss from the parts at the far end, whose
    // reflection the loss dims: a one-port measurement is fitted lossless.
    misfit.holdLoss = true;
    double best = schedule(x, kFirstShare / 2);
    if (measured.ports == 2) {
        misfit.holdLoss = false;
        Eigen::VectorXd lossy = x;
        double rms = 0;
        if (best > kStuck) {
            lossy.setZero();
            rms = schedule(lossy, kFirstShare / 2);
        } else {
            run(lossy);
            rms = rmsOf(lossy);
        }
        const double rows = static_cast<double>(misfit.measuredRows());
        const double noiseSquared = rms * rms * rows / std::max(1.0, rows - static_cast<double>(x.size()));
        if ((best * best - rms * rms) * rows > kLossSignificance * noiseSquared) {
            best = rms;
            x = lossy;
        }
    }
    misfit.done = kFirstShare;
    // A narrow band's resonators, tuned off by more than its width, can end
    // the schedule in a local minimum, their coils and capacitors traded
    // against each other: the misfit then stays well above a measurement's
    // noise. Started again from the design with every part moved by up to a
    // builder's tolerance, drawn alike every time, the schedule mostly finds
    // the truth; the lowest misfit is kept.
    // A start that ends where the best did finds no other minimum: what is
    // left of the misfit is the measurement's own (a lossy filter's, say),
    // and further starts would find it again.
    std::mt19937_64 draws(kStartsSeed);
    for (int start = 0; start < kStarts && best > kStuck; ++start) {
        Eigen::VectorXd from(x.size());
        for (Eigen::Index k = 0; k < misfit.lossAt(); ++k)
            from(k) = std::log1p(kStartSpread * (2 * unitDraw(draws) - 1));
        from(misfit.lossAt()) = 0;
        const double rms = schedule(from, (1 - kFirstShare) / kStarts);
        const bool again = (from - x).cwiseAbs().maxCoeff() < kSamePoint;
        if (rms < best) {
            best = rms;
            x = from;
        }
        if (again)
            break;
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
    out.estimates.push_back({});  // the loss, judged alike
    const double dof = std::max(1.0, static_cast<double>(misfit.measuredRows() - x.size()));
    judge(jac, std::sqrt(misfitSquared / dof), out.estimates);
    out.coilLoss = {misfit.loss(x), kLossUnit * out.estimates.back().uncertainty};
    out.estimates.pop_back();
    // A part that trades off only against the loss is named as having no
    // effect of its own.
    for (Estimate& e : out.estimates)
        for (std::size_t& j : e.confusedWith)
            if (j == unknowns.size())
                j = static_cast<std::size_t>(&e - out.estimates.data());
    return out;
}

BoxFit fitParts(const model::Circuit& design, const touchstone::SParameters& measured, const Progress& progress)
{
    Fit fit = fitValues(design, measured, progress);
    std::vector<BoxEstimate> out;
    for (const Estimate& e : fit.estimates) {
        const model::Part& p = design.parts[e.part];
        const double scale = p.kind == model::PartKind::Capacitor ? 1e12 : 1e6;
        if (e.share == Share::Whole) {
            out.push_back({p.label(), p.id, p.unit, e.designed * scale, e.estimated * scale, e.uncertainty, {}});
            continue;
        }
        // A tapped coil: its two boxes, the part named after its upper
        // winding and the lower by its own name; without boxes, its shares.
        const bool lower = e.share == Share::Lower;
        std::string box = lower ? p.lowerBox : p.label(), part = lower ? p.lowerId : p.id;
        if (p.lowerBox.empty())
            box = part = p.id + (lower ? ".lower" : ".upper");
        out.push_back({box, part, p.unit, e.designed * scale, e.estimated * scale, e.uncertainty, {}});
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        for (const std::size_t j : fit.estimates[i].confusedWith)
            out[i].confusedWith.push_back(out[j].box);
    return {out, fit.rmsResidual, std::move(fit.circuit), fit.coilLoss};
}

}  // namespace lcf::fit
