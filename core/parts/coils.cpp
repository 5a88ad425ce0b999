#include "parts/coils.h"

#include "parts/build_limits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace lcf {
namespace {

constexpr std::array kWires{
    Wire{0.25, 0.29}, Wire{0.315, 0.35}, Wire{0.4, 0.44}, Wire{0.5, 0.55},
    Wire{0.63, 0.68}, Wire{0.8, 0.86},   Wire{1.0, 1.07},
};

// The share of the hole's circumference a winding takes: all but 30 degrees.
constexpr double kWindingShare = 330.0 / 360.0;

constexpr double kMmPerInch = 25.4;

// Wheeler: within 1 % for coils longer than 0.8 of their radius.
constexpr double kWheelerShortestLengthOverRadius = 0.8;

bool usable(double uh) { return std::isfinite(uh) && uh > 0; }

const Wire& wireOf(const AirCoilForm& form) { return form.wire ? *form.wire : *findWire(0.8); }

// The radius to the wires' centres, in inches.
double radiusInches(const AirCoilForm& form) { return (form.formMm + wireOf(form).outsideMm) / 2 / kMmPerInch; }

// Whole turns for the turns the formula gives; false when there is no such
// coil (c's kind says why).
bool wholeTurns(double turns, Coil& c)
{
    if (turns < 1) {
        c.kind = CoilKind::BelowOneTurn;
        return false;
    }
    if (!(turns <= kMostTurns)) {
        c.kind = CoilKind::TooManyTurns;
        return false;
    }
    c.turns = static_cast<int>(std::lround(turns));
    return true;
}

// The coil of whole turns on the core, with the thickest wire that fits one layer.
Coil toroidOf(int turns, const ToroidCore& core)
{
    Coil c;
    c.kind = CoilKind::Toroid;
    c.turns = turns;
    c.inductance = toroidInductance(turns, core.al);
    c.core = &core;
    c.wire = thickestWireFor(core, turns);
    return c;
}

// The coil of whole turns close-wound on the form.
Coil airCoilOf(int turns, const AirCoilForm& form)
{
    Coil c;
    c.kind = CoilKind::AirCore;
    c.turns = turns;
    c.inductance = airCoilInductance(turns, form);
    c.wire = &wireOf(form);
    c.formMm = form.formMm;
    c.lengthMm = turns * c.wire->outsideMm;
    c.wheelerWithinOnePercent = c.lengthMm / kMmPerInch >= kWheelerShortestLengthOverRadius * radiusInches(form);
    return c;
}

}  // namespace

std::span<const Wire> wires() { return kWires; }

const Wire* findWire(double nominalMm)
{
    for (const Wire& w : kWires)
        if (w.nominalMm == nominalMm)
            return &w;
    return nullptr;
}

int singleLayerTurns(const ToroidCore& core, const Wire& wire)
{
    const double circle = core.insideMm - wire.outsideMm;
    if (circle <= 0)
        return 0;
    return static_cast<int>(std::floor(kWindingShare * std::numbers::pi * circle / wire.outsideMm));
}

const Wire* thickestWireFor(const ToroidCore& core, int turns)
{
    const Wire* best = nullptr;
    for (const Wire& w : kWires)
        if (singleLayerTurns(core, w) >= turns)
            best = &w;
    return best;
}

double toroidTurns(double uh, double al) { return 100 * std::sqrt(uh / al); }

double toroidInductance(int turns, double al) { return al * turns * turns / 10000; }

double airCoilInductance(double turns, const AirCoilForm& form)
{
    const double r = radiusInches(form);
    const double length = turns * wireOf(form).outsideMm / kMmPerInch;
    return r * r * turns * turns / (9 * r + 10 * length);
}

double airCoilTurns(double uh, const AirCoilForm& form)
{
    // r^2 N^2 = L (9 r + 10 d N), d the pitch in inches:
    // r^2 N^2 - 10 L d N - 9 L r = 0, the positive root.
    const double r = radiusInches(form);
    const double d = wireOf(form).outsideMm / kMmPerInch;
    const double b = 10 * uh * d;
    return (b + std::sqrt(b * b + 36 * r * r * r * uh)) / (2 * r * r);
}

Coil windToroid(double uh, const ToroidCore& core)
{
    Coil c;
    if (!usable(uh))
        return c;
    if (!wholeTurns(toroidTurns(uh, core.al), c))
        return c;
    return toroidOf(c.turns, core);
}

