// What assistive technology sees of a hover button: a push button named by
// its tip, with its shortcut and a press action; a button that posts nothing
// (the logo) is a picture.
#pragma once

namespace vx {

// Registers the interface with Qt's accessibility; done once, before the
// first hover button is asked for it.
void InstallHoverButtonAccessibility();

}  // namespace vx
