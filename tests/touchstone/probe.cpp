// What the Touchstone reader makes of a file, and a file of a circuit with
// unequal ends (which no calculator draws), for the cross-check against
// scikit-rf (skrf_check.py).
//
//   touchstone_probe read FILE      ports, references, then a line per frequency:
//                                   Hz and the real and imaginary parts of
//                                   S11 (S21 S12 S22), 17 significant digits
//   touchstone_probe unequal FILE   writes the file (version 2.0) and prints its
//                                   S-parameters as computed, as `read` prints them

#include "touchstone/s_parameters.h"
#include "touchstone/touchstone.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace lcf;
using namespace lcf::touchstone;

void print(const SParameters& s)
{
    std::printf("ports %d\nreference %.17g %.17g\n", s.ports, s.reference[0], s.reference[1]);
    for (const SPoint& p : s.points) {
        std::printf("%.17g %.17g %.17g", p.hz, p.s11.real(), p.s11.imag());
        if (s.ports == 2)
            std::printf(" %.17g %.17g %.17g %.17g %.17g %.17g", p.s21.real(), p.s21.imag(), p.s12.real(), p.s12.imag(),
                        p.s22.real(), p.s22.imag());
        std::printf("\n");
    }
}

// An L section from 50 ohm up to 200 ohm at 10 MHz, a tapped coil across
// its output for a part that is not symmetric either way.
model::Circuit unequalEnds()
{
    model::Circuit c;
    c.id = "match";
    c.sourceResistance = 50;
    c.loadResistance = 200;
    using model::PartKind;
    c.parts.push_back({"L1", PartKind::Coil, 1.3783e-6, 0, "uH", "", "in", "out", "", {}});
    c.parts.push_back({"C1", PartKind::Capacitor, 137.83e-12, 0, "pF", "", "out", "0", "", {}});
    c.parts.push_back({"L2", PartKind::TappedCoil, 20e-6, 0.3, "uH", "", "out", "0", "tap", {}});
    c.parts.push_back({"C2", PartKind::Capacitor, 47e-12, 0, "pF", "", "tap", "0", "", {}});
    return c;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc == 3 ? argv[1] : "";
    if (command == "read") {
        std::ifstream in(argv[2], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const ReadResult r = read(text.str(), portsOfFileName(argv[2]));
        if (const auto* e = std::get_if<ReadError>(&r)) {
            std::fprintf(stderr, "%s:%d: %s\n", argv[2], e->line, e->message.c_str());
            return 1;
        }
        print(std::get<SParameters>(r));
        return 0;
    }
    if (command == "unequal") {
        const SParameters s = sParameters(unequalEnds(), {1, 30, 59});
        std::ofstream(argv[2], std::ios::binary) << write(s, {"an L section from 50 to 200 ohm"});
        print(s);
        return 0;
    }
    std::fputs("usage: touchstone_probe read|unequal FILE\n", stderr);
    return 2;
}