Coil windAirCoil(double uh, const AirCoilForm& form)
{
    Coil c;
    if (!usable(uh))
        return c;
    if (!wholeTurns(airCoilTurns(uh, form), c))
        return c;
    return airCoilOf(c.turns, form);
}

// The toroid chosen by frequency: of the cores of the mix that suits mhz,
// in size order, the smallest on which the coil needs at least
// kFewestToroidTurns turns and fits one layer; else the largest of those
// with enough turns. A coil of kind NoValue when no core will do.
static Coil toroidFor(double uh, double mhz)
{
    const IronPowderMix* mix = mixFor(mhz);
    if (!mix)
        return {};
    const ToroidCore* largestWithEnoughTurns = nullptr;
    for (const ToroidCore& core : coreTable().cores) {
        if (core.mix != mix)
            continue;
        const Coil c = windToroid(uh, core);
        if (c.kind != CoilKind::Toroid || c.turns < kFewestToroidTurns)
            continue;
        if (c.wire)
            return c;
        largestWithEnoughTurns = &core;
    }
    if (largestWithEnoughTurns)
        return windToroid(uh, *largestWithEnoughTurns);
    return {};
}

Coil windCoil(double uh, double mhz, const CoilChoice& choice)
{
    switch (choice.kind) {
    case CoilChoice::Kind::Toroid:
        if (choice.toroid)
            return windToroid(uh, *choice.toroid);
        break;
    case CoilChoice::Kind::AirCore:
        return windAirCoil(uh, choice.air);
    case CoilChoice::Kind::ByFrequency:
        break;
    }
    if (!usable(uh))
        return {};
    const Coil toroid = toroidFor(uh, mhz);
    if (toroid.kind != CoilKind::Toroid)
        return windAirCoil(uh, choice.air);
    // A toroid whose winding resonates too near the frequency (many turns
    // at VHF) gives way to an air-core coil that does not.
    if (selfResonanceMhz(toroid) < kBuildLimits.selfResonanceMargin * mhz) {
        const Coil air = windAirCoil(uh, choice.air);
        if (air.kind == CoilKind::AirCore && selfResonanceMhz(air) >= kBuildLimits.selfResonanceMargin * mhz)
            return air;
    }
    return toroid;
}

std::optional<Coil> woundCoil(std::string_view coreName, int turns, const AirCoilForm& air)
{
    if (turns < 1)
        return std::nullopt;
    if (coreName == "air")
        return airCoilOf(turns, air);
    if (const ToroidCore* core = findCore(coreName))
        return toroidOf(turns, *core);
    return std::nullopt;
}

std::optional<double> woundInductance(std::string_view coreName, int turns, const AirCoilForm& air)
{
    const std::optional<Coil> coil = woundCoil(coreName, turns, air);
    return coil ? std::optional(coil->inductance) : std::nullopt;
}

double selfResonanceMhz(const Coil& coil)
{
    constexpr double kLightMetresPerMicrosecond = 299.792458;
    double wireMm = 0;
    double medhurstMhz = INFINITY;
    switch (coil.kind) {
    case CoilKind::Toroid: {
        const double d = (coil.wire ? *coil.wire : kWires.front()).outsideMm;
        const ToroidCore& core = *coil.core;
        wireMm = coil.turns * (core.outsideMm - core.insideMm + 2 * core.heightMm + 4 * d);
        break;
    }
    case CoilKind::AirCore: {
        const double diameterMm = coil.formMm + coil.wire->outsideMm;
        wireMm = coil.turns * std::numbers::pi * diameterMm;
        const double lengthOverDiameter = coil.lengthMm / diameterMm;
        const double h = 0.1126 * lengthOverDiameter + 0.08 + 0.27 / std::sqrt(lengthOverDiameter);
        const double selfPf = h * diameterMm / 10;
        medhurstMhz = 1 / (2 * std::numbers::pi * std::sqrt(coil.inductance * selfPf * 1e-6));
        break;
    }
    default:
        return INFINITY;
    }
    const double quarterWaveMhz = kLightMetresPerMicrosecond / (4 * wireMm / 1000);
    return std::min(quarterWaveMhz, medhurstMhz);
}

}  // namespace lcf
