#include "resources/Catalogue.h"

#include "resources/BackgroundArt.h"
#include "resources/ButtonArt.h"
#include "resources/IconArt.h"
#include "resources/PanelArt.h"
#include "resources/WaveSynth.h"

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

// Numbers of one button's pictures; 0 where the button has no such picture.
struct ButtonIds {
    int normal;
    int pressed;
    int hover;
    int disabled;
};

void AddButton(std::vector<CatalogueEntry>& list, const QString& what, ButtonIds ids,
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
    const std::pair<int, const char*> pieces[9] = {{136, "main_top_left"}, {138, "main_top"},
                                                   {130, "main_top_right"}, {133, "main_left"},
                                                   {134, "main_centre"}, {135, "main_right"},
                                                   {131, "main_bottom_left"}, {139, "main_bottom"},
                                                   {132, "main_bottom_right"}};
    for (int i = 0; i < 9; ++i)
        AddBitmap(list, pieces[i].first, QLatin1String(pieces[i].second),
                  [i] { return DrawNinePieceSkin(38, 38)[static_cast<size_t>(i)]; });
}

void AddGlyphButtons(std::vector<CatalogueEntry>& list)
{
    struct GlyphButton {
        const char* what;
        int size;
        Glyph glyph;
        ButtonIds ids;
    };
    const GlyphButton buttons[] = {
        {"close", 17, Glyph::Close, {144, 140, 145, 0}},
        {"minimize", 17, Glyph::Minimize, {163, 161, 162, 0}},
        {"about", 17, Glyph::Help, {160, 164, 165, 0}},
        {"load", 30, Glyph::OpenFolder, {142, 141, 146, 195}},
        {"save", 30, Glyph::Floppy, {155, 153, 154, 196}},
        {"import", 30, Glyph::ImportTray, {152, 150, 151, 193}},
        {"export", 30, Glyph::ExportTray, {149, 147, 148, 190}},
        {"settings", 30, Glyph::Gear, {158, 156, 157, 191}},
        {"save_bitmaps", 30, Glyph::PictureStack, {198, 202, 203, 197}},
        {"browse", 20, Glyph::Browse, {170, 171, 172, 0}},
    };
    for (const GlyphButton& button : buttons)
        AddButton(list, QLatin1String(button.what), button.ids, [button](ButtonState state) {
            return DrawGlyphButton(button.size, button.size, button.glyph, state);
        });
}

void AddTextButtons(std::vector<CatalogueEntry>& list)
{
    AddButton(list, QStringLiteral("save_text"), {173, 174, 175, 0},
              [](ButtonState state) { return DrawTextButton(50, 20, QStringLiteral("Save"), state); });
    AddButton(list, QStringLiteral("cancel_text"), {176, 177, 178, 0},
              [](ButtonState state) { return DrawTextButton(50, 20, QStringLiteral("Cancel"), state); });
}

} // namespace

std::vector<CatalogueEntry> BuildCatalogue()
{
    std::vector<CatalogueEntry> list;
    AddMainSkin(list);
    AddGlyphButtons(list);
    AddTextButtons(list);
    AddBitmap(list, 143, QStringLiteral("logo"), [] { return DrawLogo(117, 13); });
    AddBitmap(list, 166, QStringLiteral("about_background"), DrawAboutBackground);
    AddBitmap(list, 169, QStringLiteral("settings_background"), DrawSettingsBackground);
    AddBitmap(list, 186, QStringLiteral("export_background"), DrawExportBackground);
    list.push_back({QStringLiteral("icon_207_program.png"), [] { return EncodePng(DrawProgramIcon(64)); }});
    list.push_back({QStringLiteral("wave_167_greeting.wav"), [] { return ToBytes(SynthesiseGreeting()); }});
    list.push_back({QStringLiteral("wave_181_confirmation.wav"), [] { return ToBytes(SynthesiseConfirmation()); }});
    return list;
}

} // namespace vx::art
