// Where things lie on the skinned windows. The artwork generator draws the
// boxes, zones and strips into the backgrounds and the windows place their
// controls over them, so both take the rectangles from here.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vx {

inline constexpr int kMainWindowWidth = 570;
inline constexpr int kMainWindowHeight = 510;
inline constexpr int kMainDragStrip = 38;    // the main window and the About box
inline constexpr int kDialogDragStrip = 30;  // the export and settings dialogs
// The corners of the main window's nine-piece skin are squares of this side.
inline constexpr int kMainSkinCorner = 38;

// The close button at the right end of the About box's and the dialogs' strip.
inline constexpr QPoint kDialogCloseButton{238, 12};

inline constexpr QSize kAboutSize{269, 175};
// Both bounds included: the link to the user guide and the two figures.
inline constexpr QRect kAboutLinkZone{QPoint(72, 90), QPoint(253, 99)};
inline constexpr QRect kAboutSoundZone{QPoint(173, 113), QPoint(199, 140)};

inline constexpr QSize kExportSize{269, 210};
inline constexpr QRect kExportNameField{69, 44, 179, 16};
inline constexpr QRect kExportCreatorField{69, 69, 179, 16};
inline constexpr QRect kExportDescriptionField{21, 122, 227, 39};

inline constexpr QSize kSettingsSize{269, 250};
inline constexpr QRect kSettingsCreatorField{122, 44, 127, 16};
// The save-state, texture and texture-mod folders, each with a browse button
// to its right, two pixels above the field.
inline constexpr QRect kSettingsFolderFields[3] = {{21, 97, 205, 16}, {21, 141, 205, 16}, {21, 184, 205, 16}};
inline constexpr int kSettingsBrowseButtonX = 230;

}  // namespace vx
