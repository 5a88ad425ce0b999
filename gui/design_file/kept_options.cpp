/*
 * Reads and writes the response options through QSettings under one group, visiting every option
 * with forEachOption so that the keys are the option names. Reading starts from the defaults and
 * replaces an option only when a stored value exists and optionProblem finds nothing wrong with
 * it.
 */
#include "design_file/kept_options.h"

#include <QSettings>
#include <QString>

namespace lcf {
namespace {

const QString kGroup = QStringLiteral("response");

QString key(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

}  // namespace

ResponseOptions keptResponseOptions()
{
    QSettings settings;
    settings.beginGroup(kGroup);
    ResponseOptions kept;
    // A key never written gives an invalid QVariant, and the option keeps its default.
    forEachOption(kept, [&settings](std::string_view name, auto& value) {
        const QVariant v = settings.value(key(name));
        if (!v.isValid())
            return;
        using T = std::decay_t<decltype(value)>;
        T read{};
        if constexpr (std::is_same_v<T, std::string>) {
            read = v.toString().toStdString();
            // The core as an earlier version kept it, the list's own words.
            if (read == "コア自動選択")
                read = "auto";
            else if (read == "空芯")
                read = "air";
        } else {
            read = v.value<T>();
        }
        if (!optionProblem(name, read))
            value = read;
    });
    return kept;
}

void keepResponseOptions(const ResponseOptions& options)
{
    QSettings settings;
    settings.beginGroup(kGroup);
    forEachOption(options, [&settings](std::string_view name, const auto& value) {
        using T = std::decay_t<decltype(value)>;
        // A std::string is stored as a QString, which the reading side turns back with toString.
        if constexpr (std::is_same_v<T, std::string>)
            settings.setValue(key(name), QString::fromStdString(value));
        else
            settings.setValue(key(name), value);
    });
}

}  // namespace lcf
