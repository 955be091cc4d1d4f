// The settings dialog: what it shows, Save (values used at once, file
// written, sound, or the message), Cancel and Close, and browsing.
#include "ui/SettingsDlg.h"

#include "FakeDialogs.h"
#include "commands/ToolState.h"
#include "settings/SettingsFile.h"
#include "tests/TempDir.h"
#include "ui/HoverButton.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

using Folder = CSettings::Folder;

// Each test gets a temporary folder, a tool state whose settings file lives in it, fake dialogs
// that answer pickers and record messages, and a list of the sound numbers the dialog asked for.
class SettingsDlgTest : public ::testing::Test {
protected:
    // Puts the settings file in the test's own folder. A test that needs another path calls
    // UseSettingsFile again, which replaces m_state.
    SettingsDlgTest() { UseSettingsFile(m_folder.File("settings.dat")); }

    // A state of a run keeping its settings at path, holding the settings
    // the dialog starts from.
    void UseSettingsFile(const std::string& path) {
        m_settingsPath = path;
        // A new state replaces any earlier one, so dialogs opened afterwards start from this run's
        // settings.
        m_state = std::make_unique<CToolState>(ToolFolders{path, m_folder.File("private"), {}});
        // Known starting values. The tests read them back as texture folder "/bitmaps", save-state
        // folder "/states", mod folder "/mods" and creator "Dora".
        m_state->SetSettings({"/bitmaps", "/states", "/mods", "Dora"});
    }
    const Settings& Current() const { return m_state->GetSettings(); }

    // The dialog works on the fixture's state and fake dialogs, and its sound callback records the
    // number instead of playing. It is shown so that isVisible can tell when it closes.
    std::unique_ptr<CSettings> Open() {
        auto dialog = std::make_unique<CSettings>(*m_state, m_dialogs, [this](int id) { m_sounds.push_back(id); });
        dialog->show();
        return dialog;
    }

    // Reads back what Save wrote; the test expects 0 from the loader for a readable file.
    Settings Written() const {
        Settings settings;
        EXPECT_EQ(LoadSettingsFile(m_settingsPath, settings), 0);
        return settings;
    }

    test::TempDir m_folder;
    std::string m_settingsPath;
    std::unique_ptr<CToolState> m_state;
    CFakeDialogs m_dialogs;
    std::vector<int> m_sounds;
};

TEST_F(SettingsDlgTest, ShowsTheCurrentValuesAtTheirPlaces) {
    const auto dialog = Open();
    // 269 by 250 is the size of background bitmap 169 in the resource table.
    EXPECT_EQ(dialog->size(), QSize(269, 250));
    // The top-right pixel lies outside the mask because the top corners are cut round.
    EXPECT_FALSE(dialog->mask().contains(QPoint(268, 0))) << "rounded top corner";
    EXPECT_EQ(dialog->CreatorEdit()->text(), "Dora");
    EXPECT_EQ(dialog->CreatorEdit()->geometry(), QRect(122, 44, 127, 16));
    EXPECT_EQ(dialog->FolderEdit(Folder::SaveStateFolder)->text(), "/states");
    EXPECT_EQ(dialog->FolderEdit(Folder::SaveStateFolder)->geometry(), QRect(21, 97, 205, 16));
    EXPECT_EQ(dialog->FolderEdit(Folder::TextureFolder)->text(), "/bitmaps");
    EXPECT_EQ(dialog->FolderEdit(Folder::TextureFolder)->geometry(), QRect(21, 141, 205, 16));
    EXPECT_EQ(dialog->FolderEdit(Folder::TextureModFolder)->text(), "/mods");
    EXPECT_EQ(dialog->FolderEdit(Folder::TextureModFolder)->geometry(), QRect(21, 184, 205, 16));
    EXPECT_EQ(dialog->CloseButton()->pos(), QPoint(238, 12));
    EXPECT_EQ(dialog->SaveButton()->pos(), QPoint(81, 222));
    EXPECT_EQ(dialog->CancelButton()->pos(), QPoint(140, 222));
    EXPECT_EQ(dialog->BrowseButton(Folder::SaveStateFolder)->pos(), QPoint(230, 95));
    EXPECT_EQ(dialog->BrowseButton(Folder::TextureFolder)->pos(), QPoint(230, 139));
    EXPECT_EQ(dialog->BrowseButton(Folder::TextureModFolder)->pos(), QPoint(230, 182));
}

