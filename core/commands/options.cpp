/*
 * Parses the command line and builds --help from one table. kRows lists each shared option: its
 * group, the mode it selects or the modes it goes with (for a calculator and for a designer), its
 * default in words, and its help text. parseCommand first finds the designer named, then walks the
 * arguments once, sending each to the designer's own inputs (checked against designerInputs'
 * rows), to a mode, to a tolerance option, to a shared option or to the positional words. It then
 * checks the designer's required inputs, the pairing of each given option with the chosen mode,
 * and the few rules across options. modesHelp and optionsHelp print from the same rows, so one row
 * drives both how an option is read and how it is explained.
 */
#include "commands/options.h"

#include "commands/designer_command.h"
#include "commands/designer_inputs.h"
#include "commands/parts_output.h"
#include "parts/cores.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace lcf::cli {
namespace {

// The modes that sweep frequency; --from, --to and --points go with these alone.
constexpr Modes kSweeps = bit(Mode::Response) | bit(Mode::Spice) | bit(Mode::Touchstone) | bit(Mode::Tolerance);
// kSweeps plus --json, the modes --values can choose values for.
constexpr Modes kValued = kSweeps | bit(Mode::Json);
// The modes that compute a response of the circuit with its parts' Q. A
// designer's deck is lossless yet.
constexpr Modes kLossy = bit(Mode::Response) | bit(Mode::Spice) | bit(Mode::Touchstone) | bit(Mode::Tuning)
    | bit(Mode::Sheet);
// A designer's deck stays lossless, so with a designer the Q options are refused in --spice.
constexpr Modes kDesignedLossy = kLossy & ~bit(Mode::Spice);
// The modes that work on one circuit of a design, or may.
constexpr Modes kOneCircuit = kSweeps | bit(Mode::Fit) | bit(Mode::Parts) | bit(Mode::Sensitivity) | bit(Mode::Tuning)
    | bit(Mode::Sheet);
constexpr Modes kPartsChosen = kValued | bit(Mode::Parts);
// The tolerance options serve the build sheet too; lcfilter-cli's messages mask --sheet off.
constexpr Modes kTolerance = bit(Mode::Tolerance) | bit(Mode::Sheet);
// The modes that show a designed circuit as the designer made it: its
// own inputs all go with them.
constexpr Modes kAsDesigned = bit(Mode::Plain) | bit(Mode::Json) | bit(Mode::Parts) | bit(Mode::Sheet);

// Each row is given by position: name, argument, group, the mode it selects, the modes it goes
// with for a calculator and for a designer, the default in words, the help text, and the program
// where it differs. Mode rows leave both mode sets empty, and other rows select Mode::Plain. The
// order of the rows is the order of --help and of every mode list.
constexpr std::array kRows{
    OptionRow{"--json", "", Group::Mode, Mode::Json, 0, 0, {},
              "every write: box, drawing, component, unit, full value, text; with --values parts\n"
              "also the part chosen for its box (\"part\", a coil's \"turns\") and the value it\n"
              "gives (\"part_value\", in the box's unit; null for a part that cannot be made) beside\n"
              "the exact \"value\", and the verdicts for those parts; after a failed check\n"
              "{\"warnings\":[...]}"},
    OptionRow{"--response", "", Group::Mode, Mode::Response, 0, 0, {},
              "CSV circuit,MHz,S21_dB,S11_dB,delay_ns for every drawn circuit, or the\n"
              "named circuit's rows alone"},
    OptionRow{"--spice", "", Group::Mode, Mode::Spice, 0, 0, {},
              "one ngspice deck of every drawn circuit side by side (nodes ID_in, ID_out;\n"
              ".print vdb(ID_out)), or the named circuit's"},
    OptionRow{"--touchstone", "", Group::Mode, Mode::Touchstone, 0, 0, {},
              "a Touchstone file (.s2p: Hz, S, RI) of the named circuit, which the design\n"
              "must name when it draws several"},
    OptionRow{"--parts", "", Group::Mode, Mode::Parts, 0, 0, {},
              "CSV circuit,box,component,unit,exact,part,value,error_pct,turns,tap,\n"
              "wire_mm,length_mm,trim_pf,trim_range,status,notes,verdict,verdict_notes:\n"
              "the part chosen for every box of every circuit; status is the part's\n"
              "own (ok, trimmer, or impractical and why in notes), verdict its\n"
              "circuit's, verdict_notes the circuit's reasons that are no one part's\n"
              "(its parts as built miss the band)"},
    OptionRow{"--tolerance", "", Group::Mode, Mode::Tolerance, 0, 0, {},
              "CSV circuit,MHz,S21_min_dB,S21_p10_dB,S21_p50_dB,S21_p90_dB,S21_max_dB:\n"
              "every coil and capacitor varied independently and uniformly within\n"
              "+/- its tolerance (a tapped coil as a whole, its tap kept), lossless;\n"
              "percentiles by nearest rank (the value of rank ceil(P/100 N) of N\n"
              "sorted); 401 points by default"},
    OptionRow{"--sensitivity", "", Group::Mode, Mode::Sensitivity, 0, 0, {},
              "CSV circuit,box,centre,width: d ln f / d ln x of the -3 dB band's\n"
              "centre sqrt(f1 f2) and width f2 - f1 (a band-stop: its stop band)\n"
              "for each part's value x, exact to first order; box: the result box\n"
              "(a designer: the part's id)"},
    OptionRow{"--fit", "FILE", Group::Mode, Mode::Fit, 0, 0, {},
              "CSV box,designed,estimated,deviation_pct,uncertainty_pct,note:\n"
              "every box of the circuit fitted to the measured Touchstone file\n"
              "(.s2p: S11, S21 and S22; .s1p: S11), with the file's references"},
    OptionRow{"--tuning", "", Group::Mode, Mode::Tuning, 0, 0, {},
              "CSV circuit,step,box,action,target_MHz,target_delay_ns: the steps that\n"
              "tune each resonator's capacitor (box: the result box; a designer: the\n"
              "part's id): coupled resonators to their resonance with the other tops\n"
              "shorted, then from the input to the S11 group delay at f0 with the\n"
              "later resonators shorted; a ladder's resonators each on its own; last,\n"
              "S21 and S11 at f0 to expect; with --coil-q and --cap-q every target is\n"
              "the lossy circuit's (a delay the loss smears stays lossless and says so)"},
    OptionRow{"--sheet", "FILE.pdf", Group::Mode, Mode::Sheet, 0, 0, {}, "the build sheet of one circuit, as a PDF",
              Program::Sheet},

    OptionRow{"--from", "MHz", Group::Sweep, Mode::Plain, kSweeps, kSweeps, "centre - 3 bandwidths",
              "the sweep's lower end"},
    OptionRow{"--to", "MHz", Group::Sweep, Mode::Plain, kSweeps, kSweeps, "centre + 3 bandwidths",
              "the sweep's upper end"},
    OptionRow{"--points", "N", Group::Sweep, Mode::Plain, kSweeps, kSweeps, "1001; --tolerance 401",
              "points of the linear sweep, both ends included, 2-1000000"},
    OptionRow{"--values", "exact|shown|parts", Group::Sweep, Mode::Plain, kValued, kValued, "exact",
              "the designed values, the values as the boxes show them, or the values\n"
              "of the parts chosen (circuits with a part that cannot be made are left\n"
              "out, and said so on stderr); a Touchstone file's and a deck's comment\n"
              "says which, with the coils' and capacitors' Q. --json and a designer's\n"
              "circuit: exact or parts"},
    OptionRow{"--coil-q", "Q", Group::Sweep, Mode::Plain, kLossy, kDesignedLossy, "lossless",
              "quality factor of the coils: a series resistance of omega L / Q; in a\n"
              "deck it follows the sweep's frequency (ngspice's hertz); a designer's\n"
              "deck is lossless, and the coupled designer's own --coil-q goes with\n"
              "its plain listing, --json and --parts too"},
    OptionRow{"--cap-q", "Q", Group::Sweep, Mode::Plain, kLossy, kDesignedLossy, "lossless",
              "quality factor of the capacitors: a series resistance of 1 / (omega C Q)"},
    OptionRow{"--circuit", "ID", Group::Sweep, Mode::Plain, kOneCircuit, kOneCircuit,
              "every drawn circuit; --touchstone, --fit and --sheet: the design's only one",
              "the one circuit of the design to work on (a designer's: its own id)"},

    OptionRow{"--cap-tol", "PCT", Group::Tolerance, Mode::Plain, kTolerance, kTolerance, "5",
              "the capacitors' tolerance in per cent, at least 0 and below 100"},
    OptionRow{"--coil-tol", "PCT", Group::Tolerance, Mode::Plain, kTolerance, kTolerance, "5",
              "the coils' tolerance in per cent, at least 0 and below 100"},
    OptionRow{"--samples", "N", Group::Tolerance, Mode::Plain, kTolerance, kTolerance, "1000",
              "circuits drawn, 1-1000000"},
    OptionRow{"--seed", "S", Group::Tolerance, Mode::Plain, kTolerance, kTolerance, "1",
              "the seed of the generator, std::mt19937_64: the same seed gives the\n"
              "same figures on any machine"},

    OptionRow{"--series", "E6|E12|E24", Group::Parts, Mode::Plain, kPartsChosen, kPartsChosen, "E12",
              "capacitor values"},
    OptionRow{"--trimmers", "", Group::Parts, Mode::Plain, kPartsChosen, kPartsChosen, "none",
              "a fixed capacitor and a trimmer set to the exact value, where one of\n"
              "2-10, 4-20, 6-30, 10-60 pF makes up the difference"},
    OptionRow{"--core", "NAME", Group::Parts, Mode::Plain, kPartsChosen, kPartsChosen,
              "a core of the mix suiting the frequency",
              "wind every coil on this toroid (T-12-2 ... T-200-6), or air for\n"
              "air-core coils; a designer's coil given by --coil-core and --coil-turns\n"
              "stays as wound"},
    OptionRow{"--air-form", "MM", Group::Parts, Mode::Plain, kPartsChosen, kPartsChosen, "6",
              "air-core coils: the form's diameter"},
    OptionRow{"--air-wire", "MM", Group::Parts, Mode::Plain, kPartsChosen, kPartsChosen, "0.8",
              "air-core coils: the wire, one of 0.25 0.315 0.4 0.5 0.63 0.8 1.0"},
};

// The options' modes, in words: "--response, --spice or --touchstone".
std::string modeList(Modes modes)
{
    // Plain comes first, then the modes in kRows order. For example, Response|Spice|Touchstone
    // gives "--response, --spice or --touchstone"; an empty set gives "".
    std::vector<std::string> names;
    if (modes & bit(Mode::Plain))
        names.emplace_back("the plain listing");
    for (const OptionRow& row : kRows)
        if (row.group == Group::Mode && (modes & bit(row.mode)))
            names.emplace_back(row.name);
    std::string out;
    // The first name has no separator, the last gets " or ", and the rest get ", ".
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return out;
}

}  // namespace

