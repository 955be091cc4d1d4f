// The main window: start-up state, opening a save state (Load, drop, refused
// files), the size list, the ways the window ends, its size and outline.

#include "tests/ui/MainDialogFixture.h"
#include "ui/AboutDlg.h"
#include "ui/HoverButton.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace vx {
namespace {

namespace fs = std::filesystem;

using test::kStateSizes;
using test::Size;

class MainDialogTest : public test::CMainDialogFixture {
protected:
    // The state before any successful open; reused after cancelled and refused opens to show that
    // nothing on screen changed.
    void ExpectBeforeFirstOpen() {
        EXPECT_EQ(m_dialog->StatusText(), QStringLiteral("Ready."));
        EXPECT_EQ(m_dialog->TextureList()->count(), 0);
        EXPECT_FALSE(m_dialog->SizeCombo()->isEnabled());
        using D = CTextureToolDlg;
        // The index is printed with a failure so that the disabled button can be told apart.
        for (int i : {D::kSaveButton, D::kImportButton, D::kExportButton, D::kSaveBitmapsButton})
            EXPECT_FALSE(m_dialog->Buttons()[static_cast<std::size_t>(i)]->isEnabled()) << i;
    }
};

TEST_F(MainDialogTest, StartsReadyWithTheSizeListInItsFixedOrder) {
    ExpectBeforeFirstOpen();
    const QComboBox* combo = m_dialog->SizeCombo();
    // The fixed order does not follow the fixture's textures: 32 x 32 comes before 32 x 64, and 32
    // x 16 is listed although the fixture has no such texture.
    const char* const texts[] = {"64 x 64", "64 x 32", "32 x 32", "32 x 64", "32 x 16", "16 x 16"};
    ASSERT_EQ(combo->count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(combo->itemText(i), QString::fromLatin1(texts[i]));
    EXPECT_EQ(combo->currentIndex(), 0);
    // Geometries are exact pixel rectangles inside the fixed-size window.
    EXPECT_EQ(combo->geometry(), QRect(485, 44, 74, 20));
    EXPECT_EQ(m_dialog->TextureList()->geometry(), QRect(11, 71, 548, 417));
    using D = CTextureToolDlg;
    // These six are usable from start-up, unlike the four file buttons checked in
    // ExpectBeforeFirstOpen.
    for (int i :
         {D::kCloseButton, D::kMinimizeButton, D::kAboutButton, D::kLoadButton, D::kSettingsButton, D::kLogoButton})
        EXPECT_TRUE(m_dialog->Buttons()[static_cast<std::size_t>(i)]->isEnabled()) << i;
    EXPECT_TRUE(m_dialog->acceptDrops());

    // The size filter before the first open only says the counts again.
    m_dialog->SizeCombo()->setCurrentIndex(2);
    // With nothing opened the filter still rewrites the status line, as 0 of 0.
    EXPECT_EQ(m_dialog->StatusText(), QStringLiteral("Showing 0 of 0 textures."));
    EXPECT_EQ(m_dialog->TextureList()->count(), 0);
}

// Each tip names the button's keyboard shortcut, if it has one.
TEST_F(MainDialogTest, ButtonsInPlaceWithWhiteToolTipsAfterAShortDelay) {
    // Row i is checked against Buttons()[i], so the rows follow the button indices and not the
    // left-to-right layout: Settings at x 161 comes before Save bitmaps at x 131.
    const struct {
        const char* tip;
        QPoint place;
        QSize size;
    } buttons[] = {
        {"Close (Ctrl+Q)", {540, 11}, {17, 17}},
        {"Minimize", {521, 11}, {17, 17}},
        {"About/Help (user guide: F1)", {502, 11}, {17, 17}},
        {"Load Tarn Save State (Ctrl+O)", {11, 39}, {30, 30}},
        {"Save Tarn Save State (Ctrl+S)", {41, 39}, {30, 30}},
        {"Import VXT file (Ctrl+I)", {71, 39}, {30, 30}},
        {"Export VXT file (Ctrl+E)", {101, 39}, {30, 30}},
        {"Settings (Ctrl+,)", {161, 39}, {30, 30}},
        {"Save textures as bitmaps (Ctrl+B)", {131, 39}, {30, 30}},
    };
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const CHoverButton* button = m_dialog->Buttons()[i];
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(buttons[i].tip));
        EXPECT_EQ(button->geometry(), QRect(buttons[i].place, buttons[i].size)) << buttons[i].tip;
    }
    // The logo is checked separately, by its own index; its tip carries the version.
    const CHoverButton* logo = m_dialog->Buttons()[CTextureToolDlg::kLogoButton];
    EXPECT_EQ(logo->geometry(), QRect(16, 13, 117, 13));
    EXPECT_TRUE(logo->toolTip().contains(QStringLiteral("v1.01")));

