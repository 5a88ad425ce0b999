/*
 * Turns sweep results into CSV rows whose columns follow responseCsvHeader, every number written
 * through csvNumber.
 */
#include "network/tables.h"

#include <charconv>

namespace lcf {

std::string csvNumber(double v)
{
    // Holds any 15-digit general form; the longest, such as -1.23456789012345e-308, takes 22
    // characters.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
    return std::string(buf, end);
}

std::string responseCsvHeader(std::string_view leadingColumns)
{
    return std::string(leadingColumns) + "circuit,MHz,S21_dB,S11_dB,delay_ns\n";
}

void appendResponseCsv(std::string& out, std::string_view leadingFields, std::string_view circuit,
                       std::span<const ResponsePoint> points)
{
    for (const ResponsePoint& p : points) {
        // Leading fields go in as given, so they must end with their own comma to line up with the
        // header.
        out += leadingFields;
        out += circuit;
        out += ',';
        out += csvNumber(p.mhz);
        out += ',';
        out += csvNumber(decibels(p.s21));
        out += ',';
        out += csvNumber(decibels(p.s11));
        out += ',';
        // Seconds to nanoseconds: a delay of 2.5e-9 s writes 2.5.
        out += csvNumber(p.delay * 1e9);
        out += '\n';
    }
}

}  // namespace lcf
