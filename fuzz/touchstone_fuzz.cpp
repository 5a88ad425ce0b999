// The Touchstone reader on any text. Beside "no crash, no sanitizer
// report, no allocation beyond the input's size":
//  - a refusal names a line of the text (or 0) and says why;
//  - what is read has one or two ports, positive references, finite
//    values and rising frequencies;
//  - written again and read back, it is the same, bit for bit;
//  - a file of version 1 read, a line of network data added whose
//    frequency does not rise (0 Hz) is refused at that line, whether or
//    not noise data came before it: never dropped as noise.

#include "fuzz/fuzz_checks.h"
#include "touchstone/touchstone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

bool finite(std::complex<double> z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lcf::touchstone;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first byte picks the port count a file name would give.
    const std::optional<int> ports = size == 0 || data[0] % 3 == 0 ? std::nullopt : std::optional<int>(data[0] % 3);
    const ReadResult result = read(text, ports);
    if (const auto* error = std::get_if<ReadError>(&result)) {
        const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        lcf::fuzz::require(error->line >= 0 && error->line <= lines, "a refusal names a line beyond the text", text);
        lcf::fuzz::require(!error->message.empty(), "a refusal without a reason", text);
        return 0;
    }
    const SParameters& s = std::get<SParameters>(result);
    lcf::fuzz::require(s.ports == 1 || s.ports == 2, "a port count other than 1 or 2", text);
    lcf::fuzz::require(s.reference[0] > 0 && s.reference[1] > 0 && std::isfinite(s.reference[0])
                           && std::isfinite(s.reference[1]),
                       "a reference not above 0", text);
    lcf::fuzz::require(!s.points.empty() && s.points.size() <= kMostFrequencies, "no points, or too many", text);
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        const SPoint& p = s.points[i];
        lcf::fuzz::require(std::isfinite(p.hz) && p.hz >= 0 && (i == 0 || p.hz > s.points[i - 1].hz),
                           "frequencies not finite and rising", text);
        lcf::fuzz::require(finite(p.s11) && finite(p.s21) && finite(p.s12) && finite(p.s22), "a value not finite",
                           text);
    }
    if (text.find('[') == std::string_view::npos) {  // version 2.0 needs its keywords
        const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 2;
        const ReadResult added = read(std::string(text) + (s.ports == 1 ? "\n0 0 0\n" : "\n0 0 0 0 0 0 0 0 0\n"), ports);
        const auto* e = std::get_if<ReadError>(&added);
        lcf::fuzz::require(e && e->line == lines, "a line whose frequency does not rise is not refused at its line",
                           text);
    }
    const ReadResult again = read(write(s), s.ports);
    const auto* back = std::get_if<SParameters>(&again);
    lcf::fuzz::require(back && back->ports == s.ports && back->reference == s.reference
                           && back->points.size() == s.points.size(),
                       "what was read does not read back", text);
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        const SPoint &a = s.points[i], &b = back->points[i];
        lcf::fuzz::require(a.hz == b.hz && a.s11 == b.s11 && a.s21 == b.s21 && a.s12 == b.s12 && a.s22 == b.s22,
                           "a value changed on the way back", text);
    }
    return 0;
}
