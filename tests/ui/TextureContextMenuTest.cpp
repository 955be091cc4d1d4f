// The texture actions of the thumbnail list: the menu on the selection mark,
// Save As Bitmap, a refused and an accepted replacement, Clear Texture, and
// the double click.
#include "ui/TextureContextMenu.h"

#include "FakeDialogs.h"
#include "UiStateFixture.h"
#include "tests/SceneState.h"
#include "textures/TextureFormat.h"

#include <gtest/gtest.h>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vx {
namespace {

// The picture an item shows.
QImage Thumbnail(CTextureList& list, int position) {
    // Renders an item's icon at 64 by 64 in RGB32, so two thumbnails can be compared pixel for
    // pixel.
    return list.item(position)->icon().pixmap(64, 64).toImage().convertToFormat(QImage::Format_RGB32);
}

// Chooses the menu item with this text.
std::function<QAction*(QMenu&)> Choose(const QString& text) {
    // Returns the callback the fake dialogs use to choose an action from the menu they were given;
    // it yields null if no action has that text.
    return [text](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions())
            if (action->text() == text) return action;
        return nullptr;
    };
}

// The menu handler works on the demo state, its thumbnail list, the shown keys, fake dialogs and
// an owner widget. m_menu is declared last, so all of these are built before it.
class TextureContextMenuTest : public ::testing::Test {
protected:
    TextureContextMenuTest() : m_menu(m_demo.state, m_demo.list, m_demo.shownKeys, m_dialogs, m_owner) {}

    void RightClickEmptySpace() {
        // Below the last row of thumbnails: no item there.
        const QPoint empty(2, m_demo.list.viewport()->height() - 2);
        ASSERT_EQ(m_demo.list.itemAt(empty), nullptr);
        // A QTest click sends no context-menu event, so one is sent by hand after the click.
        QTest::mouseClick(m_demo.list.viewport(), Qt::RightButton, {}, empty);
        QContextMenuEvent event(QContextMenuEvent::Mouse, empty, m_demo.list.viewport()->mapToGlobal(empty));
        QApplication::sendEvent(m_demo.list.viewport(), &event);
    }

    // A bitmap of the record's texture as Save As Bitmap writes it, with its
    // first pixel bytes changed as an editor would.
    std::string EditedBitmap(int record) {
        // Saving to a .bmp name writes the texture as a bitmap.
        const std::string path = m_demo.folder.File("edited.bmp");
        EXPECT_EQ(m_demo.state.SaveAsPicture(record, path).status, OutcomeStatus::Done);
        std::vector<std::uint8_t> bytes = test::ReadAll(path);
        // 54 bytes is a 14-byte file header plus a 40-byte info header, where pixel data begins
        // when no palette follows. At most 64 bytes are changed, and never past the end of the
        // file.
        for (std::size_t i = 54; i < 54 + 64 && i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(bytes[i] ^ 0x5A);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    test::CDemoStateFixture m_demo;
    QWidget m_owner;
    CFakeDialogs m_dialogs;
    CTextureContextMenu m_menu;
};

TEST_F(TextureContextMenuTest, MenuHoldsItsItemsInOrder) {
    // Nine items and one separator; the separator sits just before Apply Folder, the last item.
    const std::unique_ptr<QMenu> menu = CreateTextureMenu();
    QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 10);
    EXPECT_TRUE(actions[8]->isSeparator()) << "the texture's items, then the whole state's";
    actions.removeAt(8);
    const std::vector<std::pair<QString, int>> expected{{"Save As Bitmap", 32772},
                                                        {"Follow Edits", 32779},
                                                        {"Replace Texture", 32771},
                                                        {"Replace Texture (Alpha)", 32774},
                                                        {"Clear Texture", 32773},
                                                        {"Replace from Picture...", 32777},
                                                        {"Replace from Picture (New Palette)...", 32778},
                                                        {"Revert Texture", 32775},
                                                        {"Apply Folder...", 32776}};
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QAction* action = actions[static_cast<qsizetype>(i)];
        EXPECT_EQ(action->text(), expected[i].first);
        EXPECT_EQ(action->data().toInt(), expected[i].second);
        // Follow Edits alone is checkable, and it is disabled until something has been saved.
        const bool follow = expected[i].second == kFollowEditsCommand;
        EXPECT_EQ(action->isEnabled(), !follow) << "nothing saved to follow yet";
        EXPECT_EQ(action->isCheckable(), follow);
        EXPECT_FALSE(action->isChecked());
    }
}

