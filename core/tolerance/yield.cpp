/*
 * Checks sampled S21 curves against a mask, turns masks into their one-line text and back, and
 * proposes a mask from a set of circuits. checkFrequencies and meets share one order, the pass
 * band's kPassPoints first and then each stop point in the mask's order, so values computed at
 * checkFrequencies' list can be handed straight to meets. maskText writes the form parseMask reads
 * back. suggestedMask sweeps every circuit with model::Analysis over the band and at two stop
 * frequencies, and sets each limit from the worst result any circuit gives.
 */
#include "tolerance/yield.h"

#include "model/analysis.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <complex>

namespace lcf::tolerance {

std::vector<double> checkFrequencies(const Mask& mask)
{
    std::vector<double> mhz;
    if (mask.pass) {
        const FrequencyGrid band{mask.pass->fromMhz, mask.pass->toMhz, kPassPoints};
        for (int i = 0; i < kPassPoints; ++i)
            mhz.push_back(band.at(i));
    }
    for (const StopPoint& s : mask.stops)
        mhz.push_back(s.mhz);
    return mhz;
}

bool meets(const Mask& mask, std::span<const double> s21Db)
{
    std::size_t at = 0;
    if (mask.pass) {
        // The test is written as !(x >= limit) so that a NaN level fails too; with maxLossDb 4, -4
        // dB passes and -4.1 dB fails.
        for (int i = 0; i < kPassPoints; ++i)
            if (!(s21Db[at++] >= -mask.pass->maxLossDb))
                return false;
    }
    // With minDb 30, a stop point passes at -30 dB and fails at -29.5 dB.
    for (const StopPoint& s : mask.stops)
        if (!(s21Db[at++] <= -s.minDb))
            return false;
    return true;
}

namespace {

std::string number(double v)
{
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    // A conversion error gives an empty text instead of a number.
    return ec == std::errc{} ? std::string(text, end) : std::string();
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Spaces around the number are allowed. Empty text, trailing characters and non-finite values are
// refused, and so is a leading '+', which std::from_chars does not accept.
std::optional<double> numberOf(std::string_view s)
{
    s = trimmed(s);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace

std::string maskText(const Mask& mask)
{
    std::string text;
    if (mask.pass)
        text = number(mask.pass->fromMhz) + "-" + number(mask.pass->toMhz) + ":" + number(mask.pass->maxLossDb);
    for (const StopPoint& s : mask.stops)
        text += (text.empty() ? "" : ", ") + number(s.mhz) + ":" + number(s.minDb);
    return text;
}

std::optional<Mask> parseMask(std::string_view text)
{
    Mask mask;
    // A blank text or kNoMask gives the empty mask, not nothing.
    if (trimmed(text).empty() || trimmed(text) == kNoMask)
        return mask;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t colon = item.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        const std::string_view where = trimmed(item.substr(0, colon));
        const std::optional<double> db = numberOf(item.substr(colon + 1));
        // The level must be finite and at least 0.
        if (!db || *db < 0)
            return std::nullopt;
        // A dash after the first character parts a band's edges (a leading
        // one would be a sign, and no frequency is below 0).
        if (const std::size_t dash = where.find('-', 1); dash != std::string_view::npos) {
            const std::optional<double> from = numberOf(where.substr(0, dash)), to = numberOf(where.substr(dash + 1));
            // A band given after a stop point is refused, so "6:30, 9.5-10.5:4" fails while
            // "9.5-10.5:4, 6:30" is read.
            if (mask.pass || !mask.stops.empty() || !from || !to || !(*from > 0) || !(*from < *to))
                return std::nullopt;
            mask.pass = PassLimit{*from, *to, *db};
        } else {
            const std::optional<double> mhz = numberOf(where);
            if (!mhz || !(*mhz > 0))
                return std::nullopt;
            mask.stops.push_back({*mhz, *db});
        }
        if (comma == std::string_view::npos)
            return mask;
        // After a trailing comma the last item is empty and has no colon, so "6:30," is refused.
        text.remove_prefix(comma + 1);
    }
}

Mask suggestedMask(double lowerMhz, double upperMhz, std::span<const model::Circuit> circuits, const Losses& losses)
{
    Mask mask;
    if (circuits.empty() || !(lowerMhz > 0) || !(lowerMhz < upperMhz))
        return mask;
    // Edges 9.5 and 10.5 give a centre of about 9.987 and a width of 1, so the stops fall near
    // 7.99 and 11.99 MHz.
    const double centre = std::sqrt(lowerMhz * upperMhz), width = upperMhz - lowerMhz;
    const std::vector<double> stops{centre - 2 * width, centre + 2 * width};
    double worstLoss = 0;
    // Starts at 400 dB, the depth that decibels() bottoms out at.
    std::vector<double> leastAttenuation(stops.size(), 400);
    const FrequencyGrid band{lowerMhz, upperMhz, kPassPoints};
    std::vector<std::complex<double>> s21(kPassPoints), one(1);
    for (const model::Circuit& c : circuits) {
        model::Analysis analysis(c, losses);
        analysis.s21Sweep(band, s21);
        for (const std::complex<double> s : s21)
            worstLoss = std::max(worstLoss, -decibels(s));
        for (std::size_t i = 0; i < stops.size(); ++i) {
            // The lower stop can be at or below 0, e.g. for 1 to 5 MHz (centre about 2.24, width
            // 4); it is then neither swept nor added.
            if (!(stops[i] > 0))
                continue;
            analysis.s21Sweep({stops[i], stops[i], 1}, one);
            leastAttenuation[i] = std::min(leastAttenuation[i], -decibels(one[0]));
        }
    }
    // worstLoss starts at 0, so the limit is at least 1 dB. A worst loss of 2.34 dB gives
    // ceil(33.4) / 10 = 3.4 dB.
    mask.pass = PassLimit{lowerMhz, upperMhz, std::ceil((worstLoss + 1) * 10) / 10};
    for (std::size_t i = 0; i < stops.size(); ++i) {
        // A least attenuation of 37.8 dB gives floor(31.8) = 31 dB.
        const double db = std::floor(leastAttenuation[i] - 6);
        if (stops[i] > 0 && db > 0)
            mask.stops.push_back({stops[i], db});
    }
    return mask;
}

}  // namespace lcf::tolerance