    // Tool tips are set application-wide: a 100 ms wake-up delay, a white base and an 8-point
    // font.
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 100);
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(Qt::white));
    EXPECT_EQ(QToolTip::font().pointSize(), 8);
}

TEST_F(MainDialogTest, LoadShowsTheChosenSizeInRecordOrder) {
    m_dialogs.answers.push_back(QString::fromStdString(WriteState("state.tn")));
    // The open dialog must start in the saved state folder, as the call record checks below.
    m_dialog->State().SetSettings({.saveStateFolder = m_folder.Path().string()});
    EXPECT_EQ(m_dialog->OnDispatchCommand(1), 0);
    ASSERT_EQ(m_dialogs.calls.size(), 1u);
    EXPECT_EQ(m_dialogs.calls[0].kind, FileDialogCall::Open);
    EXPECT_EQ(m_dialogs.calls[0].folder, QString::fromStdString(m_folder.Path().string()));
    EXPECT_EQ(m_dialogs.calls[0].filter, QStringLiteral("TARN Savestate (*.tn);;All Files (*)"));

    const CToolState& state = m_dialog->State();
    ASSERT_EQ(state.Textures().size(), 6u);
    // The size list starts on 64 x 64, and the fixture has two such textures (records 0 and 3), so
    // 2 of 6 are shown.
    EXPECT_EQ(m_dialog->StatusText(), QStringLiteral("Showing 2 of 6 textures."));
    EXPECT_TRUE(m_dialog->SizeCombo()->isEnabled());
    for (const CHoverButton* button : m_dialog->Buttons())
        EXPECT_TRUE(button->isEnabled()) << button->toolTip().toStdString();

    // Each row is combo index, width, height; the combo index matches the fixed order checked at
    // start-up.
    const int sizes[][3] = {{0, 64, 64}, {1, 64, 32}, {2, 32, 32}, {3, 32, 64}, {4, 32, 16}, {5, 16, 16}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size[1] << " x " << size[2]);
        m_dialog->SizeCombo()->setCurrentIndex(size[0]);
        std::vector<int> expected;
        // The expected rows are the record indices whose recorded size matches, in record order;
        // for 64 x 64 that is {0, 3}, and for 32 x 16 none, so the list is empty and the status
        // says 0 of 6.
        for (int i = 0; i < 6; ++i)
            if (state.Textures()[i].width == size[1] && state.Textures()[i].height == size[2]) expected.push_back(i);
        const CTextureList* list = m_dialog->TextureList();
        ASSERT_EQ(list->count(), static_cast<int>(expected.size()));
        EXPECT_EQ(m_dialog->StatusText(), QString::asprintf("Showing %d of 6 textures.", list->count()));
        for (int k = 0; k < list->count(); ++k) {
            const TextureRecord& record =
                state.Textures()[static_cast<std::size_t>(expected[static_cast<std::size_t>(k)])];
            // Each list row stores its record index in kRecordIndexRole, and ShownTextureKeys
            // lists the same records row for row.
            EXPECT_EQ(list->item(k)->data(kRecordIndexRole).toInt(), expected[static_cast<std::size_t>(k)]);
            EXPECT_EQ(m_dialog->ShownTextureKeys()[static_cast<std::size_t>(k)].checksum, record.checksum);
            EXPECT_EQ(m_dialog->ShownTextureKeys()[static_cast<std::size_t>(k)].offsetKey, record.offsetKey);
            // The thumbnail file named by the record is compared with the item's icon at the
            // texture's own size, both converted to RGB32 so that only the pixels count.
            const QImage thumbnail(QString::fromStdString(record.fileName));
            ASSERT_FALSE(thumbnail.isNull());
            EXPECT_EQ(list->item(k)
                          ->icon()
                          .pixmap(QSize(size[1], size[2]))
                          .toImage()
                          .convertToFormat(QImage::Format_RGB32),
                      thumbnail.convertToFormat(QImage::Format_RGB32))
                << "item " << k;
        }
    }
}

TEST_F(MainDialogTest, FirstOpenWithoutSquareTexturesCountsNone) {
    // Neither texture is 64 x 64, so the first open shows none of the two, yet the size list is
    // enabled because a state is open.
    const Size sizes[] = {{32, 16}, {64, 32}};
    m_dialogs.answers.push_back(QString::fromStdString(WriteState("wide.tn", sizes)));
    m_dialog->OnDispatchCommand(1);
    EXPECT_EQ(m_dialog->StatusText(), QStringLiteral("Showing 0 of 2 textures."));
    EXPECT_TRUE(m_dialog->SizeCombo()->isEnabled());
}

