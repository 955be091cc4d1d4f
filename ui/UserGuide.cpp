/*
 * Finds the user guide relative to the running program and opens it through the given opener,
 * telling its path when opening fails.
 */
#include "ui/UserGuide.h"

#include <QCoreApplication>
#include <QDir>

namespace vx {

QUrl UserGuideUrl() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // cleanPath folds the "..", so the path shown reads plainly.
    return QUrl::fromLocalFile(
        QDir::cleanPath(programFolder.filePath(QStringLiteral("../share/doc/vxtexturetool/guide.html"))));
}

void OpenUserGuide(const std::function<bool(const QUrl&)>& open, const std::function<void(const QString&)>& tell) {
    const QUrl guide = UserGuideUrl();
    if (!open(guide))
        tell(QStringLiteral("No web browser could be started. The user guide is at:\n") + guide.toLocalFile());
}

}  // namespace vx
