// Qt looks for platform plugins in QT_QPA_PLATFORM_PLUGIN_PATH and in the
// "platforms" folder of each library path. A plugin's names are the keys of
// its metadata, which is read without loading the library; file names do
// not tell them ("libqwayland-generic.so" is "wayland").
#include "qt/platform_plugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>
#include <algorithm>

namespace kavro {

std::vector<std::string> InstalledPlatforms() {
    QStringList folders;
    const QString ownFolder = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!ownFolder.isEmpty()) folders.append(ownFolder);
    for (const QString& libraryPath : QCoreApplication::libraryPaths())
        folders.append(libraryPath + QStringLiteral("/platforms"));

    std::vector<std::string> names;
    for (const QString& folder : folders) {
        const QDir directory(folder);
        for (const QString& file : directory.entryList(QDir::Files)) {
            const QPluginLoader plugin(directory.absoluteFilePath(file));
            const QJsonObject metaData =
                plugin.metaData().value(QStringLiteral("MetaData")).toObject();
            for (const auto& key : metaData.value(QStringLiteral("Keys")).toArray()) {
                std::string name = key.toString().toLower().toStdString();
                if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
                    names.push_back(std::move(name));
            }
        }
    }
    return names;
}

}  // namespace kavro
