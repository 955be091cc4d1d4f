// Follow Edits: a saved picture followed while an image editor saves it,
// in place and by renaming a new file over it, until the item is unchecked
// or another save state is opened.
#include "demo/DemoState.h"
#include "tests/TempDir.h"
#include "tests/ui/MainDialogFixture.h"
#include "textures/TextureCodec.h"
#include "ui/TextureContextMenu.h"
#include "ui/TextureToolDlg.h"
#include "ui/ThumbnailPreview.h"

#include <gtest/gtest.h>
#include <QHelpEvent>
#include <QImage>
#include <QTest>

#include <filesystem>

namespace vx {
namespace {

namespace fs = std::filesystem;

// A 64 x 64 picture of smooth colours, different for each seed.
QImage Gradient(int seed) {
    QImage picture(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgba((x * 4 + seed * 80) % 256, (y * 4 + seed * 40) % 256, seed * 60 % 256, 255));
    return picture;
}

void WriteInPlace(const std::string& path, const QImage& picture) {
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
}

// As image editors save: a new file, renamed over the old one.
void WriteByRename(const std::string& path, const QImage& picture) {
    const std::string fresh = path + ".new";
    ASSERT_TRUE(picture.save(QString::fromStdString(fresh), "PNG"));
    fs::rename(fresh, path);
}

class FollowEditsTest : public test::CMainDialogFixture {
protected:
    void SetUp() override {
        CMainDialogFixture::SetUp();
        fs::create_directory(m_folder.Path() / "edits");
        ASSERT_EQ(WriteDemoSaveState(m_demoPath), 0);
        ASSERT_EQ(m_dialog->OpenSaveState(QString::fromStdString(m_demoPath)), 0);
        ASSERT_GE(List().count(), 2);
    }

    CToolState& State() { return m_dialog->State(); }
    CTextureList& List() { return *m_dialog->TextureList(); }
    int RecordAt(int position) {
        const ShownKey key = m_dialog->ShownTextureKeys()[static_cast<std::size_t>(position)];
        return State().FindTexture(key.checksum, key.offsetKey);
    }
    // The texture's bytes in console memory.
    std::vector<std::uint8_t> Bytes(CToolState& state, int record) {
        const TextureRecord& texture = state.Textures()[static_cast<std::size_t>(record)];
        const CTextureCodec codec;
        std::vector<std::uint8_t> block(codec.TextureByteSize(texture, CTextureCodec::kSizeTotal));
        codec.ReadTextureBytes(texture, block, state.Memory());
        return block;
    }
    std::vector<std::uint8_t> Bytes(int record) { return Bytes(State(), record); }
    // The bytes Replace from Picture makes of picture for the record, in a
    // save state opened afresh.
    std::vector<std::uint8_t> Expected(int record, const QImage& picture) {
        const std::string path = m_folder.File("expected.png");
        EXPECT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
        CToolState fresh({m_folder.File("fresh.dat"), m_folder.File("fresh"), {}});
        EXPECT_TRUE(fresh.OpenSaveState(m_demoPath).IsDone());
        EXPECT_TRUE(fresh.ReplaceFromPicture(record, path, PaletteChoice::Keep).IsDone());
        return Bytes(fresh, record);
    }

    // The thumbnail's menu, choosing Follow Edits when told to; the item's
    // state as the menu showed it.
    struct ItemState {
        bool enabled, checked;
    };
    ItemState FollowItem(int position, bool choose) {
        ItemState shown{};
        m_dialogs.onMenu = [&](QMenu& menu) -> QAction* {
            for (QAction* action : menu.actions()) {
                if (action->text() != "Follow Edits") continue;
                shown = {action->isEnabled(), action->isChecked()};
                return choose ? action : nullptr;
            }
            return nullptr;
        };
        List().setCurrentRow(position);
        m_dialog->TextureMenu()->OnListRightClick(QPoint());
        return shown;
    }
    // Save As Bitmap of the thumbnail into the edits folder, then Follow Edits.
    std::string SaveAndFollow(int position, const std::string& name) {
        const std::string path = (m_folder.Path() / "edits" / name).string();
        m_dialogs.answers = {QString::fromStdString(path)};
        List().setCurrentRow(position);
        m_dialog->TextureMenu()->OnCommand(kSaveAsBitmapCommand);
        FollowItem(position, true);
        return path;
    }
    bool WaitForBytes(int record, const std::vector<std::uint8_t>& bytes) {
        return QTest::qWaitFor([&] { return Bytes(record) == bytes; });
    }
    bool Listed(int record) {
        const TextureRecord& texture = State().Textures()[static_cast<std::size_t>(record)];
        return State().ChangeList().Contains(texture.checksum, texture.offsetKey);
    }

