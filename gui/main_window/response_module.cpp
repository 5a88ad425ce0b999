/*
 * Finds the response module beside the core library that the dynamic loader mapped, loads it with
 * QLibrary and calls its exported factory to build the response window. An empty path or a missing
 * symbol puts the reason in failure and returns null.
 */
#include "main_window/response_module.h"

#include <QFileInfo>
#include <QLibrary>

#include <link.h>

#include <cstddef>
#include <string_view>

namespace lcf {
namespace {

// The path the dynamic loader opened the core library by, or empty.
QString coreLibraryPath()
{
    QString found;
    // The walk visits each loaded object in turn. Returning 1 stops it at the first object whose
    // file name, after the last slash, equals LCF_CORE_LIBRARY.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) -> int {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            const std::size_t slash = path.rfind('/');
            const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
            if (file != LCF_CORE_LIBRARY)
                return 0;
            *static_cast<QString*>(data) = QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
            return 1;
        },
        &found);
    return found;
}

}  // namespace

QString responseModulePath()
{
    const QString core = coreLibraryPath();
    if (core.isEmpty())
        return {};
    return QFileInfo(core).absolutePath() + QStringLiteral("/" LCF_RESPONSE_MODULE);
}

ResponseView* createResponseView(QWidget* parent, QString& failure)
{
    const QString path = responseModulePath();
    if (path.isEmpty()) {
        failure = QStringLiteral(LCF_CORE_LIBRARY " is not loaded");
        return nullptr;
    }
    QLibrary module(path);  // the module stays loaded: nothing unloads it
    // A null resolve covers both a module that cannot be loaded and a missing symbol, and
    // errorString tells which.
    const auto create = reinterpret_cast<CreateResponseView>(module.resolve(kCreateResponseView));
    if (!create) {
        failure = module.errorString();
        return nullptr;
    }
    return create(parent);
}

}  // namespace lcf