std::string rangeNumber(double v)
{
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr;
    return std::string(buf, end);
}

namespace {

// A designer's option and its value, checked against its row of the
// designer's table.
void checkInput(const DesignerInput& in, std::string_view v)
{
    const std::string option(in.option);
    switch (in.kind) {
    case InputKind::Number: {
        // positiveNumber already refuses zero, negative and non-finite text. A row with ranged
        // false, such as the coils' Q, is then accepted at any positive size.
        const double x = positiveNumber(option, v);
        if (in.ranged && !(x >= in.from && x <= in.to))
            throw UsageError{option + " needs a number from " + rangeNumber(in.from) + " to " + rangeNumber(in.to) + ", not \""
                             + std::string(v) + "\""};
        return;
    }
    case InputKind::Whole: {
        const double x = positiveNumber(option, v);
        // A fractional value is refused, as is a value outside the row's range: --order 3.5, or
        // --order 9 for coupled (2-8).
        if (x != std::floor(x) || x < in.from || x > in.to)
            throw UsageError{option + " needs a whole number from " + rangeNumber(in.from) + " to " + rangeNumber(in.to)
                             + ", not \"" + std::string(v) + "\""};
        return;
    }
    case InputKind::Choice:
        // The word must be one of the choices exactly, with case counted; the message lists the
        // bar-separated choices as they stand.
        if (choicePlace(in, v) < 0)
            throw UsageError{option + " is " + std::string(in.choices) + ", not \"" + std::string(v) + "\""};
        return;
    case InputKind::Coil:
        // Besides a core that findCore knows, only the word "air" is accepted.
        if (v != "air" && !findCore(v))
            throw UsageError{option + " needs a core of the table (T-12-2 ... T-200-6) or air"};
        return;
    // Check rows carry no option, so findOption never yields one here.
    case InputKind::Check: return;
    }
}

// Reads a shared option's value into the command.
void readShared(Command& c, const OptionRow& row, std::string_view v)
{
    // Dispatches on the row's name, so every shared option needs a branch here or in
    // setPartsOption; any other row is read as nothing.
    const std::string_view a = row.name;
    if (a == "--from" || a == "--to") {
        (a == "--from" ? c.from : c.to) = positiveNumber(a, v);
    } else if (a == "--points") {
        const double n = positiveNumber(a, v);
        // 2.5, 1 and 2000000 are all refused.
        if (n < 2 || n > 1000000 || n != std::floor(n))
            throw UsageError{"--points needs a whole number from 2 to 1000000"};
        c.points = static_cast<int>(n);
    } else if (a == "--values") {
        if (v != "exact" && v != "shown" && v != "parts")
            throw UsageError{"--values is exact, shown or parts, not \"" + std::string(v) + "\""};
        c.values = v == "exact" ? Values::Exact : v == "shown" ? Values::Shown : Values::Parts;
    } else if (a == "--coil-q") {
        c.losses.coilQ = positiveNumber(a, v);
    } else if (a == "--cap-q") {
        c.losses.capacitorQ = positiveNumber(a, v);
    } else if (a == "--circuit") {
        c.circuit = v;
    } else if (row.group == Group::Parts) {
        // setPartsOption returns its complaint, or an empty string when the value is taken.
        if (const std::string wrong = setPartsOption(c.parts, a, v); !wrong.empty())
            throw UsageError{wrong};
    }
}

// The modes an option goes with in this command: a designer's own input
// that is also a shared option (the coupled designer's --coil-q) goes with
// the modes that show the design too.
Modes modesOf(const Command& c, const OptionRow& row, const DesignerInputs* inputs)
{
    // Without a designer, the calculator's set applies. With one, a shared option that is also one
    // of the designer's own inputs gains the modes that show the design. The coupled designer's
    // --coil-q thus goes with the plain listing, --json and --parts on top of kDesignedLossy,
    // while the ladder, which has no --coil-q, gets kDesignedLossy alone.
    if (!c.designer)
        return row.calculators;
    Modes modes = row.designers;
    if (inputs && findOption(*inputs, row.name))
        modes |= kAsDesigned;
    return modes;
}

// The column the words of --help begin at.
constexpr std::size_t kHelpColumn = 25;

// An option's first lines of --help: its name and argument, then its words
// from the column (on a line of their own when the name reaches it).
std::string helpLines(const OptionRow& row)
{
    // "  --from MHz" is 12 characters and is padded to column 25. "  --values exact|shown|parts"
    // is 28, so its words start on a new line indented 25.
    std::string first = "  " + std::string(row.name) + (row.argument.empty() ? "" : " " + std::string(row.argument));
    first = first.size() < kHelpColumn ? first + std::string(kHelpColumn - first.size(), ' ')
                                       : first + "\n" + std::string(kHelpColumn, ' ');
    std::string help(row.help);
    // Indents each continuation line of the help. The search resumes after the old newline, and
    // the inserted spaces hold no newline.
    for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
        help.insert(at + 1, kHelpColumn, ' ');
    return first + help + "\n";
}

}  // namespace