    std::string m_demoPath = m_folder.File("demo.tn");
};

TEST_F(FollowEditsTest, EachSaveOfAFollowedPictureReplacesItsTextureUntilUnchecked) {
    const int first = RecordAt(0), second = RecordAt(1);
    const std::vector<std::uint8_t> opened = Bytes(first);
    const auto edit1 = Expected(first, Gradient(1)), edit2 = Expected(first, Gradient(2));
    ASSERT_NE(edit1, opened);
    ASSERT_NE(edit2, edit1);
    EXPECT_FALSE(FollowItem(0, false).enabled) << "nothing saved from it yet";

    const std::string path = SaveAndFollow(0, "first.png");
    const ItemState followed = FollowItem(0, false);
    EXPECT_TRUE(followed.enabled);
    EXPECT_TRUE(followed.checked);
    const std::string secondPath = SaveAndFollow(1, "second.png");
    EXPECT_EQ(Bytes(first), opened) << "saving and following change nothing";

    const QImage thumbnail = List().item(0)->icon().pixmap(64, 64).toImage();
    WriteInPlace(path, Gradient(1));
    EXPECT_TRUE(WaitForBytes(first, edit1));
    EXPECT_TRUE(Listed(first));
    EXPECT_NE(List().item(0)->icon().pixmap(64, 64).toImage(), thumbnail);

    // A picture of another size, then the editor's next save by rename: the
    // refusal goes to the status line alone and following goes on; the
    // preview on the screen shows the texture as it now is.
    WriteInPlace(path, QImage(16, 16, QImage::Format_ARGB32));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_dialog->StatusText().contains("not replaced"); }))
        << m_dialog->StatusText().toStdString();
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
    EXPECT_EQ(Bytes(first), edit1);
    m_dialog->show();
    const QPoint at = List().visualItemRect(List().item(0)).center();
    QHelpEvent tip(QEvent::ToolTip, at, List().viewport()->mapToGlobal(at));
    QApplication::sendEvent(List().viewport(), &tip);
    const QImage preview = m_dialog->Preview()->pixmap().toImage();
    WriteByRename(path, Gradient(2));
    EXPECT_TRUE(WaitForBytes(first, edit2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_dialog->Preview()->pixmap().toImage() != preview; }));

    // Unchecked, its saves change nothing; the other texture still follows,
    // and its save, written after, shows when the first one's would have.
    EXPECT_TRUE(FollowItem(0, true).checked) << "chosen while checked";
    EXPECT_FALSE(FollowItem(0, false).checked);
    WriteByRename(path, Gradient(3));
    WriteInPlace(secondPath, Gradient(3));
    EXPECT_TRUE(WaitForBytes(second, Expected(second, Gradient(3))));
    EXPECT_EQ(Bytes(first), edit2);
    EXPECT_TRUE(Listed(second));
}

TEST_F(FollowEditsTest, OpeningASaveStateEndsFollowing) {
    const int first = RecordAt(0), second = RecordAt(1);
    const std::string path = SaveAndFollow(0, "first.png");
    WriteInPlace(path, Gradient(1));
    ASSERT_TRUE(WaitForBytes(first, Expected(first, Gradient(1))));

    ASSERT_EQ(m_dialog->OpenSaveState(QString::fromStdString(m_demoPath)), 0);
    const std::vector<std::uint8_t> opened = Bytes(first);
    EXPECT_FALSE(FollowItem(0, false).checked);
    const std::string secondPath = SaveAndFollow(1, "second.png");
    WriteByRename(path, Gradient(2));
    WriteInPlace(secondPath, Gradient(2));
    EXPECT_TRUE(WaitForBytes(second, Expected(second, Gradient(2))));
    EXPECT_EQ(Bytes(first), opened);
}

}  // namespace
}  // namespace vx
