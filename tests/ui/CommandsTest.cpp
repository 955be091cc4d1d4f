// Commands 2 to 6 of the main window: their guards before the first open,
// cancelled dialogs, the extension completion, the export behind its details
// dialog, the import with its refusals, the settings dialog and saving every
// texture as a bitmap.

#include "demo/DemoState.h"
#include "tests/TempDir.h"
#include "tests/ui/FakeDialogs.h"
#include "textures/IdentityName.h"
#include "ui/ExportDlg.h"
#include "ui/HoverButton.h"
#include "ui/SettingsDlg.h"
#include "ui/TextureContextMenu.h"
#include "ui/TextureToolDlg.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <set>

namespace vx {
namespace {

namespace fs = std::filesystem;

// Presses a button of the program's own dialog shown by a command.
template <typename Dialog>
std::function<void(QDialog&)> Press(CHoverButton* (Dialog::*button)() const) {
    // Press builds a callback for the fake provider's onDialog hook. It casts the shown dialog to
    // the expected type and then calls the button getter through its pointer to member. If a
    // different dialog appears, ASSERT_NE fails the test and returns from the lambda before
    // anything is clicked.
    return [button](QDialog& shown) {
        auto* dialog = dynamic_cast<Dialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        Click(*(dialog->*button)());
    };
}

// Replaces any file at path with exactly these bytes, in binary mode. Tests use it to plant
// altered copies of exported files.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each test gets a new main window over a temporary folder, with the fake dialog provider wired in
// and the demo save state written. No state is loaded until a test opens one.
class CommandsTest : public ::testing::Test {
protected:
    // The provider is set before any command is dispatched, so every file dialog a command asks
    // for goes to the fakes. The "/states" and "/mods" folders set here are what later tests
    // expect the Save and Open dialogs to start in.
    void SetUp() override {
        m_dialog = std::make_unique<CTextureToolDlg>(
            ToolFolders{m_folder.File("settings.dat"), PrivateFolder(m_folder.Path()), {}});
        m_dialog->SetFileDialogProvider(&m_dialogs);
        State().SetSettings({.saveStateFolder = "/states", .textureModFolder = "/mods"});
        ASSERT_EQ(WriteDemoSaveState(m_demoPath), 0);
    }
    // Destroys the window in TearDown, while the fixture's fake dialogs and temporary folder still
    // exist.
    void TearDown() override { m_dialog.reset(); }

    // The working folder goes below a private folder inside this test's folder.
    static std::string PrivateFolder(const fs::path& parent) {
        // create_directory returns false rather than throwing when the folder is already there.
        // The permissions call then leaves only the owner able to read, write and enter it.
        fs::create_directory(parent / "runtime");
        fs::permissions(parent / "runtime", fs::perms::owner_all);
        return (parent / "runtime").string();
    }

    CToolState& State() { return m_dialog->State(); }

    // Queues the path as the next file dialog answer, then dispatches command 1. Recorded calls
    // are cleared afterwards so later checks see only the calls of the command under test.
    // Recorded messages are not cleared here.
    void Open(const std::string& path) {
        m_dialogs.answers.push_back(QString::fromStdString(path));
        ASSERT_EQ(m_dialog->OnDispatchCommand(1), 0);
        ASSERT_TRUE(State().Loaded());
        m_dialogs.calls.clear();
    }

    // Clears the texture shown first, as the context menu does.
    int ClearFirstThumbnail() {
        // Selecting row 0 first makes the context menu act on the first shown thumbnail. The shown
        // key is then mapped back to its record index, which is what the method returns.
        m_dialog->TextureList()->setCurrentRow(0);
        m_dialog->TextureMenu()->OnClearTexture();
        const ShownKey key = m_dialog->ShownTextureKeys()[0];
        return State().FindTexture(key.checksum, key.offsetKey);
    }

    // Exports the change list to path through command 4 and its Save button.
    void Export(const std::string& path) {
        // Command 4 consumes the queued file name first and only then shows its details dialog,
        // where Save is pressed. The hook is reset so later commands are not answered with Save.
        m_dialogs.answers.push_back(QString::fromStdString(path));
        m_dialogs.onDialog = Press(&CExport::SaveButton);
        EXPECT_EQ(m_dialog->OnDispatchCommand(4), 0);
        m_dialogs.onDialog = nullptr;
    }

