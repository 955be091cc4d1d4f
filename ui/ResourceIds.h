// The numbers of the program's pictures and sounds. The artwork generator
// names each file after its number and the windows ask for them by it, so
// both take the numbers from here.
#pragma once

namespace vx {

// One hover button's four pictures; a disabled number of 0 means the button
// shows its normal picture when disabled.
struct ButtonBitmaps {
    int normal;
    int pressed;
    int hover;
    int disabled;
};

inline constexpr ButtonBitmaps kCloseButtonBitmaps{144, 140, 145, 0};
inline constexpr ButtonBitmaps kMinimizeButtonBitmaps{163, 161, 162, 0};
inline constexpr ButtonBitmaps kAboutButtonBitmaps{160, 164, 165, 0};
inline constexpr ButtonBitmaps kLoadButtonBitmaps{142, 141, 146, 195};
inline constexpr ButtonBitmaps kSaveButtonBitmaps{155, 153, 154, 196};
inline constexpr ButtonBitmaps kImportButtonBitmaps{152, 150, 151, 193};
inline constexpr ButtonBitmaps kExportButtonBitmaps{149, 147, 148, 190};
inline constexpr ButtonBitmaps kSettingsButtonBitmaps{158, 156, 157, 191};
inline constexpr ButtonBitmaps kSaveBitmapsButtonBitmaps{198, 202, 203, 197};
inline constexpr ButtonBitmaps kBrowseButtonBitmaps{170, 171, 172, 0};
inline constexpr ButtonBitmaps kSaveTextButtonBitmaps{173, 174, 175, 0};
inline constexpr ButtonBitmaps kCancelTextButtonBitmaps{176, 177, 178, 0};

// The main window's nine skin pieces: top-left, top, top-right, left,
// centre, right, bottom-left, bottom, bottom-right.
inline constexpr int kMainSkinBitmaps[9] = {136, 138, 130, 133, 134, 135, 131, 139, 132};

inline constexpr int kLogoBitmap = 143;
inline constexpr int kAboutBackgroundBitmap = 166;
inline constexpr int kSettingsBackgroundBitmap = 169;
inline constexpr int kExportBackgroundBitmap = 186;

inline constexpr int kProgramIconId = 207;

inline constexpr int kGreetingWave = 167;      // the About box's figures
inline constexpr int kConfirmationWave = 181;  // settings saved

}  // namespace vx
