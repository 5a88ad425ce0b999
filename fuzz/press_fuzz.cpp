// Every calculator's whole press (read the texts, calculate, format each
// write) on texts made from the fuzzer's bytes: raw text, any double
// written out, a mantissa with a decimal exponent reaching past the range
// of a double, or ordinary values.
//
// Every result must be either the calculator's warnings (one or more, none
// empty) or all of its boxes, in the order of a normal press, each with a
// well-formed text. A press must not depend on floating-point flags left
// raised before it, and ordinary values must always be computed.

#include "calculators/press.h"
#include "network/response.h"
#include "fuzz/fuzz_checks.h"
#include "tests/support/worked_examples.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cfenv>
#include <charconv>
#include <cstdint>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using lcf::BoxText;
using lcf::Calculator;
using lcf::PressResult;
using lcf::WarningSequence;

// The boxes a successful press writes, in order, for each calculator: those
// its worked example writes. A calculator without one, or whose example
// does not compute, stops the target at once, whatever its name.
const std::vector<std::vector<std::string_view>>& expectedBoxes()
{
    static const std::vector<std::vector<std::string_view>> boxes = [] {
        lcf::fuzz::require(lcf::testing::workedExamplesMatchTheCatalogue(),
                           "the worked examples and the catalogue name different calculators");
        std::vector<std::vector<std::string_view>> all;
        for (const Calculator& calc : lcf::calculators()) {
            const auto& texts = lcf::testing::kWorkedExamples.at(calc.name);
            const PressResult probe = lcf::press(calc, texts);
            const auto* boxTexts = std::get_if<std::vector<BoxText>>(&probe);
            lcf::fuzz::require(boxTexts != nullptr, "a worked example does not compute", calc.name);
            std::vector<std::string_view> names;
            for (const BoxText& t : *boxTexts)
                names.push_back(t.box);
            all.push_back(names);
        }
        return all;
    }();
    return boxes;
}

bool reads(const Calculator& calc, std::vector<std::string_view> boxes)
{
    return std::equal(calc.inputBoxes.begin(), calc.inputBoxes.end(), boxes.begin(), boxes.end());
}

std::string written(double v)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::string(buffer, end);
}

// Ordinary values for a calculator, inside its check, far from any edge of
// the double range: these must be computed. The calculator is known by the
// boxes it reads; one reading others stops the target.
std::vector<std::string> ordinaryTexts(const Calculator& calc, FuzzedDataProvider& in)
{
    auto between = [&](double lo, double hi) { return in.ConsumeFloatingPointInRange(lo, hi); };
    if (reads(calc, {"Text1", "Text2", "Text3", "Text4"})) {  // notch: f0, BW, notch width, R
        const double f0 = between(1.1, 1e5);
        const double bw = between(f0 * 1e-4, f0 * 0.9);
        const double nw = between(bw * 1.01, f0 * 100);
        return {written(f0), written(bw), written(nw), written(between(2, 1e5))};
    }
    if (reads(calc, {"Text63", "Text65", "Text64"}))  // band-reject: BW, f0, R
        return {written(between(0.2, 1e5)), written(between(0.2, 1e5)), written(between(2, 1e5))};
    lcf::fuzz::require(reads(calc, {"Text13", "Text14", "Text15"}), "a calculator reading boxes this target does not know",
                       calc.name);
    const double f0 = between(0.2, 1e5);  // band-pass: f0, BW, R
    return {written(f0), written(between(f0 * 1e-4, f0 * 0.9)), written(between(2, 1e5))};
}

void requireWellFormed(const PressResult& result, const std::vector<std::string_view>& boxes, std::string_view what)
{
    if (const auto* warnings = std::get_if<WarningSequence>(&result)) {
        lcf::fuzz::require(!warnings->empty(), "a press refused without a warning", what);
        for (std::string_view w : *warnings)
            lcf::fuzz::require(!w.empty(), "an empty warning", what);
        return;
    }
    const auto& texts = std::get<std::vector<BoxText>>(result);
    lcf::fuzz::require(texts.size() == boxes.size(), "a press wrote some of its boxes, not all", what);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        lcf::fuzz::require(texts[i].box == boxes[i], "a press wrote its boxes in another order", texts[i].box);
        lcf::fuzz::requireBoxText(texts[i].text);
    }
}

bool sameResult(const PressResult& a, const PressResult& b)
{
    if (a.index() != b.index())
        return false;
    if (const auto* wa = std::get_if<WarningSequence>(&a))
        return *wa == std::get<WarningSequence>(b);
    const auto& ta = std::get<std::vector<BoxText>>(a);
    const auto& tb = std::get<std::vector<BoxText>>(b);
    if (ta.size() != tb.size())
        return false;
    for (std::size_t i = 0; i < ta.size(); ++i)
        if (ta[i].box != tb[i].box || ta[i].text != tb[i].text)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto all = lcf::calculators();
    if (all.empty())
        return 0;
    FuzzedDataProvider in(data, size);
    const std::size_t which = in.ConsumeIntegralInRange<std::size_t>(0, all.size() - 1);
    const Calculator& calc = all[which];
    const int mode = in.ConsumeIntegralInRange(0, 3);

    std::vector<std::string> texts;
    if (mode == 3) {
        texts = ordinaryTexts(calc, in);
    } else {
        for (std::size_t i = 0; i < calc.inputBoxes.size(); ++i) {
            switch (mode) {
            case 1: texts.push_back(written(in.ConsumeFloatingPoint<double>())); break;
            case 2:
                texts.push_back(written(in.ConsumeFloatingPointInRange(-10.0, 10.0)) + "e"
                                + std::to_string(in.ConsumeIntegralInRange(-340, 340)));
                break;
            default: texts.push_back(in.ConsumeRandomLengthString(64)); break;
            }
        }
    }
    std::string what(calc.name);
    for (const std::string& t : texts)
        what += " | " + t;

    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const auto& boxes = expectedBoxes()[which];
    const PressResult result = lcf::press(calc, views);
    const lcf::DesignResult designed = lcf::calculate(calc, views);
    requireWellFormed(result, boxes, what);
    if (mode == 3)
        lcf::fuzz::require(std::holds_alternative<std::vector<BoxText>>(result), "ordinary values were refused", what);

    // Whatever the design, its circuits give a finite response, with the
    // exact values and with the values as shown (which may be 0 or empty).
    if (const auto* design = std::get_if<lcf::Design>(&designed)) {
        const lcf::FrequencyGrid grid = lcf::defaultGrid(*design, 7);
        for (const lcf::ValueSource source : {lcf::ValueSource::Exact, lcf::ValueSource::Shown})
            for (const lcf::Network& net : lcf::designNetworks(*design, source))
                for (const lcf::ResponsePoint& p : lcf::respond(net, grid)) {
                    const bool finite = std::isfinite(p.mhz) && std::isfinite(p.s21.real())
                        && std::isfinite(p.s21.imag()) && std::isfinite(p.s11.real()) && std::isfinite(p.s11.imag())
                        && std::isfinite(p.delay) && std::isfinite(lcf::decibels(p.s21));
                    lcf::fuzz::require(finite, "a response point is not finite", what);
                }
    }

    // The same press with every failure flag already raised.
    std::feraiseexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT);
    const PressResult again = lcf::press(calc, views);
    std::feclearexcept(FE_ALL_EXCEPT);
    lcf::fuzz::require(sameResult(result, again), "a press depends on flags raised before it", what);
    return 0;
}
