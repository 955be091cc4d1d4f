#include "ui/Resources.h"

#include <QDir>
#include <QGuiApplication>
#include <QHash>

// The compiled-in resources live in a static library; nothing refers to their
// registration, so it must be pulled in explicitly (outside any namespace).
static void RegisterCompiledResources() { Q_INIT_RESOURCE(vxresources); }

namespace vx {
namespace {

// Maps "<kind>_<number>" to the full resource path, read once from the
// compiled-in folder, whose names are "<kind>_<number>_<what>.<ext>". The
// pictures drawn at twice the size ("...@2x.png") are found beside these.
const QHash<QString, QString>& ResourceIndex() {
    static const QHash<QString, QString> index = [] {
        RegisterCompiledResources();
        QHash<QString, QString> paths;
        const QDir folder(QStringLiteral(":/res"));
        for (const QString& name : folder.entryList(QDir::Files)) {
            const QStringList parts = name.split(QLatin1Char('_'));
            if (parts.size() >= 2 && !name.contains(QLatin1Char('@')))
                paths.insert(parts[0] + QLatin1Char('_') + parts[1], folder.filePath(name));
        }
        return paths;
    }();
    return index;
}

QString ResourcePath(const char* kind, int id) {
    return ResourceIndex().value(QLatin1String(kind) + QLatin1Char('_') + QString::number(id));
}

// The path of the picture drawn at twice the size beside path's.
QString LargePath(const QString& path) { return QString(path).insert(path.size() - 4, QLatin1String("@2x")); }

}  // namespace

QString BitmapResourcePath(int id) { return ResourcePath("bitmap", id); }

QPixmap LoadBitmapResource(int id) {
    const QString path = BitmapResourcePath(id);
    if (path.isEmpty()) return QPixmap();
    // On a dense screen the picture drawn at twice the size, so that Qt does
    // not scale the small one up.
    if (qGuiApp != nullptr && qGuiApp->devicePixelRatio() > 1.0) {
        QPixmap large(LargePath(path));
        if (!large.isNull()) {
            large.setDevicePixelRatio(2.0);
            return large;
        }
    }
    return QPixmap(path);
}

QUrl WaveResourceUrl(int id) {
    const QString path = ResourcePath("wave", id);
    return path.isEmpty() ? QUrl() : QUrl(QStringLiteral("qrc") + path);
}

QIcon LoadProgramIcon() {
    const QString path = ResourcePath("icon", kProgramIconId);
    QIcon icon(path);
    icon.addFile(LargePath(path));
    return icon;
}

}  // namespace vx