std::span<const OptionRow> optionTable() { return kRows; }

// Finds a row by its exact option name with a linear search; nullptr for any other word, including
// a designer's own option that has no shared row.
const OptionRow* findOptionRow(std::string_view name)
{
    const auto* row = std::find_if(kRows.begin(), kRows.end(), [name](const OptionRow& r) { return r.name == name; });
    return row == kRows.end() ? nullptr : &*row;
}

// Returns an empty string for a mode with no row in the table.
std::string modeName(Mode mode)
{
    if (mode == Mode::Plain)
        return "the plain listing (no mode)";
    for (const OptionRow& row : kRows)
        if (row.group == Group::Mode && row.mode == mode)
            return std::string(row.name);
    return {};
}

// Looks only at options recorded in given. Mode options are never recorded there, so has("--json")
// is false even when --json was given.
bool Command::has(std::string_view option) const
{
    return std::any_of(given.begin(), given.end(), [option](const auto& g) { return g.first == option; });
}

// Looks up each recorded option's row; a designer's own option with no shared row counts for no
// group.
bool Command::hasGroup(Group group) const
{
    return std::any_of(given.begin(), given.end(), [group](const auto& g) {
        const OptionRow* row = findOptionRow(g.first);
        return row && row->group == group;
    });
}

// Runs before parsing, so a designer's options are known wherever its name stands: "--f0 10
// coupled" works as well as "coupled --f0 10". The first word that names a designer wins.
const Designer* namedDesigner(std::span<const std::string_view> args)
{
    for (const std::string_view a : args) {
        if (a == "--")
            break;
        if (const Designer* d = findDesigner(a))
            return d;
    }
    return nullptr;
}

