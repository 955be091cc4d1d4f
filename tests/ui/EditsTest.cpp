// The window's edits across textures: the marks and the before-and-after
// preview of changed textures, Revert Texture, undo and redo on their keys,
// the import's account in the status line, and Apply Folder.
#include "demo/DemoState.h"
#include "tests/TempDir.h"
#include "tests/ui/MainDialogFixture.h"
#include "textures/IdentityName.h"
#include "textures/TextureCodec.h"
#include "textures/TexturePicture.h"
#include "ui/ExportDlg.h"
#include "ui/HoverButton.h"
#include "ui/TextureContextMenu.h"
#include "ui/TextureToolDlg.h"
#include "ui/ThumbnailPreview.h"

#include <gtest/gtest.h>
#include <QHelpEvent>
#include <QTest>

#include <filesystem>

namespace vx {
namespace {

namespace fs = std::filesystem;

// Builds on the shared main-window fixture. SetUp opens the demo state directly, without a file
// dialog, and keeps its memory as opened for later comparisons.
class EditsTest : public test::CMainDialogFixture {
protected:
    void SetUp() override {
        CMainDialogFixture::SetUp();
        ASSERT_EQ(WriteDemoSaveState(m_demoPath), 0);
        ASSERT_EQ(m_dialog->OpenSaveState(QString::fromStdString(m_demoPath)), 0);
        m_opened = Memory();
    }

    CToolState& State() { return m_dialog->State(); }
    CTextureList& List() { return *m_dialog->TextureList(); }
    // Copies all of the state's memory into a vector, so snapshots can be compared after later
    // edits.
    std::vector<std::uint8_t> Memory() const {
        auto bytes = m_dialog->State().Memory().Memory();
        return {bytes.begin(), bytes.end()};
    }
    // A thumbnail counts as marked when its item holds non-empty data under kOpenedThumbnailRole.
    bool Marked(int position) { return !List().item(position)->data(kOpenedThumbnailRole).toString().isEmpty(); }
    // Runs a texture-menu command on the thumbnail at position; the record shown there.
    int OnThumbnail(int position, int command) {
        // Selects the row so the menu command acts on it, then maps the shown key back to its
        // record index.
        List().setCurrentRow(position);
        m_dialog->TextureMenu()->OnCommand(command);
        const ShownKey key = m_dialog->ShownTextureKeys()[static_cast<std::size_t>(position)];
        return State().FindTexture(key.checksum, key.offsetKey);
    }
    void Press(QKeyCombination keys) {
        // The window is shown and made active so that the key click reaches its shortcuts.
        m_dialog->show();
        QApplication::setActiveWindow(m_dialog.get());
        QTest::keyClick(m_dialog.get(), keys.key(), keys.keyboardModifiers());
    }

