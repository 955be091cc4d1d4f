// Where the user guide is: docs/guide.html is installed as
// <prefix>/share/doc/vxtexturetool/guide.html, beside the program's
// <prefix>/bin, and the build copies it to the same place under build/.
#pragma once

#include <QUrl>

namespace vx {

// The guide as a file address, found relative to the running program.
QUrl UserGuideUrl();

} // namespace vx