TEST_F(MainDialogTest, CancelledOrRefusedFilesShowNothingNew) {
    EXPECT_EQ(m_dialog->OnDispatchCommand(1), -1);  // no answer: the dialog was cancelled
    ExpectBeforeFirstOpen();

    const std::string junk = m_folder.File("junk.tn");
    // 4096 bytes of one repeated value are not a save state: the command returns 0, nothing is
    // shown and no message is raised.
    test::WriteAll(junk, std::vector<std::uint8_t>(4096, 0x5A));
    m_dialogs.answers.push_back(QString::fromStdString(junk));
    EXPECT_EQ(m_dialog->OnDispatchCommand(1), 0);
    ExpectBeforeFirstOpen();
    EXPECT_TRUE(m_dialogs.messages.empty());

    // Another game's state after a good one keeps the good one on screen.
    m_dialog->OpenSaveState(QString::fromStdString(WriteState("good.tn")));
    CMemoryImage other;
    CSaveStateBuilder builder(other);
    // A state with this signature word set to zero is refused with -1 and no message, and the
    // previously opened state stays on screen with its 2 of 6.
    builder.Put32(kSignatureAddressB, 0);
    ASSERT_EQ(builder.Save(m_folder.File("other.tn")), 0);
    EXPECT_EQ(m_dialog->OpenSaveState(QString::fromStdString(m_folder.File("other.tn"))), -1);
    EXPECT_EQ(m_dialog->StatusText(), QStringLiteral("Showing 2 of 6 textures."));
    EXPECT_EQ(m_dialog->TextureList()->count(), 2);
    EXPECT_TRUE(m_dialogs.messages.empty());
}

TEST_F(MainDialogTest, CommandsOutsideTheRangeDoNothing) {
    // Each of these returns 0 without a file dialog and without changing the start state.
    for (int command : {0, 7, -1}) {
        EXPECT_EQ(m_dialog->OnDispatchCommand(command), 0);
    }
    EXPECT_TRUE(m_dialogs.calls.empty());
    ExpectBeforeFirstOpen();
}

TEST_F(MainDialogTest, PostedLoadRunsAfterTheSenderReturns) {
    m_dialogs.answers.push_back(QString::fromStdString(WriteState("state.tn")));
    // The Load is queued, so no dialog call happens until the posted events are processed.
    m_dialog->PostNotification(kMsgDispatchCommand, 1);
    EXPECT_TRUE(m_dialogs.calls.empty());
    ProcessPosted();
    EXPECT_EQ(m_dialogs.calls.size(), 1u);
    EXPECT_EQ(m_dialog->StatusText(), QStringLiteral("Showing 2 of 6 textures."));
}

TEST_F(MainDialogTest, DropOpensTheFirstFileOnly) {
    const QString first = QString::fromStdString(WriteState("first.tn"));
    const Size sizes[] = {{64, 64}};
    const QString second = QString::fromStdString(WriteState("second.tn", sizes));
    m_dialog->show();

    // The enter event must be accepted before the drop is delivered, and the posted open runs
    // before the lambda returns.
    auto drop = [this](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_dialog.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_dialog.get(), &event);
        ProcessPosted();
    };
    // Only the first URL is tried: a missing first file opens nothing even though the second one
    // is valid.
    drop({QUrl::fromLocalFile(m_folder.File("missing.tn").c_str()), QUrl::fromLocalFile(first)});
    ExpectBeforeFirstOpen();
    // The first of two files is opened, so the status shows 2 of 6 rather than the second state's
    // 1 of 1.
    drop({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    EXPECT_EQ(m_dialog->StatusText(), QStringLiteral("Showing 2 of 6 textures."));
    drop({QUrl::fromLocalFile(m_folder.Path().string().c_str())});  // a folder: the load refuses it
    EXPECT_EQ(m_dialog->StatusText(), QStringLiteral("Showing 2 of 6 textures."));
}

TEST_F(MainDialogTest, EnterKeepsTheWindowAndEscapeLeavesTheThumbnails) {
    m_dialog->OpenSaveState(QString::fromStdString(WriteState("state.tn")));
    // The subfolder path depends on the opened state's memory checksum, so it is taken after the
    // open.
    const std::string subfolder = Subfolder();
    ASSERT_TRUE(fs::is_directory(subfolder));
    m_dialog->show();
    // Wherever the focus is, Enter ends nothing.
    QWidget* const targets[] = {m_dialog.get(), m_dialog->TextureList(), m_dialog->SizeCombo()};
    for (QWidget* target : targets) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(target, key);
            ProcessPosted();
            EXPECT_TRUE(m_dialog->isVisible());
        }
    }
    // Escape sent to the dialog rejects and hides it, but unlike the Close command it leaves the
    // subfolder and its thumbnails in place.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(m_dialog.get(), &escape);
    ProcessPosted();
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(fs::is_directory(subfolder));
    EXPECT_FALSE(fs::is_empty(subfolder));
}