    // Command 3 with path; the messages it showed.
    QStringList Import(const std::string& path) {
        // Messages are cleared first, so the returned list holds only what this import showed.
        m_dialogs.messages.clear();
        m_dialogs.answers.push_back(QString::fromStdString(path));
        EXPECT_EQ(m_dialog->OnDispatchCommand(3), 0);
        return m_dialogs.messages;
    }

    // Snapshots a fixed span of the state's memory, starting at the given address. Tests compare
    // two snapshots to prove that a command changed nothing, or changed it back.
    std::vector<std::uint8_t> MemoryBytes() {
        std::vector<std::uint8_t> bytes(0x400000);
        State().Memory().Read(0x80000000u, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        return bytes;
    }

    // Sorted so that comparisons do not depend on the order in which the directory is iterated.
    std::vector<std::string> FilesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // m_folder must stay declared before m_demoPath. Members are initialised in declaration order,
    // and m_demoPath's initialiser calls m_folder.File.
    test::TempDir m_folder;
    std::string m_demoPath = m_folder.File("demo.tn");
    CFakeDialogs m_dialogs;
    std::unique_ptr<CTextureToolDlg> m_dialog;
};

// Three answers are queued, yet commands 0, 2, 3, 4, 6 and 7 must consume none of them and call no
// file dialog while nothing is loaded. All of them still return 0.
TEST_F(CommandsTest, BeforeTheFirstOpenOnlyLoadAndSettingsAct) {
    fs::create_directory(m_folder.Path() / "out");
    m_dialogs.answers = {QString::fromStdString(m_folder.File("out/x")), QString::fromStdString(m_folder.File("out/y")),
                         QString::fromStdString(m_folder.File("out/z"))};
    for (int command : {0, 2, 3, 4, 6, 7}) EXPECT_EQ(m_dialog->OnDispatchCommand(command), 0) << command;
    EXPECT_TRUE(m_dialogs.calls.empty());
    EXPECT_EQ(m_dialogs.answers.size(), 3u);

    // Settings (command 5) is the only other command that acts before an open. It must show the
    // CSettings dialog exactly once.
    int shown = 0;
    m_dialogs.onDialog = [&shown](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<CSettings*>(&dialog), nullptr);
        ++shown;
    };
    EXPECT_EQ(m_dialog->OnDispatchCommand(5), 0);
    EXPECT_EQ(shown, 1);

