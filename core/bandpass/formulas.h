#pragma once

// The formulas every band-pass calculator shares, and resonantPartner, which
// the notch and band-reject sections use as well. Units: MHz, ohm, uH, pF.
// Each is evaluated in exactly the order written beside it; 6.28 stands for
// 2 pi everywhere and is never replaced by a more precise value.

namespace lcf {

inline constexpr double kTwoPi = 6.28;
inline constexpr double kMicroToPico = 1000000;       // uF to pF; with resonantPartner also pF <-> uH
inline constexpr double kReferenceInductance = 0.01;  // uH, coils of the coupled pair before scaling

// w = BW / t with t = 1 / 6.28 computed at run time (not BW * 6.28: the two
// differ in the last bits).
[[nodiscard]] double angularBandwidth(double bw);

// (g / w) * R, uH: the inductor of a series arm of prototype value g.
[[nodiscard]] double seriesInductance(double g, double w, double r);

// ((g / w) / R) * 1000000, pF: the capacitor of a shunt arm of prototype value g.
[[nodiscard]] double shuntCapacitance(double g, double w, double r);

// (1 / (((6.28 * f) * (6.28 * f)) * x)) * 1000000: the pF that resonates with
// x uH at f MHz, or the uH that resonates with x pF.
[[nodiscard]] double resonantPartner(double x, double f);

// f0 - (BW / 2) and f0 + (BW / 2), MHz.
[[nodiscard]] double lowerEdge(double f0, double bw);
[[nodiscard]] double upperEdge(double f0, double bw);

// sqrt(lower * upper), MHz: the tuning frequency of the five-resonator ladder.
[[nodiscard]] double geometricCenter(double lower, double upper);

// A series arm: inductor and the capacitor that tunes it to fr.
struct SeriesArm {
    double inductance;   // uH
    double capacitance;  // pF
};
[[nodiscard]] SeriesArm seriesArm(double g, double w, double r, double fr);

// A shunt arm: capacitor and the coil that tunes it to fr.
struct ShuntArm {
    double capacitance;  // pF
    double inductance;   // uH
};
[[nodiscard]] ShuntArm shuntArm(double g, double w, double r, double fr);

}  // namespace lcf
