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

QByteArray EncodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray ToBytes(const std::vector<std::uint8_t>& data)
{
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

QString BitmapName(int id, const QString& what)
{
    return QStringLiteral("bitmap_%1_%2.png").arg(id).arg(what);
}

void AddBitmap(std::vector<CatalogueEntry>& list, int id, const QString& what, std::function<QImage()> draw)
{
    list.push_back({BitmapName(id, what), [draw = std::move(draw)] { return EncodePng(draw()); }});
}

void AddButton(std::vector<CatalogueEntry>& list, const QString& what, const ButtonBitmaps& ids,
               const std::function<QImage(ButtonState)>& draw)
{
    const std::pair<int, ButtonState> states[] = {{ids.normal, ButtonState::Normal},
                                                  {ids.pressed, ButtonState::Pressed},
                                                  {ids.hover, ButtonState::Hover},
                                                  {ids.disabled, ButtonState::Disabled}};
    const char* suffixes[] = {"normal", "pressed", "hover", "disabled"};
    for (int i = 0; i < 4; ++i) {
        const auto [id, state] = states[i];
        if (id != 0)
            AddBitmap(list, id, what + QLatin1Char('_') + QLatin1String(suffixes[i]),
                      [draw, state = state] { return draw(state); });
    }
}

void AddMainSkin(std::vector<CatalogueEntry>& list)
{
    const char* const pieces[9] = {"main_top_left",    "main_top",    "main_top_right",
                                   "main_left",        "main_centre", "main_right",
                                   "main_bottom_left", "main_bottom", "main_bottom_right"};
    for (int i = 0; i < 9; ++i)
        AddBitmap(list, kMainSkinBitmaps[i], QLatin1String(pieces[i]),
                  [i] { return DrawNinePieceSkin(kMainSkinCorner, kMainDragStrip)[static_cast<size_t>(i)]; });
}

void AddGlyphButtons(std::vector<CatalogueEntry>& list)
{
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
        AddButton(list, QLatin1String(button.what), button.ids, [button](ButtonState state) {
            return DrawGlyphButton(button.size, button.size, button.glyph, state);
        });
}

void AddTextButtons(std::vector<CatalogueEntry>& list)
{
    AddButton(list, QStringLiteral("save_text"), kSaveTextButtonBitmaps,
              [](ButtonState state) { return DrawTextButton(50, 20, QStringLiteral("Save"), state); });
    AddButton(list, QStringLiteral("cancel_text"), kCancelTextButtonBitmaps,
              [](ButtonState state) { return DrawTextButton(50, 20, QStringLiteral("Cancel"), state); });
}

} // namespace

std::vector<CatalogueEntry> BuildCatalogue()
{
    std::vector<CatalogueEntry> list;
    AddMainSkin(list);
    AddGlyphButtons(list);
    AddTextButtons(list);
    AddBitmap(list, kLogoBitmap, QStringLiteral("logo"), [] { return DrawLogo(117, 13); });
    AddBitmap(list, kAboutBackgroundBitmap, QStringLiteral("about_background"), DrawAboutBackground);
    AddBitmap(list, kSettingsBackgroundBitmap, QStringLiteral("settings_background"), DrawSettingsBackground);
    AddBitmap(list, kExportBackgroundBitmap, QStringLiteral("export_background"), DrawExportBackground);
    list.push_back({QStringLiteral("icon_%1_program.png").arg(kProgramIconId),
                    [] { return EncodePng(DrawProgramIcon(64)); }});
    list.push_back({QStringLiteral("wave_%1_greeting.wav").arg(kGreetingWave),
                    [] { return ToBytes(SynthesiseGreeting()); }});
    list.push_back({QStringLiteral("wave_%1_confirmation.wav").arg(kConfirmationWave),
                    [] { return ToBytes(SynthesiseConfirmation()); }});
    return list;
}

} // namespace vx::art