    // Command 1 does ask for a file. Nothing may be written to "out", whatever becomes of the
    // open.
    EXPECT_EQ(m_dialog->OnDispatchCommand(1), 0);
    ASSERT_EQ(m_dialogs.calls.size(), 1u);
    EXPECT_EQ(m_dialogs.calls[0].kind, FileDialogCall::Open);
    EXPECT_TRUE(FilesIn(m_folder.Path() / "out").empty());
}

// With no answers queued, each fake file dialog is cancelled. Commands 1 to 4 then return -1,
// while command 6 still returns 0.
TEST_F(CommandsTest, ACancelledDialogReturnsMinusOneAndChangesNothing) {
    Open(m_demoPath);
    ClearFirstThumbnail();
    const std::vector<std::uint8_t> memory = MemoryBytes();
    const auto before = FilesIn(m_folder.Path());
    int dialogsShown = 0;
    m_dialogs.onDialog = [&dialogsShown](QDialog&) { ++dialogsShown; };

    for (int command : {1, 2, 3, 4}) EXPECT_EQ(m_dialog->OnDispatchCommand(command), -1) << command;
    EXPECT_EQ(m_dialog->OnDispatchCommand(6), 0) << "a cancelled folder picker";

    // Five calls means each command asked exactly once. Memory, files, the single change-list
    // entry and messages all stay as they were after the clear.
    EXPECT_EQ(m_dialogs.calls.size(), 5u);
    EXPECT_EQ(dialogsShown, 0) << "no export details without a file name";
    EXPECT_EQ(FilesIn(m_folder.Path()), before);
    EXPECT_EQ(MemoryBytes(), memory);
    EXPECT_EQ(State().ChangeList().Count(), 1);
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

TEST_F(CommandsTest, SaveCompletesANameWithoutExtensionOnly) {
    Open(m_demoPath);
    ClearFirstThumbnail();
    // Each case pairs the chosen name with the file expected on disk. The second case shows that
    // an existing extension is kept. The third shows that a dot in a folder name is not taken as
    // the file's extension.
    const struct {
        std::string chosen;
        std::string written;
    } cases[] = {{"copy", "copy.tn"}, {"copy.bak", "copy.bak"}, {"folder.d/plain", "folder.d/plain.tn"}};
    fs::create_directory(m_folder.Path() / "folder.d");
    for (const auto& c : cases) {
        m_dialogs.answers.push_back(QString::fromStdString(m_folder.File(c.chosen)));
        EXPECT_EQ(m_dialog->OnDispatchCommand(2), 0);
        EXPECT_TRUE(fs::exists(m_folder.File(c.written))) << c.chosen;
    }
    // The bare name is never written as well.
    EXPECT_FALSE(fs::exists(m_folder.File("copy")));
    EXPECT_EQ(m_dialogs.calls[0].kind, FileDialogCall::Save);
    EXPECT_EQ(m_dialogs.calls[0].folder, "/states");
    EXPECT_EQ(m_dialogs.calls[0].filter, "TARN Savestate (*.tn);;All Files (*)");

    // The saved state holds the change: opened again, the texture is still white.
    const std::vector<std::uint8_t> memory = MemoryBytes();
    Open(m_folder.File("copy.tn"));
    EXPECT_EQ(MemoryBytes(), memory);
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

// The "missing" folder does not exist, so writing fails. The command still returns 0 and reports
// the failure as a message.
TEST_F(CommandsTest, ASaveThatFailsIsTold) {
    Open(m_demoPath);
    m_dialogs.answers = {QString::fromStdString(m_folder.File("missing/state"))};
    EXPECT_EQ(m_dialog->OnDispatchCommand(2), 0);
    EXPECT_EQ(m_dialogs.messages, QStringList{"Save state was not saved."});
}

// Each pass of the loop queues two answers and dispatches command 4 twice: once for a new name and
// once for an existing file. Both are left by the same button.
TEST_F(CommandsTest, ExportWritesOnlyAfterSaveInItsDetailsDialog) {
    Open(m_demoPath);
    ClearFirstThumbnail();
    const std::string existing = m_folder.File("existing.vxt");
    WriteBytes(existing, {1, 2, 3});

    // Cancel, Close: the chosen file is neither created nor touched.
    for (const auto& leave : {Press(&CExport::CancelButton), Press(&CExport::CloseButton)}) {
        m_dialogs.answers = {QString::fromStdString(m_folder.File("mod")), QString::fromStdString(existing)};
        m_dialogs.onDialog = leave;
        EXPECT_EQ(m_dialog->OnDispatchCommand(4), 0);
        EXPECT_EQ(m_dialog->OnDispatchCommand(4), 0);
    }
    // Neither the completed nor the bare new name exists, and the existing file still holds its
    // three bytes.
    EXPECT_FALSE(fs::exists(m_folder.File("mod.vxt")));
    EXPECT_FALSE(fs::exists(m_folder.File("mod")));
    EXPECT_EQ(test::ReadAll(existing), (std::vector<std::uint8_t>{1, 2, 3}));

    // Save: the name gets ".vxt", the header the typed texts.
    m_dialogs.answers = {QString::fromStdString(m_folder.File("mod"))};
    m_dialogs.onDialog = [](QDialog& shown) {
        auto& details = dynamic_cast<CExport&>(shown);
        EXPECT_EQ(details.NameEdit()->text(), "My Level");
        details.NameEdit()->setText("White wall");
        Click(*details.SaveButton());
    };
    EXPECT_EQ(m_dialog->OnDispatchCommand(4), 0);
    const std::vector<std::uint8_t> file = test::ReadAll(m_folder.File("mod.vxt"));
    // The size check guards the fixed offsets read below.
    ASSERT_GT(file.size(), 128u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[4])), "White wall");
    EXPECT_EQ(file[124], 1) << "one entry";
    EXPECT_EQ(m_dialogs.calls.back().kind, FileDialogCall::Save);
    EXPECT_EQ(m_dialogs.calls.back().folder, "/mods");
    EXPECT_EQ(m_dialogs.calls.back().filter, "VX TexMod File (*.vxt);;All Files (*)");

    // Another extension stays; an existing file is replaced without a question.
    m_dialogs.answers = {QString::fromStdString(existing)};
    m_dialogs.onDialog = Press(&CExport::SaveButton);
    EXPECT_EQ(m_dialog->OnDispatchCommand(4), 0);
    EXPECT_EQ(test::ReadAll(existing).size(), file.size());
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

// A default creator stored in the settings must be offered in the export dialog's creator field.
// The hook reads it without pressing any button, so the command's result is not checked.
TEST_F(CommandsTest, TheExportDialogOffersTheDefaultCreator) {
    Open(m_demoPath);
    Settings settings = State().GetSettings();
    settings.defaultCreator = "Dora";
    State().SetSettings(settings);
    m_dialogs.answers = {QString::fromStdString(m_folder.File("mod"))};
    QString offered;
    m_dialogs.onDialog = [&offered](QDialog& shown) { offered = dynamic_cast<CExport&>(shown).CreatorEdit()->text(); };
    m_dialog->OnDispatchCommand(4);
    EXPECT_EQ(offered, "Dora");
}

// As with saving a state, a write into a folder that does not exist is reported as a message.
TEST_F(CommandsTest, AnExportThatFailsIsTold) {
    Open(m_demoPath);
    m_dialogs.answers = {QString::fromStdString(m_folder.File("missing/mod"))};
    m_dialogs.onDialog = Press(&CExport::SaveButton);
    EXPECT_EQ(m_dialog->OnDispatchCommand(4), 0);
    EXPECT_EQ(m_dialogs.messages, QStringList{"VX TexMod file was not saved."});
}

// The record index is kept only to check that the first clear found a texture. The cleared memory
// becomes the target that the import must reproduce.
TEST_F(CommandsTest, ImportAppliesTheFileAndRefreshesTheList) {
    Open(m_demoPath);
    const int record = ClearFirstThumbnail();
    const std::vector<std::uint8_t> changed = MemoryBytes();
    Export(m_folder.File("white.vxt"));

    // A fresh open of the same state brings back the old texture; the import
    // makes it white again and shows it.
    Open(m_demoPath);
    ASSERT_NE(MemoryBytes(), changed);
    const QImage before = m_dialog->TextureList()->item(0)->icon().pixmap(64, 64).toImage();
    EXPECT_TRUE(Import(m_folder.File("white.vxt")).isEmpty());
    EXPECT_EQ(MemoryBytes(), changed);
    EXPECT_EQ(m_dialogs.calls.back().kind, FileDialogCall::Open);
    EXPECT_EQ(m_dialogs.calls.back().folder, "/mods");
    EXPECT_EQ(m_dialogs.calls.back().filter, "VX TexMod File (*.vxt);;All Files (*)");
    const QImage after = m_dialog->TextureList()->item(0)->icon().pixmap(64, 64).toImage();
    EXPECT_NE(after, before) << "the list shows the imported texture";
    EXPECT_GE(qRed(after.pixel(5, 5)), 0xF8);
    EXPECT_EQ(State().ChangeList().Count(), 1);
    EXPECT_GE(record, 0);
}

// The mod file is built by a second CToolState with its own settings and folders, so the window's
// change list holds nothing from making it.
TEST_F(CommandsTest, AnImportIntoAFullChangeListStillShowsWhatItChanged) {
    Open(m_demoPath);
    // The file: the texture shown first, cleared in another run.
    const ShownKey key = m_dialog->ShownTextureKeys()[0];
    CToolState other({m_folder.File("other.dat"), m_folder.File("other"), {}});
    ASSERT_EQ(other.OpenSaveState(m_demoPath).status, OutcomeStatus::Done);
    ASSERT_EQ(other.ClearTexture(other.FindTexture(key.checksum, key.offsetKey)).status, OutcomeStatus::Done);
    const std::string white = m_folder.File("white.vxt");
    ASSERT_EQ(other.ExportTexMod(white).status, OutcomeStatus::Done);
    // Filler entries are added until the count reaches kMaxModEntries, so the import's change
    // cannot be recorded. It must still reach memory and the thumbnail, next to the "full"
    // message.
    for (std::uint32_t i = 0; State().ChangeList().Count() < kMaxModEntries; ++i)
        ASSERT_EQ(State().AddModEntry(i, 0xFFFFFFFFu).status, OutcomeStatus::Done);
    const QImage before = m_dialog->TextureList()->item(0)->icon().pixmap(64, 64).toImage();

    EXPECT_EQ(Import(white), QStringList{kChangeListFullMessage});

    const QImage after = m_dialog->TextureList()->item(0)->icon().pixmap(64, 64).toImage();
    EXPECT_NE(after, before) << "the list shows the imported texture";
    EXPECT_GE(qRed(after.pixel(5, 5)), 0xF8);
}

// good.vxt is a valid export of the cleared first texture. Each variant below is imported into a
// freshly opened state, which must be unchanged by the end.
TEST_F(CommandsTest, ImportRefusalsShowTheirMessageAndChangeNothing) {
    Open(m_demoPath);
    ClearFirstThumbnail();
    Export(m_folder.File("good.vxt"));
    Open(m_demoPath);
    const std::vector<std::uint8_t> memory = MemoryBytes();
    const std::vector<std::uint8_t> good = test::ReadAll(m_folder.File("good.vxt"));

    // Byte 123 differs here as well. Because the region is checked first, only the region message
    // may appear.
    std::vector<std::uint8_t> region = good;
    region[122] = 'U';
    region[123] = static_cast<std::uint8_t>(region[123] + 1);  // the region is looked at first
    WriteBytes(m_folder.File("region.vxt"), region);
    EXPECT_EQ(Import(m_folder.File("region.vxt")), QStringList{"This VX TexMod file is for a different region"});

    // Only byte 123 differs, so the level check refuses it. Just the message's fixed start is
    // compared.
    std::vector<std::uint8_t> level = good;
    level[123] = static_cast<std::uint8_t>(level[123] + 1);
    WriteBytes(m_folder.File("level.vxt"), level);
    const QStringList levelMessages = Import(m_folder.File("level.vxt"));
    ASSERT_EQ(levelMessages.size(), 1);
    EXPECT_TRUE(levelMessages[0].startsWith("This VX Texmod file is for ")) << levelMessages[0].toStdString();

    // Dropping the last 10 bytes must be reported as damage.
    std::vector<std::uint8_t> damaged(good.begin(), good.end() - 10);
    WriteBytes(m_folder.File("damaged.vxt"), damaged);
    EXPECT_EQ(Import(m_folder.File("damaged.vxt")), QStringList{"This VX TexMod file is damaged"});

    // An absent file shows no message at all.
    EXPECT_TRUE(Import(m_folder.File("absent.vxt")).isEmpty()) << "a file that cannot be read is passed over";

    EXPECT_EQ(MemoryBytes(), memory);
    EXPECT_EQ(State().ChangeList().Count(), 1);
}

// No state needs to be opened for Settings. Save must update the in-memory settings and write
// settings.dat.
TEST_F(CommandsTest, SettingsSaveAndCancel) {
    m_dialogs.onDialog = [](QDialog& shown) {
        auto& settings = dynamic_cast<CSettings&>(shown);
        settings.CreatorEdit()->setText("Ridu");
        Click(*settings.SaveButton());
    };
    EXPECT_EQ(m_dialog->OnDispatchCommand(5), 0);
    EXPECT_EQ(State().GetSettings().defaultCreator, "Ridu");
    EXPECT_TRUE(fs::exists(m_folder.File("settings.dat")));

    // Cancel must discard the typed text and keep the creator saved before.
    m_dialogs.onDialog = [](QDialog& shown) {
        auto& settings = dynamic_cast<CSettings&>(shown);
        settings.CreatorEdit()->setText("Other");
        Click(*settings.CancelButton());
    };
    EXPECT_EQ(m_dialog->OnDispatchCommand(5), 0);
    EXPECT_EQ(State().GetSettings().defaultCreator, "Ridu");
}

// watchedWindow makes the fake record whether the main window was enabled when the folder picker
// ran. It must be disabled then and enabled again afterwards.
TEST_F(CommandsTest, SaveAllBitmapsWritesEveryTextureWithTheWindowDisabledWhilePicking) {
    Open(m_demoPath);
    fs::create_directory(m_folder.Path() / "all");
    m_dialogs.answers = {QString::fromStdString((m_folder.Path() / "all").string())};
    m_dialogs.watchedWindow = m_dialog.get();
    // With a size filter the list hides some textures, yet every texture with a picture is
    // written.
    m_dialog->SizeCombo()->setCurrentIndex(5);  // the list shows some textures only

    EXPECT_EQ(m_dialog->OnDispatchCommand(6), 0);

    EXPECT_FALSE(m_dialogs.windowEnabledAtPick);
    EXPECT_TRUE(m_dialog->isEnabled());
    ASSERT_EQ(m_dialogs.calls.size(), 1u);
    EXPECT_EQ(m_dialogs.calls[0].kind, FileDialogCall::Folder);
    // Every texture with a picture (those with a thumbnail), numbered by its
    // record, whatever the list shows.
    std::vector<std::string> expected;
    // Expected names are the record index as four digits, counted over all records. Only those
    // whose fileName exists are included. With no choice queued for the format question, the test
    // expects .bmp files.
    int record = 0;
    for (const TextureRecord& texture : State().Textures()) {
        if (fs::exists(texture.fileName)) expected.push_back(QString::asprintf("%04d.bmp", record).toStdString());
        ++record;
    }
    // More than 12 expected files keeps the comparison from passing on a near-empty folder.
    ASSERT_GT(expected.size(), 12u);
    EXPECT_EQ(FilesIn(m_folder.Path() / "all"), expected);
    ASSERT_EQ(m_dialogs.questions.size(), 1);
    EXPECT_TRUE(m_dialogs.questions[0].startsWith("Save the textures as bitmaps or as PNG files?"));
}

TEST_F(CommandsTest, SaveAllBitmapsOffersPngAndACancelWritesNothing) {
    Open(m_demoPath);
    for (const char* name : {"png", "none"}) fs::create_directory(m_folder.Path() / name);
    m_dialogs.answers = {QString::fromStdString((m_folder.Path() / "png").string()),
                         QString::fromStdString((m_folder.Path() / "none").string())};
    // The first run answers the format question with 1 and expects PNG files. The second answers
    // -1, which must write nothing, though its folder answer is still consumed.
    m_dialogs.choices = {1, -1};
    EXPECT_EQ(m_dialog->OnDispatchCommand(6), 0);
    EXPECT_EQ(m_dialog->OnDispatchCommand(6), 0);
    const std::vector<std::string> png = FilesIn(m_folder.Path() / "png");
    ASSERT_FALSE(png.empty());
    EXPECT_TRUE(std::all_of(png.begin(), png.end(), [](const std::string& n) { return n.ends_with(".png"); }));
    EXPECT_TRUE(FilesIn(m_folder.Path() / "none").empty());
}

TEST_F(CommandsTest, SaveAllBitmapsByIdentityWritesOneFilePerIdentity) {
    Open(m_demoPath);
    fs::create_directory(m_folder.Path() / "identity");
    m_dialogs.answers = {QString::fromStdString((m_folder.Path() / "identity").string())};
    // Choice 3 names files by identity. The set merges textures sharing a checksum and offset key
    // into one expected file. Its sorted order matches FilesIn's sorted names.
    m_dialogs.choices = {3};
    EXPECT_EQ(m_dialog->OnDispatchCommand(6), 0);
    std::set<std::string> expected;
    for (const TextureRecord& texture : State().Textures())
        if (fs::exists(texture.fileName)) expected.insert(IdentityFileName(texture.checksum, texture.offsetKey, ".png"));
    EXPECT_EQ(FilesIn(m_folder.Path() / "identity"), std::vector<std::string>(expected.begin(), expected.end()));
}

}  // namespace
}  // namespace vx
