#include "ui/Resources.h"

#include <QDir>
#include <QHash>

// The compiled-in resources live in a static library; nothing refers to their
// registration, so it must be pulled in explicitly (outside any namespace).
static void RegisterCompiledResources()
{
    Q_INIT_RESOURCE(vxresources);
}

namespace vx {
namespace {

// Maps "<kind>_<number>" to the full resource path, read once from the
// compiled-in folder, whose names are "<kind>_<number>_<what>.<ext>".
const QHash<QString, QString>& ResourceIndex()
{
    static const QHash<QString, QString> index = [] {
        RegisterCompiledResources();
        QHash<QString, QString> paths;
        const QDir folder(QStringLiteral(":/res"));
        for (const QString& name : folder.entryList(QDir::Files)) {
            const QStringList parts = name.split(QLatin1Char('_'));
            if (parts.size() >= 2)
                paths.insert(parts[0] + QLatin1Char('_') + parts[1], folder.filePath(name));
        }
        return paths;
    }();
    return index;
}

QString ResourcePath(const char* kind, int id)
{
    return ResourceIndex().value(QLatin1String(kind) + QLatin1Char('_') + QString::number(id));
}

} // namespace

QString BitmapResourcePath(int id)
{
    return ResourcePath("bitmap", id);
}

QPixmap LoadBitmapResource(int id)
{
    const QString path = BitmapResourcePath(id);
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

QUrl WaveResourceUrl(int id)
{
    const QString path = ResourcePath("wave", id);
    return path.isEmpty() ? QUrl() : QUrl(QStringLiteral("qrc") + path);
}

QIcon LoadProgramIcon()
{
    return QIcon(ResourcePath("icon", kProgramIconId));
}

} // namespace vx
