#include "ui/UserGuide.h"

#include <QCoreApplication>
#include <QDir>

namespace vx {

QUrl UserGuideUrl()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return QUrl::fromLocalFile(
        QDir::cleanPath(programFolder.filePath(QStringLiteral("../share/doc/vxtexturetool/guide.html"))));
}

} // namespace vx