Command parseCommand(std::span<const std::string_view> given, Program program)
{
    // A vector lets value() and the "--" handling index and step through the arguments.
    const std::vector<std::string_view> args(given.begin(), given.end());
    Command c;
    c.designer = namedDesigner(args);
    const DesignerInputs* inputs = c.designer ? findDesignerInputs(c.designer->name) : nullptr;
    std::string_view modeOption;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // Consumes the next argument as this option's value, moving i past it; an option at the
        // very end is a usage error.
        const auto value = [&] {
            if (i + 1 >= args.size())
                throw UsageError{std::string(a) + " needs a value"};
            return args[++i];
        };
        // With a designer, its name and "--" are simply skipped, so words after "--" are still
        // parsed as options.
        if (c.designer && (a == c.designer->name || a == "--"))
            continue;
        if (a == "--") {
            // Without a designer, everything after "--" is positional, even words that begin with
            // "--".
            c.positional.insert(c.positional.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        const DesignerInput* own = inputs ? findOption(*inputs, a) : nullptr;
        const OptionRow* row = findOptionRow(a);
        // A mode of the other program counts as unknown here: lcfilter-cli refuses --sheet as an
        // unknown option.
        if (row && row->group == Group::Mode && row->program != program)
            row = nullptr;
        // Followed by a word, --response is a designer's option (the kind
        // of response); alone, the mode.
        if (own && row && row->group == Group::Mode
            && (i + 1 >= args.size() || args[i + 1].starts_with("--") || args[i + 1] == c.designer->name))
            own = nullptr;
        // A designer's own input is checked against its row and stored for the designer. If it is
        // also a shared option (the coupled --coil-q), it sets the command too. It is recorded in
        // given, so it faces the mode check below.
        if (own) {
            const std::string_view v = value();
            checkInput(*own, v);
            c.designerOptions[std::string(a)] = std::string(v);
            if (row)
                readShared(c, *row, v);
            c.given.emplace_back(a, v);
        } else if (row && row->group == Group::Mode) {
            // Repeating the same mode is allowed; two different modes are not.
            if (!modeOption.empty() && modeOption != a)
                throw UsageError{std::string(modeOption) + " and " + std::string(a) + " are two modes: choose one"};
            modeOption = a;
            c.mode = row->mode;
            // The modes that take a file are --fit and --sheet; any mode with an argument other
            // than --fit stores it as the sheet's file.
            if (!row->argument.empty())
                (c.mode == Mode::Fit ? c.fitFile : c.sheetFile) = value();
        } else if (row && row->group == Group::Tolerance) {
            // A tolerance option is read by readToleranceOption; a non-empty message it returns
            // becomes the usage error.
            if (const std::optional<std::string> mistake = readToleranceOption(args, i, c.tolerance);
                mistake && !mistake->empty())
                throw UsageError{*mistake};
            c.given.emplace_back(a, args[i]);
        } else if (row) {
            // A flag such as --trimmers takes no value and is recorded with an empty one.
            const std::string_view v = row->argument.empty() ? std::string_view{} : value();
            readShared(c, *row, v);
            c.given.emplace_back(a, v);
        } else if (c.designer) {
            throw UsageError{"unknown option " + std::string(a) + " for " + std::string(c.designer->name)};
        } else if (a.starts_with("--")) {
            throw UsageError{"unknown option " + std::string(a)};
        } else {
            c.positional.push_back(a);
        }
    }
    if (program == Program::Sheet && c.sheetFile.empty())
        throw UsageError{"--sheet needs a file name"};
    // Runs only after every argument is read, so the required options may come in any order.
    if (c.designer)
        checkRequiredOptions(*c.designer, c.designerOptions);

    // Which option goes with which mode: the table's, and the few rules of
    // a value.
    for (const auto& [option, v] : c.given) {
        const OptionRow* row = findOptionRow(option);
        if (!row || row->group == Group::Mode)
            continue;  // a designer's own input goes with every mode
        // lcfilter-cli's messages name its own modes alone.
        const Modes modes = modesOf(c, *row, inputs) & (program == Program::Cli ? ~bit(Mode::Sheet) : ~Modes{0});
        if (!(modes & bit(c.mode)))
            throw UsageError{std::string(option) + " does not go with " + modeName(c.mode) + "; it goes with "
                             + modeList(modes)};
    }
    if (c.has("--values") && c.values == Values::Shown) {
        if (c.designer)
            throw UsageError{"--values shown does not go with " + modeName(c.mode) + " of " + std::string(c.designer->name)
                             + ": a designed circuit has no boxes; --values with " + std::string(c.designer->name)
                             + " is exact or parts"};
        if (c.mode == Mode::Json)
            throw UsageError{"--values shown does not go with --json: its texts are the values as the boxes show "
                             "them; --values with --json is exact or parts"};
    }
    // Even in modes whose set allows the parts options (kPartsChosen), they need --parts or
    // --values parts. For example, --series E24 with --response alone is refused.
    if (c.mode != Mode::Parts && c.values != Values::Parts) {
        for (const auto& [option, v] : c.given)
            if (const OptionRow* row = findOptionRow(option); row && row->group == Group::Parts)
                throw UsageError{std::string(option) + " does not go with " + modeName(c.mode)
                                 + " without --values parts: the parts options go with --parts or --values parts"};
    }
    // Compared only when both ends are given; a single end is checked against nothing here.
    if (c.from && c.to && *c.from >= *c.to)
        throw UsageError{"--from must lie below --to"};
    // Runs after the loop, so an explicit --points still wins over 401.
    if (c.mode == Mode::Tolerance && !c.has("--points"))
        c.points = kTolerancePoints;
    return c;
}

// Rows of the sheet program are left out, so lcfilter-cli's --help never shows --sheet.
std::string modesHelp()
{
    std::string out;
    for (const OptionRow& row : kRows) {
        if (row.group != Group::Mode || row.program != Program::Cli)
            continue;
        out += helpLines(row);
    }
    return out;
}

// The mode group has no heading here; its rows are printed by modesHelp.
std::string optionsHelp()
{
    const std::pair<Group, std::string_view> headings[] = {
        {Group::Sweep, "OPTIONS"},
        {Group::Tolerance, "TOLERANCE"},
        {Group::Parts, "PARTS (with --parts, and with --values parts)"}};
    std::string out;
    for (const auto& [group, heading] : headings) {
        out += std::string(heading) + "\n";
        for (const OptionRow& row : kRows) {
            if (row.group != group)
                continue;
            const std::string indent(kHelpColumn, ' ');
            out += helpLines(row);
            if (!row.fallback.empty())
                out += indent + "default: " + std::string(row.fallback) + "\n";
            // For --coil-q this gives "--response, --spice, --touchstone or --tuning".
            out += indent + "with: " + modeList(row.calculators & ~bit(Mode::Sheet)) + "\n";
            // Printed only when a designer's set differs. For --coil-q the designer's line drops
            // --spice, since a designer's deck stays lossless.
            if (row.designers != row.calculators)
                out += indent + "with a designer: " + modeList(row.designers & ~bit(Mode::Sheet)) + "\n";
        }
        out += "\n";
    }
    return out;
}

}  // namespace lcf::cli
