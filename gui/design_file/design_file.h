#pragma once

// A design file (.lcf): what a user set, kept to be opened again days
// later. It holds the texts typed into the input boxes, the calculators
// pressed, the result boxes typed over, the options of 周波数特性 and the
// measured Touchstone file drawn there, never a computed value: opening
// it presses the calculators again. JSON, with a version;
// docs/file-formats.md gives the schema.
//
// Qt Core only (its JSON reader), no widgets: the reader is fuzzed.

#include "design_file/designer_inputs.h"
#include "design_file/response_options.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lcf::design_file {

// The version this program writes, and the highest it reads.
inline constexpr int kVersion = 1;
// What the "format" field says.
inline constexpr std::string_view kFormat = "lcfilter-design";
// A file larger than this is refused before it is parsed.
inline constexpr std::size_t kLargestFile = 80u << 20;

// A measured Touchstone file, carried whole so the design file travels alone.
struct Measured {
    std::string name;  // the file's name, which gives a version 1 file its port count ("filter.s2p")
    std::string text;  // its text, as read
    friend bool operator==(const Measured&, const Measured&) = default;
};

// A designer's window: its inputs and the values typed over its design in 値.
struct DesignerState {
    // An input (design_file/designer_inputs.h) -> its value: a number (a
    // Choice by its place), a tick, or a wound coil's core; an input left
    // out keeps what the window shows.
    using Value = std::variant<double, bool, std::string>;
    std::map<std::string, Value> inputs;
    // A part's id ("C1") -> its value as typed in 値, in the unit shown there.
    std::map<std::string, std::string> edits;
    friend bool operator==(const DesignerState&, const DesignerState&) = default;
};

struct DesignFile {
    // Input box ("Text13") -> its text as typed; a box not listed is empty.
    std::map<std::string, std::string> inputs;
    // The calculators whose results stand, by name ("butterworth"), in the
    // order they were last pressed: opening presses them in this order.
    std::vector<std::string> pressed;
    // Result box ("Text17") -> the text the user typed over the calculated one.
    std::map<std::string, std::string> edits;
    // 周波数特性's options; nothing leaves them as they are.
    std::optional<ResponseOptions> response;
    // The measured file drawn in 周波数特性, if any.
    std::optional<Measured> measured;
    // The designers' windows in use ("coupled", "ladder"); one left out is not.
    std::map<std::string, DesignerState> designers;

    friend bool operator==(const DesignFile&, const DesignFile&) = default;
};

// Why a file cannot be opened: the line at fault (from 1; 0 for the file as
// a whole) and what is wrong, in Japanese, for the window's message.
struct Error {
    int line = 0;
    std::string what;
    bool newer = false;  // written by a newer version of the program
};

// Reads and checks everything: a file that is not JSON, not a design file,
// of a newer version, with a field of the wrong type, an unknown box or
// calculator, an option out of range or a measured text that does not read
// is an Error.
[[nodiscard]] std::variant<DesignFile, Error> read(std::string_view bytes);

// The file's bytes: indented JSON, UTF-8, keys in a fixed order.
[[nodiscard]] std::string write(const DesignFile& file);

}  // namespace lcf::design_file
