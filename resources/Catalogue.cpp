/*
 * Lists every generated resource as a file name paired with a deferred renderer, so nothing is
 * drawn or synthesised until an entry's render is called. AddBitmap turns one drawing function
 * into one entry for each scale, and AddButton turns it into one per state that has a resource
 * number. The named builders feed BuildCatalogue, which also adds the program icon and two sounds.
 * BuildDesktopIcons works the same way over the icon sizes.
 */
#include "resources/Catalogue.h"

#include "resources/BackgroundArt.h"
#include "resources/ButtonArt.h"
#include "resources/IconArt.h"
#include "resources/PanelArt.h"
#include "resources/WaveSynth.h"
#include "ui/ResourceIds.h"
#include "ui/SkinLayout.h"

#include <QBuffer>
#include <QImage>

namespace vx::art {
namespace {

// Encodes with Qt's PNG writer into memory, with no file involved.
QByteArray EncodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray ToBytes(const std::vector<std::uint8_t>& data) {
    // Copies the bytes into a new QByteArray of the same length.
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

// Every bitmap is drawn at the window's size and at twice that size, for
// screens of twice the density; the larger one is named "...@2x.png".
constexpr int kScales[] = {1, 2};

// Scale 1 gives no suffix, and scale 2 gives "@2x".
QString ScaleSuffix(int scale) { return scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale); }

QString BitmapName(int id, const QString& what, int scale) {
    return QStringLiteral("bitmap_%1_%2%3.png").arg(id).arg(what, ScaleSuffix(scale));
}

void AddBitmap(std::vector<CatalogueEntry>& list, int id, const QString& what, std::function<QImage(int)> draw) {
    for (const int scale : kScales)
        list.push_back({BitmapName(id, what, scale), [draw, scale] { return EncodePng(draw(scale)); }});
}

void AddButton(std::vector<CatalogueEntry>& list, const QString& what, const ButtonBitmaps& ids,
               const std::function<QImage(ButtonState, int)>& draw) {
    const std::pair<int, ButtonState> states[] = {{ids.normal, ButtonState::Normal},
                                                  {ids.pressed, ButtonState::Pressed},
                                                  {ids.hover, ButtonState::Hover},
                                                  {ids.disabled, ButtonState::Disabled}};
    // Paired with states by index, so both lists must keep the same order.
    const char* suffixes[] = {"normal", "pressed", "hover", "disabled"};
    for (int i = 0; i < 4; ++i) {
        const auto [id, state] = states[i];
        // Resource number 0 marks a state without a bitmap, and that state is skipped.
        if (id != 0)
            AddBitmap(list, id, what + QLatin1Char('_') + QLatin1String(suffixes[i]),
                      [draw, state = state](int scale) { return draw(state, scale); });
    }
}

void AddMainSkin(std::vector<CatalogueEntry>& list) {
    const char* const pieces[9] = {"main_top_left",    "main_top",    "main_top_right",
                                   "main_left",        "main_centre", "main_right",
                                   "main_bottom_left", "main_bottom", "main_bottom_right"};
    // Index i picks the resource number, the name and the piece alike, so the three orders must
    // agree; each renderer draws the whole skin and keeps one piece.
    for (int i = 0; i < 9; ++i)
        AddBitmap(list, kMainSkinBitmaps[i], QLatin1String(pieces[i]), [i](int scale) {
            return DrawNinePieceSkin(kMainSkinCorner, kMainDragStrip, scale)[static_cast<size_t>(i)];
        });
}

void AddGlyphButtons(std::vector<CatalogueEntry>& list) {
    struct GlyphButton {
        const char* what;
        int size;
        Glyph glyph;
        ButtonBitmaps ids;
    };
    const GlyphButton buttons[] = {
        {"close", 17, Glyph::Close, kCloseButtonBitmaps},
        {"minimize", 17, Glyph::Minimize, kMinimizeButtonBitmaps},
        {"about", 17, Glyph::Help, kAboutButtonBitmaps},
        {"load", 30, Glyph::OpenFolder, kLoadButtonBitmaps},
        {"save", 30, Glyph::Floppy, kSaveButtonBitmaps},
        {"import", 30, Glyph::ImportTray, kImportButtonBitmaps},
        {"export", 30, Glyph::ExportTray, kExportButtonBitmaps},
        {"settings", 30, Glyph::Gear, kSettingsButtonBitmaps},
        {"save_bitmaps", 30, Glyph::PictureStack, kSaveBitmapsButtonBitmaps},
        {"browse", 20, Glyph::Browse, kBrowseButtonBitmaps},
    };
    for (const GlyphButton& button : buttons)
        AddButton(list, QLatin1String(button.what), button.ids, [button](ButtonState state, int scale) {
            // Glyph buttons are square, with both sides taken from button.size.
            return DrawGlyphButton(button.size, button.size, button.glyph, state, scale);
        });
}

void AddTextButtons(std::vector<CatalogueEntry>& list) {
    // Both text buttons are 50 by 20.
    AddButton(list, QStringLiteral("save_text"), kSaveTextButtonBitmaps, [](ButtonState state, int scale) {
        return DrawTextButton(50, 20, QStringLiteral("Save"), state, scale);
    });
    AddButton(list, QStringLiteral("cancel_text"), kCancelTextButtonBitmaps, [](ButtonState state, int scale) {
        return DrawTextButton(50, 20, QStringLiteral("Cancel"), state, scale);
    });
}

}  // namespace

std::vector<CatalogueEntry> BuildCatalogue() {
    std::vector<CatalogueEntry> list;
    AddMainSkin(list);
    AddGlyphButtons(list);
    AddTextButtons(list);
    // The logo is drawn at 117 by 13 before scaling.
    AddBitmap(list, kLogoBitmap, QStringLiteral("logo"), [](int scale) { return DrawLogo(117, 13, scale); });
    // The background functions already take a scale, so they are passed as they are.
    AddBitmap(list, kAboutBackgroundBitmap, QStringLiteral("about_background"), DrawAboutBackground);
    AddBitmap(list, kSettingsBackgroundBitmap, QStringLiteral("settings_background"), DrawSettingsBackground);
    AddBitmap(list, kExportBackgroundBitmap, QStringLiteral("export_background"), DrawExportBackground);
    // The program icon takes a pixel size rather than a scale, so it is drawn at 64 and 128
    // pixels.
    for (const int scale : kScales)
        list.push_back({QStringLiteral("icon_%1_program%2.png").arg(kProgramIconId).arg(ScaleSuffix(scale)),
                        [scale] { return EncodePng(DrawProgramIcon(64 * scale)); }});
    // Sounds have one entry each, with no scale suffix.
    list.push_back(
        {QStringLiteral("wave_%1_greeting.wav").arg(kGreetingWave), [] { return ToBytes(SynthesiseGreeting()); }});
    list.push_back({QStringLiteral("wave_%1_confirmation.wav").arg(kConfirmationWave),
                    [] { return ToBytes(SynthesiseConfirmation()); }});
    return list;
}

std::vector<CatalogueEntry> BuildDesktopIcons() {
    // The names the desktop entry and the MIME types give.
    const std::pair<const char*, std::function<QImage(int)>> icons[] = {
        {"apps/vxtexturetool.png", DrawProgramIcon},
        {"mimetypes/application-x-vx-savestate.png", [](int size) { return DrawFileIcon(size, FileKind::SaveState); }},
        {"mimetypes/application-x-vx-texmod.png", [](int size) { return DrawFileIcon(size, FileKind::TextureMod); }},
    };
    std::vector<CatalogueEntry> list;
    // Seven sizes for each of the three icons give 21 entries, such as
    // "hicolor/16x16/apps/vxtexturetool.png".
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        for (const auto& [name, draw] : icons)
            list.push_back({QStringLiteral("hicolor/%1x%1/").arg(size) + QLatin1String(name),
                            [size, draw = draw] { return EncodePng(draw(size)); }});
    return list;
}

}  // namespace vx::art
