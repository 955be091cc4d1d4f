// Where the user guide is: docs/guide.html is installed as
// <prefix>/share/doc/vxtexturetool/guide.html, beside the program's
// <prefix>/bin, and the build copies it to the same place under build/.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace vx {

// The guide as a file address, found relative to the running program.
QUrl UserGuideUrl();

// Opens the guide through open (false: no browser could be started); then
// tell says where the guide lies, so that it can be opened by hand.
void OpenUserGuide(const std::function<bool(const QUrl&)>& open, const std::function<void(const QString&)>& tell);

}  // namespace vx