TEST_F(MainDialogTest, CloseButtonAndSystemMenuCleanTheSubfolder) {
    m_dialog->OpenSaveState(QString::fromStdString(WriteState("state.tn")));
    const std::string subfolder = Subfolder();
    ASSERT_TRUE(fs::is_directory(subfolder));
    m_dialog->show();

    // The system menu holds exactly Minimize, Close, a separator and About, in that order; the
    // Close action is index 1.
    const QList<QAction*> actions = m_dialog->SystemMenu()->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Mi&nimize"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->text(), QStringLiteral("&About VYTextureTool..."));

    actions[1]->trigger();
    EXPECT_TRUE(m_dialog->isVisible());  // posted: nothing happens before the loop runs
    ProcessPosted();
    EXPECT_FALSE(m_dialog->isVisible());
    // Closing removes this state's subfolder but keeps the textures folder of the working folder.
    EXPECT_FALSE(fs::exists(subfolder));
    EXPECT_TRUE(fs::is_directory(m_dialog->State().WorkFolder().Textures()));
}

TEST_F(MainDialogTest, AboutItemButtonAndNotificationOpenTheAboutBox) {
    m_dialog->show();
    // The About box is reached from the system menu item, a posted system command and a posted
    // show-About notification.
    const std::function<void()> ways[] = {
        [this] { m_dialog->SystemMenu()->actions()[3]->trigger(); },
        [this] { m_dialog->PostNotification(kMsgSysCommand, kSysCommandAbout); },
        [this] { m_dialog->PostNotification(kMsgShowAbout, 0); },
    };
    for (const auto& open : ways) {
        // Closes the About box once it runs its own loop; gives up after a
        // second so that a box that never opens fails instead of hanging.
        bool sawAbout = false;
        int tries = 0;
        QTimer watcher;
        watcher.setInterval(5);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
            if (about) {
                sawAbout = true;
                about->close();
            }
            // Stopping the timer ends the waiting loop below, whether the box was closed or the
            // 200 tries ran out.
            if (about || ++tries > 200) watcher.stop();
        });
        watcher.start();
        open();
        while (watcher.isActive()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_TRUE(sawAbout);
        // Closing the About box leaves the main window open.
        EXPECT_TRUE(m_dialog->isVisible());
    }
}

TEST_F(MainDialogTest, SystemMenuOnAltSpaceAndRightClickInTheDragStrip) {
    m_dialog->show();
    QApplication::setActiveWindow(m_dialog.get());
    QTest::keyClick(m_dialog.get(), Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(m_dialog->SystemMenu()->isVisible());
    m_dialog->SystemMenu()->hide();

    const struct {
        int y;
        bool opens;
    } presses[] = {{2, true}, {37, true}, {38, false}, {300, false}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.y);
        QTest::mousePress(m_dialog.get(), Qt::RightButton, Qt::NoModifier, QPoint(300, press.y));
        EXPECT_EQ(m_dialog->SystemMenu()->isVisible(), press.opens);
        m_dialog->SystemMenu()->hide();
    }
}

TEST_F(MainDialogTest, ExecEndsOnTheCloseNotification) {
    // The close notification is posted only once exec's own event loop has started, and exec then
    // returns Rejected.
    QTimer::singleShot(0, m_dialog.get(), [this] { m_dialog->PostNotification(kMsgClose, 0); });
    EXPECT_EQ(m_dialog->exec(), QDialog::Rejected);
}

TEST_F(MainDialogTest, FixedSizeFramelessWithTheCutTopCorners) {
    m_dialog->show();
    EXPECT_EQ(m_dialog->size(), QSize(570, 510));
    EXPECT_EQ(m_dialog->minimumSize(), m_dialog->maximumSize());
    EXPECT_TRUE(m_dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("VX Texture Tool"));
    // Only the two top corners are cut: (0, 0), (569, 0) and (2, 5) lie outside the mask, while
    // (14, 0), (0, 14) and both bottom corners lie inside.
    const QRegion mask = m_dialog->mask();
    ASSERT_FALSE(mask.isEmpty());
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.contains(QPoint(569, 0)));
    EXPECT_FALSE(mask.contains(QPoint(2, 5)));
    EXPECT_TRUE(mask.contains(QPoint(14, 0)));
    EXPECT_TRUE(mask.contains(QPoint(0, 14)));
    EXPECT_TRUE(mask.contains(QPoint(0, 509)));
    EXPECT_TRUE(mask.contains(QPoint(569, 509)));
    EXPECT_TRUE(mask.contains(QPoint(285, 255)));
}

}  // namespace
}  // namespace vx