TEST_F(TextureContextMenuTest, NoMenuBeforeASaveStateIsOpenOrWithoutAMark) {
    // Thumbnails in the list, but the state has never opened a save state.
    CToolState other({m_demo.folder.File("other.dat"), m_demo.folder.File("other"), {}});
    ASSERT_EQ(other.OpenSaveState(m_demo.demoPath).status, OutcomeStatus::Done);
    m_demo.list.Refill(other.Textures(), 64, 64, m_demo.shownKeys);
    m_demo.list.setCurrentRow(0);
    // No menu appears without an open save state. Once one is open, a menu also needs a current
    // row.
    m_menu.OnListRightClick(QPoint(5, 5));
    EXPECT_EQ(m_dialogs.menusShown, 0) << "before the first open";

    m_demo.Open();
    m_demo.list.setCurrentRow(-1);
    m_menu.OnListRightClick(QPoint(5, 5));
    EXPECT_EQ(m_dialogs.menusShown, 0) << "without a selection mark";

    m_demo.list.setCurrentRow(0);
    m_menu.OnListRightClick(QPoint(5, 5));
    EXPECT_EQ(m_dialogs.menusShown, 1);
}

TEST_F(TextureContextMenuTest, ARightClickOnEmptySpaceActsOnTheMarkedThumbnail) {
    m_demo.Open();
    // Sized and shown so that the list lays out its rows, with empty space below the last one.
    m_demo.list.resize(548, 417);
    m_demo.list.show();
    ASSERT_GE(m_demo.list.count(), 3);
    m_demo.list.setCurrentRow(2);
    const int record = m_demo.RecordAt(2);
    const QImage before = Thumbnail(m_demo.list, 2);
    const QImage neighbour = Thumbnail(m_demo.list, 1);
    // The fake picks Clear Texture as soon as the menu appears.
    m_dialogs.onMenu = Choose("Clear Texture");

    RightClickEmptySpace();

    EXPECT_EQ(m_dialogs.menusShown, 1);
    for (std::uint8_t byte : m_demo.Bytes(record))
        ASSERT_TRUE(byte == 0xFF || byte == 0x00) << "white texels, trailing bytes zero";
    const QImage after = Thumbnail(m_demo.list, 2);
    EXPECT_NE(after, before) << "the thumbnail is refreshed in place";
    // Allows a little below 0xFF for the colour conversion of the thumbnail.
    EXPECT_GE(qRed(after.pixel(10, 10)), 0xF8) << "white";
    EXPECT_GE(qGreen(after.pixel(10, 10)), 0xF8);
    EXPECT_GE(qBlue(after.pixel(10, 10)), 0xF8);
    EXPECT_EQ(Thumbnail(m_demo.list, 1), neighbour);
    // One change-list entry for the cleared texture.
    EXPECT_EQ(m_demo.state.ChangeList().Count(), 1);
    EXPECT_TRUE(m_dialogs.calls.empty()) << "Clear asks for no file";
}

