/*
 * Turns the parts options and parts lists into the command line's text. partsOptionKind tells a
 * parser whether an option is a parts option and whether it takes a value, and setPartsOption
 * applies it to a PartsOptions, returning a one-line complaint or an empty string. partsCsv,
 * verdictsJson and partMembersJson write the lists for --parts and --json, and unmadeParts joins
 * the reasons a circuit cannot be built. The helpers in the unnamed namespace quote CSV fields,
 * format numbers and check positive values.
 */
#include "commands/parts_output.h"

#include "commands/designer_command.h"
#include "design/readable_value.h"
#include "network/tables.h"
#include "parts/cores.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace lcf::cli {
namespace {

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string csvField(std::string_view s)
{
    // A field with none of these characters is returned as it is, so "C1" stays C1.
    if (s.find_first_of(",\"\n\r") == std::string_view::npos)
        return std::string(s);
    std::string out = "\"";
    for (const char c : s) {
        // An inner quote is doubled, so a"b becomes "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string fixed(double v, int decimals)
{
    char buf[64];
    // The number is rounded to the given decimals: fixed(1.234, 2) gives "1.23".
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals).ptr;
    return std::string(buf, end);
}

std::string shortest(double v)
{
    char buf[64];
    // Without a precision, to_chars gives the fewest digits that read back to the same value, so
    // 0.25 gives "0.25" and 1.0 gives "1".
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr;
    return std::string(buf, end);
}

// A positive finite number, or what is wrong with it.
std::optional<double> positive(std::string_view text)
{
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be read: "2mm" fails because end stops at 'm', and from_chars takes no
    // leading '+'. Infinities, NaN, zero and negative values are refused.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v) || v <= 0)
        return std::nullopt;
    return v;
}

std::string notPositive(std::string_view option, std::string_view text)
{
    return std::string(option) + " needs a positive number, not \"" + std::string(text) + "\"";
}

}  // namespace

PartsOptionKind partsOptionKind(std::string_view option)
{
    // Any other option gives None, so the caller handles it elsewhere.
    if (option == "--trimmers")
        return PartsOptionKind::Flag;
    if (option == "--series" || option == "--core" || option == "--air-form" || option == "--air-wire")
        return PartsOptionKind::Valued;
    return PartsOptionKind::None;
}

std::string setPartsOption(PartsOptions& o, std::string_view option, std::string_view v)
{
    // A flag ignores v.
    if (option == "--trimmers") {
        o.trimmers = true;
    } else if (option == "--series") {
        const std::optional<ESeries> series = seriesNamed(v);
        if (!series)
            return "--series is E6, E12 or E24, not \"" + std::string(v) + "\"";
        o.series = *series;
    } else if (option == "--core") {
        // "air" is tested before the core table; choosing it leaves any earlier toroid in place
        // but unused.
        if (v == "air") {
            o.coils.kind = CoilChoice::Kind::AirCore;
        } else if (const ToroidCore* core = findCore(v)) {
            o.coils.kind = CoilChoice::Kind::Toroid;
            o.coils.toroid = core;
        } else {
            return "--core names a toroid of the table, such as T-50-2, or air, not \"" + std::string(v) + "\"";
        }
    } else if (option == "--air-form") {
        const std::optional<double> mm = positive(v);
        if (!mm)
            return notPositive(option, v);
        o.coils.air.formMm = *mm;
    } else if (option == "--air-wire") {
        const std::optional<double> mm = positive(v);
        if (!mm)
            return notPositive(option, v);
        // The number must match a wire of the table exactly, so 0.3 is refused.
        const Wire* wire = findWire(*mm);
        if (!wire)
            return "--air-wire is one of 0.25 0.315 0.4 0.5 0.63 0.8 1.0 (mm), not \"" + std::string(v) + "\"";
        o.coils.air.wire = wire;
    }
    // An empty string means the value was right; an option that is no parts option also ends here
    // and leaves o unchanged.
    return {};
}

std::string partMembersJson(const Part& part, double partValue)
{
    std::string out = ",\"part\":" + jsonText(describePart(part));
    // A coil with zero turns gets no "turns" member.
    if ((part.kind == PartKind::Toroid || part.kind == PartKind::AirCoil) && part.coil.turns > 0)
        out += ",\"turns\":" + std::to_string(part.coil.turns);
    // For a part that cannot be made, partValue is ignored and null is written.
    return out + ",\"part_value\":" + (part.buildable() ? jsonNumber(partValue) : std::string("null"));
}

std::string partsCsv(std::span<const CircuitParts> lists)
{
    std::string out = "circuit,box,component,unit,exact,part,value,error_pct,turns,tap,wire_mm,length_mm,"
                      "trim_pf,trim_range,status,notes,verdict,verdict_notes\n";
    for (const CircuitParts& list : lists) {
        // The circuit's verdict and its reasons that are no one part's, on each of its rows.
        std::string verdict = "," + std::string(verdictWord(list.verdict)) + ",";
        std::string whole;
        for (const Reason& r : circuitReasons(list))
            whole += (whole.empty() ? "" : "; ") + r.english;
        verdict += csvField(whole);
        for (const Part& p : list.parts) {
            const bool coil = p.kind == PartKind::Toroid || p.kind == PartKind::AirCoil;
            out += csvField(list.id) + "," + csvField(p.box) + "," + csvField(p.component) + ","
                + std::string(unitSymbol(p.unit));
            out += "," + csvNumber(p.exact) + "," + csvField(describePart(p)) + ",";
            // A part that cannot be made writes one comma, which leaves both value and error_pct
            // empty.
            if (p.buildable())
                out += csvNumber(p.value) + "," + fixed(p.errorPercent(), 2);
            else
                out += ",";
            // Each comma closes the column before it, so every row has the header's 18 fields even
            // when most of them are empty.
            out += ",";
            if (coil)
                out += std::to_string(p.coil.turns);
            out += ",";
            if (coil && p.tapped)
                out += std::to_string(p.tap);
            out += ",";
            if (coil && p.coil.wire)
                out += shortest(p.coil.wire->nominalMm);
            out += ",";
            if (p.kind == PartKind::AirCoil)
                out += fixed(p.coil.lengthMm, 1);
            out += ",";
            if (p.kind == PartKind::TrimmedCapacitor)
                out += csvNumber(p.settingPf()) + "," + shortest(p.trimmer->minPf) + "-" + shortest(p.trimmer->maxPf);
            else
                out += ",";
            out += "," + std::string(verdictWord(partStatus(list, p))) + "," + csvField(partNotes(list, p)) + verdict
                + "\n";
        }
    }
    return out;
}

std::string verdictsJson(std::span<const CircuitParts> lists)
{
    std::string out = "\"verdicts\":[";
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // The comma goes only before the second and later objects, and each object starts on its
        // own line indented by two spaces. No circuits give "verdicts":[].
        out += (i ? ",\n  " : "\n  ");
        out += "{\"id\":" + jsonText(lists[i].id) + ",\"verdict\":" + jsonText(verdictWord(lists[i].verdict))
            + ",\"reasons\":[";
        for (std::size_t j = 0; j < lists[i].reasons.size(); ++j)
            out += (j ? "," : "") + jsonText(lists[i].reasons[j].english);
        out += "]}";
    }
    return out + "]";
}

std::string unmadeParts(const CircuitParts& list)
{
    std::string why;
    for (const Part& p : list.parts) {
        // Buildable parts are skipped, so the result is empty when every part can be made.
        if (p.buildable())
            continue;
        why += why.empty() ? "" : "; ";
        why += p.box + " " + readableText(p.exact, p.unit) + " has no part (" + noteWords(p.notes) + ")";
    }
    return why;
}

}  // namespace lcf::cli
