/*
 * Turns a tuning plan's steps into the window's Japanese sentences. actionJapanese chooses the
 * wording by the step's check. It looks the step's resonator up in the plan to tell series
 * resonators apart, and formats numbers through a small snprintf helper. The finished-filter line
 * is built from the plan's S21, S11 and losses rather than from the step. The remaining functions
 * return fixed wordings for table cells and notes.
 */
#include "tuning/wording.h"

#include "network/values_words.h"

#include <cmath>
#include <cstdio>

namespace lcf::tuning {
namespace {

// Formats one double with a printf format. snprintf stops at the 48-byte buffer, so longer output
// is cut short rather than overrunning it.
std::string number(const char* format, double v)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// "−0.43 dB", "0.00 dB" for a loss that rounds to none, "−100 dB 未満"
// below -100 dB; a true minus sign.
std::string decibelsJapanese(std::complex<double> s)
{
    const double db = 20 * std::log10(std::abs(s));
    // The negated test also catches a zero |s| (log10 gives −infinity) and a NaN, both of which
    // fall to the "below −100 dB" text; −120 dB does too.
    if (!(db > -100))
        return "−100 dB 未満";
    const std::string digits = number("%.2f", std::abs(db));
    // The digits come from |db|, so the sign is added as a true minus. A loss like −0.003 dB
    // formats as "0.00" and gets no sign.
    return (db < 0 && digits != "0.00" ? "−" : "") + digits + " dB";
}

}  // namespace

std::string actionJapanese(const Step& step, const Plan& plan, const std::string& name)
{
    const std::string tune = name + " を調整: ";
    // Step resonators count from 1, so resonator k is element k − 1. r is null for 0 (the finished
    // filter) or any index beyond the plan's list.
    const Resonator* r = step.resonator > 0 && static_cast<std::size_t>(step.resonator) <= plan.resonators.size()
                             ? &plan.resonators[static_cast<std::size_t>(step.resonator - 1)]
                             : nullptr;
    switch (step.check) {
    case Check::Resonance: {
        // A non-finite target marks a resonator with no upward susceptance crossing in the search
        // range around f0.
        if (!std::isfinite(step.targetMhz))
            return name + ": f0 の前後10倍以内に共振点がありません";
        const std::string mhz = number("%.6g", step.targetMhz) + " MHz で共振";
        if (plan.method == Method::Coupled)
            return tune + "他の共振器を短絡して " + mhz;
        // Only a series resonator is told to join its ends, matching how the ladder method tunes
        // it on its own.
        return tune + (r && r->series ? "両端をつないで単独で " : "単独で ") + mhz;
    }
    case Check::S11Delay:
        // At step k resonators k + 1 onward are shorted, so resonator + 1 names the first shorted
        // one.
        return tune + "f0 での S11 群遅延 " + number("%.1f", step.delayNs.value_or(NAN)) + " ns（共振器"
            + std::to_string(step.resonator + 1) + "以降を短絡）" + (step.lossless ? losslessDelayJapanese() : "");
    case Check::LastAtF0:
        return tune + "すべての共振器をつなぎ、f0 で S21 最大・S11 最小に";
    case Check::Expect:
        // The Q note is appended only when either the coil or the capacitor loss is non-zero.
        return "完成: f0 で S21 " + decibelsJapanese(plan.s21) + "、S11 " + decibelsJapanese(plan.s11)
            + (plan.losses.coilLoss() != 0 || plan.losses.capacitorLoss() != 0
                   ? "（" + qualityJapanese(plan.losses) + "）"
                   : "");
    }
    // Reached only for a check value outside the four cases; falls back to the step's own action
    // text.
    return step.action;
}

std::string partJapanese(const std::string& id, const std::string& aside)
{
    // An empty id (the finished filter) stays empty, and an aside equal to the id adds nothing.
    if (id.empty() || aside.empty() || aside == id)
        return id;
    return id + " (" + aside + ")";
}

std::string losslessDelayJapanese() { return "（無損失の部品での値: この Q では損失で群遅延の山が崩れる）"; }

std::string noStepsJapanese() { return "この回路には調整する共振器がないため、調整手順はありません"; }

}  // namespace lcf::tuning
