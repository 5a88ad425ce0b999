#pragma once

#include <QString>

#include <string_view>

namespace lcf {

// The tables hold UTF-8 string views; Qt wants QString.
[[nodiscard]] inline QString qs(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace lcf
