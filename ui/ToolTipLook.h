#pragma once
// The look of every tool tip of the program: white, "Verdana" 8 pt (or the
// closest installed sans-serif), shown 100 ms after the pointer comes to rest.

namespace vx {

inline constexpr int kToolTipDelayMs = 100;

// Installs the font, the white palette and the delay application-wide. Safe to
// call more than once.
void ApplyToolTipLook();

}  // namespace vx
