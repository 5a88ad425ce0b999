/*
 * Turns a circuit's boxes and a swept response into plain text for other programs. partsTable
 * walks the chain's steps and writes one tab-separated line per box through appendPart. The CSV
 * pair writes a header, then one row per point, with each number written by appendNumber.
 */
#include "network/tables.h"

#include "design/readable_value.h"
#include "design/box_descriptions.h"

#include <charconv>

namespace lcf {
namespace {

void appendPart(std::string& out, std::string_view box, const BoxValue& value)
{
    const BoxDescription* row = findBoxDescription(box);
    // A box with no description is skipped without a line, so the table can have fewer lines than
    // the circuit has boxes.
    if (!row)
        return;
    const ReadableValue v = readableValue(value(box), row->unit);
    out += std::string(row->component) + "\t" + v.number + "\t" + std::string(v.unit) + "\t" + std::string(box) + "\n";
}

void appendNumber(std::string& out, double v)
{
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
    out.append(buf, end);
}

}  // namespace

std::string partsTable(const Circuit& circuit, const BoxValue& value)
{
    std::string out;
    for (const Step& s : circuit.steps) {
        // Any other step kind is taken as a tapped coil, and its upper box is listed before its
        // lower one.
        if (s.kind == StepKind::Series || s.kind == StepKind::Shunt) {
            for (const PartGroup& g : s.arm) {
                if (!g.coil.empty())
                    appendPart(out, g.coil, value);
                if (!g.capacitor.empty())
                    appendPart(out, g.capacitor, value);
            }
        } else {
            appendPart(out, s.tap.upper, value);
            appendPart(out, s.tap.lower, value);
        }
    }
    return out;
}

std::string responseCsvHeader(std::string_view leadingColumns)
{
    return std::string(leadingColumns) + "circuit,MHz,S21_dB,S11_dB,delay_ns\n";
}

void appendResponseCsv(std::string& out, std::string_view leadingFields, std::string_view circuit,
                       std::span<const ResponsePoint> points)
{
    for (const ResponsePoint& p : points) {
        // The leading fields are written as given, with nothing after them, so a non-empty one
        // must end with its own comma to line up with a header built from matching leading
        // columns.
        out += leadingFields;
        out += circuit;
        out += ',';
        appendNumber(out, p.mhz);
        out += ',';
        appendNumber(out, decibels(p.s21));
        out += ',';
        appendNumber(out, decibels(p.s11));
        out += ',';
        // The delay is held in seconds, so 2.5e-9 s is written as 2.5.
        appendNumber(out, p.delay * 1e9);
        out += '\n';
    }
}

}  // namespace lcf