TEST_F(SettingsDlgTest, SaveUsesTheValuesAtOnceWritesTheFileAndChimes) {
    const auto dialog = Open();
    dialog->CreatorEdit()->setText("Ridu");
    dialog->FolderEdit(Folder::TextureFolder)->setText("/new/bitmaps");

    Click(*dialog->SaveButton());

    // Current() reads the live state, so Save must hand the values over before the file is
    // written.
    EXPECT_EQ(Current().defaultCreator, "Ridu");
    EXPECT_EQ(Current().textureFolder, "/new/bitmaps");
    EXPECT_EQ(Current().saveStateFolder, "/states");
    const Settings written = Written();
    EXPECT_EQ(written.defaultCreator, "Ridu");
    EXPECT_EQ(written.textureFolder, "/new/bitmaps");
    EXPECT_EQ(written.saveStateFolder, "/states");
    EXPECT_EQ(written.textureModFolder, "/mods");
    // Exactly one sound, 181, which is one of the two waves; a failed save plays none.
    EXPECT_EQ(m_sounds, std::vector<int>{181});
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
    EXPECT_FALSE(dialog->isVisible());
}

// The settings folder is a plain file, so writing fails. The dialog reports this, plays no sound
// and still closes, and the new values are kept in memory.
TEST_F(SettingsDlgTest, AFileThatCannotBeWrittenIsToldAndTheValuesStillHold) {
    // The settings file's folder is a plain file: nothing can be created below it.
    std::ofstream(m_folder.File("plain")) << "x";
    UseSettingsFile(m_folder.File("plain") + "/settings.dat");
    const auto dialog = Open();
    dialog->CreatorEdit()->setText("Ridu");

    Click(*dialog->SaveButton());

    EXPECT_EQ(m_dialogs.messages, QStringList{"Settings file was not saved."});
    EXPECT_TRUE(m_sounds.empty());
    EXPECT_EQ(Current().defaultCreator, "Ridu");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(SettingsDlgTest, CancelCloseAndEscapeDiscardTheEdits) {
    // Three ways of leaving, each tried on a fresh dialog with an edited creator and a picked
    // folder.
    const std::vector<std::function<void(CSettings&)>> ways{
        [](CSettings& dialog) { Click(*dialog.CancelButton()); },
        [](CSettings& dialog) { Click(*dialog.CloseButton()); },
        [](CSettings& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
    };
    for (const auto& leave : ways) {
        // Queued again each round so that every round's Browse has an answer to take.
        m_dialogs.answers = {"/picked"};
        const auto dialog = Open();
        dialog->CreatorEdit()->setText("Ridu");
        Click(*dialog->BrowseButton(Folder::SaveStateFolder));
        EXPECT_EQ(dialog->FolderEdit(Folder::SaveStateFolder)->text(), "/picked");
        // Leaving must discard both the typed creator and the browsed folder.
        leave(*dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(Current().defaultCreator, "Dora");
        EXPECT_EQ(Current().saveStateFolder, "/states");
    }
    // No way of leaving writes the settings file, so it never comes into being.
    EXPECT_FALSE(std::filesystem::exists(m_settingsPath));
    EXPECT_TRUE(m_sounds.empty());
}

TEST_F(SettingsDlgTest, BrowseFillsItsOwnEditAndACancelledPickKeepsTheText) {
    const auto dialog = Open();
    // Answers are taken in order; the empty one stands for a cancelled picker, which must leave
    // the texture folder's text as it was.
    m_dialogs.answers = {"/a", "", "/c"};
    Click(*dialog->BrowseButton(Folder::SaveStateFolder));
    Click(*dialog->BrowseButton(Folder::TextureFolder));
    Click(*dialog->BrowseButton(Folder::TextureModFolder));

    ASSERT_EQ(m_dialogs.calls.size(), 3u);
    // Every Browse opens a folder picker, not a file picker.
    for (const FileDialogCall& call : m_dialogs.calls) EXPECT_EQ(call.kind, FileDialogCall::Folder);
    EXPECT_EQ(dialog->FolderEdit(Folder::SaveStateFolder)->text(), "/a");
    EXPECT_EQ(dialog->FolderEdit(Folder::TextureFolder)->text(), "/bitmaps");
    EXPECT_EQ(dialog->FolderEdit(Folder::TextureModFolder)->text(), "/c");
    // Browsing only fills the edits; the state changes on Save, as the next assertion shows.
    EXPECT_EQ(Current().saveStateFolder, "/states") << "only Save changes the settings";

    Click(*dialog->SaveButton());
    EXPECT_EQ(Written().saveStateFolder, "/a");
    EXPECT_EQ(Written().textureModFolder, "/c");
}

// The creator edit stops typing at 28 characters, yet Save stores 27. The 301-character folder is
// stored as 255 characters.
TEST_F(SettingsDlgTest, TextsAreCutToWhatTheSettingsHold) {
    const auto dialog = Open();
    dialog->CreatorEdit()->clear();
    QTest::keyClicks(dialog->CreatorEdit(), QString(40, QLatin1Char('c')));
    EXPECT_EQ(dialog->CreatorEdit()->text().size(), 28) << "typing stops at 28";
    dialog->FolderEdit(Folder::TextureModFolder)->setText("/" + QString(300, QLatin1Char('m')));

    Click(*dialog->SaveButton());

    EXPECT_EQ(Current().defaultCreator, std::string(27, 'c'));
    EXPECT_EQ(Current().textureModFolder.size(), 255u);
}

}  // namespace
}  // namespace vx
