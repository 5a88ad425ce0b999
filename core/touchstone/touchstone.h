#pragma once

// Touchstone files: the S-parameters of a one- or two-port over a list of
// frequencies, as measuring instruments and simulators exchange them.
//
// Written: version 1.1 ("# Hz S RI R 50", S11 S21 S12 S22 on one line per
// frequency, 17 significant digits) when both ports have the same
// reference resistance, version 2.0 with [Reference] when they differ.
//
// Read: versions 1.0, 1.1 and 2.0, one and two ports. The option line in
// any order and case, its missing fields defaulted (GHz S MA R 50); "!"
// comments anywhere; a frequency's numbers split over lines (each
// frequency on a line of its own, no pair of numbers split); the keywords
// of version 2.0. Noise data (after the network data of a two-port: in
// version 1 from the first line whose frequency does not rise, five
// numbers to that line and every line after it) are checked, not kept:
// five numbers a line, the frequencies rising. Y, Z, H and G parameters,
// more than two ports and every damaged line are refused with the line
// that says so.

#include <array>
#include <complex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lcf::touchstone {

// One frequency. A one-port has only s11 (the others left 0).
struct SPoint {
    double hz = 0;
    std::complex<double> s11, s21, s12, s22;
};

struct SParameters {
    int ports = 2;                            // 1 or 2
    std::array<double, 2> reference{50, 50};  // ohm, port 1 and port 2
    std::vector<SPoint> points;               // frequencies rising
};

// Why a text is not a Touchstone file we read: the line (from 1; 0 for the
// file as a whole) and what is wrong there, in English.
struct ReadError {
    int line = 0;
    std::string message;
};

using ReadResult = std::variant<SParameters, ReadError>;

// The most frequencies a file may hold; beyond, the file is refused, not
// read into memory without end.
inline constexpr std::size_t kMostFrequencies = 1'000'000;

// The port count a file name's extension gives (.s1p 1, .s2p 2, in any
// case), or nullopt for any other name.
[[nodiscard]] std::optional<int> portsOfFileName(std::string_view name);

// Reads a Touchstone text. `ports` is the port count of a version 1 file
// (from its name); without it the first line of data tells (three numbers:
// one port). A version 2.0 file states its own.
[[nodiscard]] ReadResult read(std::string_view text, std::optional<int> ports = std::nullopt);

// How a file gives its numbers: each parameter as real and imaginary
// parts, magnitude and angle, or decibels and angle (degrees); the
// frequency's unit; version 2.0 even when both references are the same.
enum class Pair { RealImaginary, MagnitudeAngle, DecibelAngle };
enum class FrequencyUnit { Hz, KHz, MHz, GHz };
struct WriteFormat {
    Pair pair = Pair::RealImaginary;
    FrequencyUnit unit = FrequencyUnit::Hz;
    bool version2 = false;
};

// The file's text. `comments` go first, each line behind "! ". 17
// significant digits; by default frequencies in Hz, real and imaginary
// parts.
[[nodiscard]] std::string write(const SParameters& s, const std::vector<std::string>& comments = {},
                                const WriteFormat& format = {});

}  // namespace lcf::touchstone