    // Initialised from the base fixture's m_folder, which is constructed before any member of this
    // class.
    std::string m_demoPath = m_folder.File("demo.tn");
    std::vector<std::uint8_t> m_opened;
};

TEST_F(EditsTest, AChangedThumbnailIsMarkedAndItsPreviewShowsBeforeAndAfter) {
    ASSERT_GE(List().count(), 2);
    EXPECT_FALSE(Marked(0));
    OnThumbnail(0, kClearTextureCommand);
    EXPECT_TRUE(Marked(0));
    EXPECT_FALSE(Marked(1));
    m_dialog->RefreshTextureList();
    EXPECT_TRUE(Marked(0)) << "the mark survives a refresh of the list";

    m_dialog->show();
    // Sends a tooltip help event at the centre of the item to the list viewport, then reads the
    // preview's width. Two enlarged thumbnails side by side must be wider than 2 * 64 *
    // kPreviewScale, and a single one narrower.
    const auto hover = [&](int position) {
        const QPoint at = List().visualItemRect(List().item(position)).center();
        QHelpEvent tip(QEvent::ToolTip, at, List().viewport()->mapToGlobal(at));
        QApplication::sendEvent(List().viewport(), &tip);
        return m_dialog->Preview()->pixmap().width();
    };
    const int enlarged = 64 * kPreviewScale;
    EXPECT_GT(hover(0), 2 * enlarged) << "before and after side by side";
    EXPECT_LT(hover(1), 2 * enlarged) << "an unchanged texture shows once";
}

TEST_F(EditsTest, RevertTakesTheTextureBackAndOffTheChangeListAndSaysSo) {
    ASSERT_TRUE(m_dialog->StatusText().startsWith(QStringLiteral("Showing ")));
    // Revert must return the same record that Clear hit and restore memory exactly. It must also
    // empty the change list, unmark the item and report the record index from kRecordIndexRole.
    const int record = OnThumbnail(0, kClearTextureCommand);
    ASSERT_EQ(State().ChangeList().Count(), 1);
    const QImage cleared = List().item(0)->icon().pixmap(64, 64).toImage();
    EXPECT_EQ(OnThumbnail(0, kRevertTextureCommand), record);
    EXPECT_TRUE(Memory() == m_opened);
    EXPECT_EQ(State().ChangeList().Count(), 0);
    EXPECT_FALSE(Marked(0));
    EXPECT_NE(List().item(0)->icon().pixmap(64, 64).toImage(), cleared) << "the thumbnail shows it as opened";
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
    EXPECT_EQ(m_dialog->StatusText(),
              QStringLiteral("Texture %1 reverted to how it was opened.")
                  .arg(List().item(0)->data(kRecordIndexRole).toInt()));
}

TEST_F(EditsTest, UndoAndRedoOnTheirKeysSeveralDeep) {
    OnThumbnail(0, kClearTextureCommand);
    const auto afterFirst = Memory();
    OnThumbnail(1, kClearTextureCommand);
    const auto afterSecond = Memory();

    // Two clears give two undo steps, and a third undo reports that nothing is left. Redo answers
    // to both Ctrl+Shift+Z and Ctrl+Y.
    Press(Qt::CTRL | Qt::Key_Z);
    EXPECT_TRUE(Memory() == afterFirst);
    EXPECT_EQ(m_dialog->StatusText(), "Undone: Clear Texture");
    EXPECT_FALSE(Marked(1)) << "the list follows the undo";
    Press(Qt::CTRL | Qt::Key_Z);
    EXPECT_TRUE(Memory() == m_opened);
    Press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(m_dialog->StatusText(), "Nothing to undo.");

    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_TRUE(Memory() == afterFirst);
    EXPECT_EQ(m_dialog->StatusText(), "Redone: Clear Texture");
    Press(Qt::CTRL | Qt::Key_Y);
    EXPECT_TRUE(Memory() == afterSecond);
    EXPECT_TRUE(Marked(1));
    Press(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(m_dialog->StatusText(), "Nothing to redo.");
}

TEST_F(EditsTest, TheStatusLineSaysWhatAnImportChanged) {
    OnThumbnail(0, kClearTextureCommand);
    // Exports the clear as one.vxt and reopens the demo state. The import then has exactly one
    // texture to change, and the status line reports "1 of 1".
    m_dialogs.answers.push_back(QString::fromStdString(m_folder.File("one")));
    m_dialogs.onDialog = [](QDialog& dialog) { Click(*dynamic_cast<CExport&>(dialog).SaveButton()); };
    ASSERT_EQ(m_dialog->OnDispatchCommand(4), 0);
    m_dialogs.onDialog = nullptr;
    ASSERT_TRUE(fs::exists(m_folder.File("one.vxt")));

    ASSERT_EQ(m_dialog->OpenSaveState(QString::fromStdString(m_demoPath)), 0);
    m_dialogs.answers.push_back(QString::fromStdString(m_folder.File("one.vxt")));
    ASSERT_EQ(m_dialog->OnDispatchCommand(3), 0);
    EXPECT_EQ(m_dialog->StatusText(), "1 of 1 texture changed");
    EXPECT_TRUE(Marked(0));
}

TEST_F(EditsTest, ApplyFolderPutsPicturesBackAndSaysWhatItDid) {
    // The first thumbnail's picture as cleared, the second's as opened, and a
    // picture of a texture this state does not hold.
    OnThumbnail(0, kClearTextureCommand);
    // The pictures are taken while the first texture is still cleared. That cleared picture goes
    // into the pack twice: under a name this state does not hold and under its own identity name.
    // The second texture's picture is written as opened.
    fs::create_directory(m_folder.File("pack"));
    std::vector<std::uint8_t> block(kTextureBlockSize), file;
    for (int position : {0, 1}) {
        const ShownKey key = m_dialog->ShownTextureKeys()[static_cast<std::size_t>(position)];
        const int record = State().FindTexture(key.checksum, key.offsetKey);
        const TextureRecord& r = State().Textures()[static_cast<std::size_t>(record)];
        CTextureCodec().ReadTextureBytes(r, block, State().Memory());
        const std::string name =
            position ? IdentityFileName(key.checksum, key.offsetKey, ".png") : "0badf00d_00000040.png";
        ASSERT_EQ(WriteTexturePicture(r, block, PictureKind::Png, m_folder.File("pack/" + name), file), 0);
        if (position == 0)
            ASSERT_EQ(WriteTexturePicture(r, block, PictureKind::Png,
                                          m_folder.File("pack/" + IdentityFileName(key.checksum, key.offsetKey, ".png")),
                                          file),
                      0);
    }
    // The undo puts the first texture back as opened, so its cleared picture in the pack now
    // counts as a change. The second texture's picture counts as unchanged.
    Press(Qt::CTRL | Qt::Key_Z);
    ASSERT_FALSE(Marked(0));

    m_dialogs.answers.push_back(QString::fromStdString(m_folder.File("pack")));
    OnThumbnail(1, kApplyFolderCommand);
    EXPECT_EQ(m_dialog->StatusText(), "1 texture changed, 1 unchanged, 1 not in this save state");
    EXPECT_TRUE(Marked(0));
    EXPECT_FALSE(Marked(1));
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
    // The whole Apply Folder is undone as one step.
    Press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(m_dialog->StatusText(), "Undone: Apply Folder");
    EXPECT_FALSE(Marked(0));
}

TEST_F(EditsTest, ApplyFolderListsAtMostEightRefusedPictures) {
    // Each of the first 12 records gets a two-byte file under its own identity name, which cannot
    // be read as a PNG, so all 12 are refused. The single message names only eight of them,
    // counted by ".png:\n".
    fs::create_directory(m_folder.File("junk"));
    for (int record = 0; record < 12; ++record) {
        const TextureRecord& r = State().Textures()[static_cast<std::size_t>(record)];
        test::WriteAll(m_folder.File("junk/" + IdentityFileName(r.checksum, r.offsetKey, ".png")), {'n', 'o'});
    }
    m_dialogs.answers.push_back(QString::fromStdString(m_folder.File("junk")));
    OnThumbnail(0, kApplyFolderCommand);
    EXPECT_EQ(m_dialog->StatusText(), "0 textures changed, 0 unchanged, 12 refused");
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(m_dialogs.messages[0].count(QStringLiteral(".png:\n")), 8) << m_dialogs.messages[0].toStdString();
}

}  // namespace
}  // namespace vx