TEST_F(TextureContextMenuTest, OnlyTheUserMarksAThumbnail) {
    m_demo.Open();
    m_demo.list.resize(548, 417);
    m_demo.list.show();
    // The window comes back to the front, after a file dialog for instance,
    // and its list gets the keyboard focus again.
    for (const QEvent::Type type : {QEvent::FocusOut, QEvent::FocusIn}) {
        QFocusEvent event(type, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(&m_demo.list, &event);
    }
    EXPECT_EQ(m_menu.SelectionMark(), -1);

    m_dialogs.onMenu = Choose("Clear Texture");
    RightClickEmptySpace();
    const QPoint empty(2, m_demo.list.viewport()->height() - 2);
    // With no mark, neither a right click nor a double click on empty space does anything.
    QTest::mouseDClick(m_demo.list.viewport(), Qt::LeftButton, {}, empty);
    EXPECT_EQ(m_dialogs.menusShown, 0);
    EXPECT_TRUE(m_dialogs.calls.empty());
    EXPECT_EQ(m_demo.state.ChangeList().Count(), 0);

    // The keyboard still reaches the first thumbnail.
    QTest::keyClick(&m_demo.list, Qt::Key_Right);
    EXPECT_EQ(m_menu.SelectionMark(), 0);
}

TEST_F(TextureContextMenuTest, SaveAsBitmapTakesTheKindFromTheName) {
    m_demo.Open();
    m_demo.state.SetSettings({.textureFolder = "/bitmaps"});
    m_demo.list.setCurrentRow(0);
    const std::string wall = m_demo.folder.File("wall");
    // Three answers taken in turn: a name without an extension gets .bmp, a .png name writes a
    // PNG, and an empty answer is a cancel that writes nothing.
    m_dialogs.answers = {QString::fromStdString(wall), QString::fromStdString(wall + ".png"), ""};
    m_dialogs.onMenu = Choose("Save As Bitmap");

    // Each right click shows the menu, which the fake answers with Save As Bitmap.
    for (int i = 0; i < 3; ++i) m_menu.OnListRightClick(QPoint());

    EXPECT_TRUE(std::filesystem::exists(wall + ".bmp"));
    EXPECT_FALSE(std::filesystem::exists(wall));
    const QImage bitmap(QString::fromStdString(wall + ".bmp"));
    const QImage png(QString::fromStdString(wall + ".png"));
    ASSERT_FALSE(png.isNull());
    // A PNG file starts with byte 0x89 and then "PNG", so byte 1 is 'P'.
    EXPECT_EQ(test::ReadAll(wall + ".png")[1], 'P');
    EXPECT_EQ(png.size(), bitmap.size());
    ASSERT_EQ(m_dialogs.calls.size(), 3u);
    EXPECT_EQ(m_dialogs.calls[0].kind, FileDialogCall::Save);
    // The save dialog opens in the settings' texture folder.
    EXPECT_EQ(m_dialogs.calls[0].folder, "/bitmaps");
    EXPECT_EQ(m_dialogs.calls[0].filter, "Bitmap file (*.bmp);;PNG file (*.png);;All Files (*)");
    EXPECT_EQ(m_demo.state.ChangeList().Count(), 0) << "saving changes nothing";
}

TEST_F(TextureContextMenuTest, ReplaceFromPictureConvertsAndShowsWhatWasLost) {
    m_demo.Open();
    QString status;
    m_menu.SetStatusLine([&status](const QString& text) { status = text; });
    // The list position of the first shown texture of that format, or -1 if there is none.
    const int position = m_demo.FirstShown(kFormat256Colours);
    ASSERT_GE(position, 0);
    m_demo.list.setCurrentRow(position);
    const int record = m_demo.RecordAt(position);
    const std::vector<std::uint8_t> bytes = m_demo.Bytes(record);

    // Its own PNG, passed through Qt as a 24-bit bitmap: back exactly.
    const std::string png = m_demo.folder.File("own.png");
    ASSERT_EQ(m_demo.state.SaveAsPicture(record, png).status, OutcomeStatus::Done);
    const std::string bmp = m_demo.folder.File("own.bmp");
    // The texture's own picture, run through Qt as a 24-bit bitmap, must come back to the same
    // bytes.
    ASSERT_TRUE(QImage(QString::fromStdString(png))
                    .convertToFormat(QImage::Format_RGB888)
                    .save(QString::fromStdString(bmp), "BMP"));
    m_dialogs.answers = {QString::fromStdString(bmp)};
    m_dialogs.onMenu = Choose("Replace from Picture...");
    m_menu.OnListRightClick(QPoint());
    EXPECT_EQ(m_dialogs.calls.back().filter, "Picture (*.bmp *.png);;All Files (*)");
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
    EXPECT_EQ(m_demo.Bytes(record), bytes);
    // The status line names the file and reports an exact match.
    EXPECT_EQ(status, "Replaced from own.bmp exactly.");
    EXPECT_EQ(m_demo.state.ChangeList().Count(), 1);

    // A picture of colours the palette lacks: mapped, and the status line says so.
    QImage odd(64, 64, QImage::Format_RGB32);
    // One flat colour that the palette lacks, so every pixel must be mapped.
    odd.fill(QColor(1, 2, 3));
    const std::string oddPath = m_demo.folder.File("odd.png");
    ASSERT_TRUE(odd.save(QString::fromStdString(oddPath), "PNG"));
    m_dialogs.answers = {QString::fromStdString(oddPath)};
    m_menu.OnListRightClick(QPoint());
    EXPECT_TRUE(status.contains("not in the palette mapped to the nearest")) << status.toStdString();
    EXPECT_TRUE(status.startsWith("24-bit picture converted")) << status.toStdString();

    // The new-palette item gives the texture the picture's one colour.
    m_dialogs.answers = {QString::fromStdString(oddPath)};
    m_dialogs.onMenu = Choose("Replace from Picture (New Palette)...");
    m_menu.OnListRightClick(QPoint());
    const std::vector<std::uint8_t> after = m_demo.Bytes(record);
    EXPECT_EQ(after[512], 0) << "every pixel on entry 0";
    // 4096 is every pixel of the 64 by 64 picture.
    EXPECT_EQ(status, "24-bit picture converted; 4096 pixels rounded to 5 bits.");
}

TEST_F(TextureContextMenuTest, ANewPaletteSaysWhichTexturesChangedWithItAndShowsThem) {
    // A scene in which textures share memory with a borrowing object, so replacing one changes
    // others too.
    const std::string shared = test::WriteScene(m_demo.folder.File("shared.tn"), {.borrowingObject = true});
    ASSERT_EQ(m_demo.state.OpenSaveState(shared).status, OutcomeStatus::Done);
    m_demo.list.Refill(m_demo.state.Textures(), 32, 32, m_demo.shownKeys);
    QString status;
    m_menu.SetStatusLine([&status](const QString& text) { status = text; });
    // Finds a record's list position through kRecordIndexRole, or -1 if it is not shown.
    const auto positionOf = [this](int record) {
        for (int position = 0; position < m_demo.list.count(); ++position)
            if (m_demo.list.item(position)->data(kRecordIndexRole).toInt() == record) return position;
        return -1;
    };
    const int target = positionOf(test::kObjectBorrowed), first = positionOf(test::kBorrowingFirst),
              second = positionOf(test::kBorrowingFirst + 1);
    // The smallest of the three is -1 if any texture is missing from the list.
    ASSERT_GE(std::min({target, first, second}), 0);
    const QImage before = Thumbnail(m_demo.list, first);

    // White is kept exactly, so the account is only of the sharers.
    QImage white(32, 32, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QString path = QString::fromStdString(m_demo.folder.File("white.png"));
    ASSERT_TRUE(white.save(path, "PNG"));
    m_demo.list.setCurrentRow(target);
    m_dialogs.answers = {path};
    m_dialogs.onMenu = Choose("Replace from Picture (New Palette)...");
    m_menu.OnListRightClick(QPoint());
    // The status names the other textures that changed along with the target.
    EXPECT_EQ(status, "Shared in memory: textures 14, 15 changed with it.");
    EXPECT_NE(Thumbnail(m_demo.list, first), before);
    // The sharers are redrawn too and show the same picture as the target.
    EXPECT_EQ(Thumbnail(m_demo.list, first), Thumbnail(m_demo.list, target));
    EXPECT_EQ(Thumbnail(m_demo.list, second), Thumbnail(m_demo.list, target));
}

TEST_F(TextureContextMenuTest, APictureDroppedOnAThumbnailReplacesItAndADraggedThumbnailIsAPng) {
    m_demo.Open();
    const int position = m_demo.FirstShown(kFormat16Bit);
    ASSERT_GE(position, 0);
    const int record = m_demo.RecordAt(position);

    // The dragged file is a PNG named by checksum and offset key, each as eight lowercase hex
    // digits; checksum 0x1A2B gives 00001a2b.
    const QString dragged = m_menu.DragFile(position);
    ASSERT_FALSE(dragged.isEmpty());
    const TextureRecord& texture = m_demo.state.Textures()[static_cast<std::size_t>(record)];
    EXPECT_TRUE(dragged.endsWith(QString::asprintf("/%08x_%08x.png", texture.checksum, texture.offsetKey)));
    EXPECT_FALSE(QImage(dragged).isNull());

    // A picture of one colour dropped on it.
    QImage flat(64, 64, QImage::Format_ARGB32);
    flat.fill(QColor(255, 0, 0, 255));
    const std::string path = m_demo.folder.File("red.png");
    ASSERT_TRUE(flat.save(QString::fromStdString(path), "PNG"));
    // Dropping a picture replaces the texture and also makes that thumbnail the current one.
    m_menu.OnPictureDropped(position, QString::fromStdString(path));
    EXPECT_EQ(m_demo.list.currentRow(), position) << "the drop marks the thumbnail";
    const std::vector<std::uint8_t> bytes = m_demo.Bytes(record);
    EXPECT_EQ(bytes[0], 0xF8);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(m_demo.state.ChangeList().Count(), 1);

    // The list takes only pictures; a save state is left to the window.
    QMimeData picture, state;
    picture.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    state.setUrls({QUrl::fromLocalFile(QString::fromStdString(m_demo.demoPath))});
    // A dragged picture file gives its path; a save-state file gives an empty string and is left
    // to the window.
    EXPECT_EQ(DraggedPicture(&picture), QString::fromStdString(path));
    EXPECT_TRUE(DraggedPicture(&state).isEmpty());
}

TEST_F(TextureContextMenuTest, ARefusedReplacementShowsTheMessageAndChangesNothing) {
    m_demo.Open();
    m_demo.list.setCurrentRow(0);
    const int record = m_demo.RecordAt(0);
    const std::vector<std::uint8_t> bytes = m_demo.Bytes(record);
    const QImage thumbnail = Thumbnail(m_demo.list, 0);
    const std::string small = m_demo.folder.File("small.bmp");
    // A 16 by 16 bitmap, which the replacement refuses.
    ASSERT_TRUE(QImage(16, 16, QImage::Format_RGB32).save(QString::fromStdString(small), "BMP"));
    m_dialogs.answers = {QString::fromStdString(small)};

    // Called directly, without the menu, on the marked thumbnail.
    m_menu.OnReplaceTexture();

    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_TRUE(m_dialogs.messages[0].startsWith("  Texture not replaced!!")) << m_dialogs.messages[0].toStdString();
    // The refusal leaves the bytes, the thumbnail and the change list as they were.
    EXPECT_EQ(m_demo.Bytes(record), bytes);
    EXPECT_EQ(Thumbnail(m_demo.list, 0), thumbnail);
    EXPECT_EQ(m_demo.state.ChangeList().Count(), 0);
    EXPECT_EQ(m_dialogs.calls[0].kind, FileDialogCall::Open);
    EXPECT_EQ(m_dialogs.calls[0].filter, "Bitmap file (*.bmp);;All Files (*)");
}

TEST_F(TextureContextMenuTest, ACancelledReplacementChangesNothing) {
    m_demo.Open();
    m_demo.list.setCurrentRow(0);
    const std::vector<std::uint8_t> bytes = m_demo.Bytes(m_demo.RecordAt(0));
    // No answer is queued, so each item's file dialog ends without a file, as a cancel.
    for (const char* item : {"Replace Texture", "Replace Texture (Alpha)"}) {
        m_dialogs.onMenu = Choose(item);
        m_menu.OnListRightClick(QPoint());
    }
    // One file dialog per item, and nothing else changed.
    EXPECT_EQ(m_dialogs.calls.size(), 2u);
    EXPECT_EQ(m_demo.Bytes(m_demo.RecordAt(0)), bytes);
    EXPECT_EQ(m_demo.state.ChangeList().Count(), 0);
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

TEST_F(TextureContextMenuTest, ADoubleClickReplacesTheMarkedThumbnail) {
    m_demo.Open();
    m_demo.list.resize(548, 417);
    m_demo.list.show();
    // A 16-bit texture: its saved bitmap is one the replacement takes back.
    const int position = m_demo.FirstShown(kFormat16Bit);
    ASSERT_GE(position, 0);
    const int record = m_demo.RecordAt(position);
    const std::vector<std::uint8_t> bytes = m_demo.Bytes(record);
    const QImage thumbnail = Thumbnail(m_demo.list, position);
    // Queues the edited bitmap for the file dialog the double click opens.
    m_dialogs.answers = {QString::fromStdString(EditedBitmap(record))};

    const QRect itemRect = m_demo.list.visualItemRect(m_demo.list.item(position));
    // The single click marks the thumbnail, and the double click replaces it from the queued file.
    QTest::mouseClick(m_demo.list.viewport(), Qt::LeftButton, {}, itemRect.center());
    QTest::mouseDClick(m_demo.list.viewport(), Qt::LeftButton, {}, itemRect.center());

    EXPECT_EQ(m_demo.list.currentRow(), position);
    ASSERT_EQ(m_dialogs.calls.size(), 1u);
    EXPECT_NE(m_demo.Bytes(record), bytes);
    EXPECT_NE(Thumbnail(m_demo.list, position), thumbnail);
    EXPECT_EQ(m_demo.state.ChangeList().Count(), 1);
    EXPECT_TRUE(m_dialogs.messages.isEmpty()) << m_dialogs.messages.join("|").toStdString();

    // The same texture again: still one change-list entry.
    const QString edited = QString::fromStdString(m_demo.folder.File("edited.bmp"));
    m_dialogs.answers = {edited};
    m_menu.OnListDoubleClick();
    EXPECT_EQ(m_demo.state.ChangeList().Count(), 1);

    // On empty space, as a right click there, the double click takes the
    // marked thumbnail.
    const std::vector<std::uint8_t> replaced = m_demo.Bytes(record);
    // Clears first, so that a second replacement from the same file is visible in the bytes.
    m_menu.OnClearTexture();
    ASSERT_NE(m_demo.Bytes(record), replaced);
    const QPoint empty(2, m_demo.list.viewport()->height() - 2);
    ASSERT_EQ(m_demo.list.itemAt(empty), nullptr);
    m_dialogs.answers = {edited};
    // A click on empty space keeps the mark, and the double click there replaces the marked
    // texture, which makes the third dialog call.
    QTest::mouseClick(m_demo.list.viewport(), Qt::LeftButton, {}, empty);
    QTest::mouseDClick(m_demo.list.viewport(), Qt::LeftButton, {}, empty);
    EXPECT_EQ(m_demo.list.currentRow(), position);
    EXPECT_EQ(m_dialogs.calls.size(), 3u);
    EXPECT_EQ(m_demo.Bytes(record), replaced);

    // A double click of the right button is no double click of the list.
    QTest::mouseDClick(m_demo.list.viewport(), Qt::RightButton, {}, empty);
    EXPECT_EQ(m_dialogs.calls.size(), 3u);
}

}  // namespace
}  // namespace vx
