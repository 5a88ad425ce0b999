#pragma once

// The parts lists on the command line, written once for the calculators'
// circuits and the designers': the parts options, the CSV of --parts, the
// verdicts of --json, and why a circuit cannot be built.

#include "parts/parts_list.h"

#include <span>
#include <string>
#include <string_view>

namespace lcf::cli {

// Whether an option is one of the parts options (--series, --trimmers,
// --core, --air-form, --air-wire), and whether it takes a value.
enum class PartsOptionKind { None, Flag, Valued };
[[nodiscard]] PartsOptionKind partsOptionKind(std::string_view option);

// Sets a parts option from its value (none for a flag); what is wrong with
// the value, in a line, or empty when it is right.
[[nodiscard]] std::string setPartsOption(PartsOptions& options, std::string_view option, std::string_view value);

// The CSV of --parts: the header
// circuit,box,component,unit,exact,part,value,error_pct,turns,tap,wire_mm,length_mm,trim_pf,trim_range,status,notes,verdict,verdict_notes
// and a row for each part of each circuit (the box column: a calculator's
// box, a designer's part id). status and notes are the part's own (an
// impractical part says why in notes); verdict is its circuit's, and
// verdict_notes the circuit's reasons that are no one part's (its parts as
// built miss the band), the same on each row of the circuit.
[[nodiscard]] std::string partsCsv(std::span<const CircuitParts> lists);

// The members of --json's "verdicts": each circuit's id, verdict and reasons.
[[nodiscard]] std::string verdictsJson(std::span<const CircuitParts> lists);

// The members --json --values parts adds beside a box's or a part's exact
// value: ,"part":...(,"turns":N for a wound coil),"part_value":V (null for
// a part that cannot be made), V the value the part gives.
[[nodiscard]] std::string partMembersJson(const Part& part, double partValue);

// Why a circuit cannot be built from its parts: every part that cannot be
// made, its designed value and the parts list's notes. Empty when it can.
[[nodiscard]] std::string unmadeParts(const CircuitParts& list);

}  // namespace lcf::cli
