// What a screen reader learns through Qt's accessibility interface: every
// control of the main window and the About box has a name and a role; hover
// buttons are buttons named by their tips, with their shortcut and a press
// action; thumbnails are list items with format, size and record index.

#include "tests/ui/MainDialogFixture.h"
#include "ui/AboutDlg.h"
#include "ui/ExportDlg.h"
#include "ui/HoverButton.h"
#include "ui/LimitedTextEdit.h"
#include "ui/SettingsDlg.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace vx {
namespace {

using D = CTextureToolDlg;

// A null interface is recorded as a non-fatal failure, but the pointer is still returned.
QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(accessible, nullptr);
    return accessible;
}

class AccessibilityTest : public test::CMainDialogFixture {};

TEST_F(AccessibilityTest, HoverButtonsAreButtonsNamedByTheirTips) {
    // Each entry gives a button's index, the name it must report and its shortcut text, where an
    // empty string means no shortcut. A button's accessible disabled state must match its enabled
    // state.
    const struct {
        D::ButtonIndex button;
        const char* name;
        const char* shortcut;
    } buttons[] = {
        {D::kCloseButton, "Close", "Ctrl+Q"},
        {D::kMinimizeButton, "Minimize", ""},
        {D::kAboutButton, "About/Help", ""},
        {D::kLoadButton, "Load Tarn Save State", "Ctrl+O"},
        {D::kSaveButton, "Save Tarn Save State", "Ctrl+S"},
        {D::kImportButton, "Import VXT file", "Ctrl+I"},
        {D::kExportButton, "Export VXT file", "Ctrl+E"},
        {D::kSettingsButton, "Settings", "Ctrl+,"},
        {D::kSaveBitmapsButton, "Save textures as bitmaps", "Ctrl+B"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        QAccessibleInterface* button = Accessible(m_dialog->Buttons()[b.button]);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_EQ(button->text(QAccessible::Name), QString::fromLatin1(b.name));
        EXPECT_EQ(button->text(QAccessible::Accelerator), QString::fromLatin1(b.shortcut));
        EXPECT_TRUE(button->state().focusable);
        EXPECT_EQ(button->state().disabled, !m_dialog->Buttons()[b.button]->isEnabled());
        ASSERT_NE(button->actionInterface(), nullptr);
        EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    // The logo reports itself as a graphic, not a button. It cannot take focus, and its
    // description carries the version.
    QAccessibleInterface* logo = Accessible(m_dialog->Buttons()[D::kLogoButton]);
    EXPECT_EQ(logo->role(), QAccessible::Graphic);
    EXPECT_EQ(logo->text(QAccessible::Name), QStringLiteral("VX Texture Tool"));
    EXPECT_TRUE(logo->text(QAccessible::Description).contains(QStringLiteral("v1.01")));
    EXPECT_FALSE(logo->state().focusable);
}

TEST_F(AccessibilityTest, PressActionPostsTheButtonsCommand) {
    QAccessibleInterface* load = Accessible(m_dialog->Buttons()[D::kLoadButton]);
    // The press action posts the button's command rather than running it. Only after ProcessPosted
    // does the open-file dialog appear in the recorded calls.
    load->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ProcessPosted();
    ASSERT_EQ(m_dialogs.calls.size(), 1u);
    EXPECT_EQ(m_dialogs.calls[0].kind, FileDialogCall::Open);
    // A disabled button is pressed by nobody.
    Accessible(m_dialog->Buttons()[D::kSaveButton])
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    ProcessPosted();
    EXPECT_EQ(m_dialogs.calls.size(), 1u);
}

TEST_F(AccessibilityTest, EveryControlOfTheWindowHasANameAndARole) {
    // A state is loaded first so that the texture list and the size combo have content. Each
    // direct child must report a name and a specific role, and child windows are skipped.
    ASSERT_EQ(m_dialog->OpenSaveState(QString::fromStdString(WriteState("state.tn"))), 0);
    QAccessibleInterface* window = Accessible(m_dialog.get());
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("VX Texture Tool"));
    for (QWidget* control : m_dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow()) continue;  // the system menu, a pop-up of its own
        QAccessibleInterface* accessible = Accessible(control);
        SCOPED_TRACE(control->metaObject()->className());
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
        EXPECT_NE(accessible->role(), QAccessible::NoRole);
        EXPECT_NE(accessible->role(), QAccessible::Client);
    }
    QAccessibleInterface* sizes = Accessible(m_dialog->SizeCombo());
    EXPECT_EQ(sizes->role(), QAccessible::ComboBox);
    // The combo box reports its current choice as its name and its purpose as its description.
    EXPECT_EQ(sizes->text(QAccessible::Name), QStringLiteral("64 x 64"));
    EXPECT_EQ(sizes->text(QAccessible::Description), QStringLiteral("Thumbnail size"));
    QAccessibleInterface* list = Accessible(m_dialog->TextureList());
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Textures"));
}

TEST_F(AccessibilityTest, ThumbnailsAreListItemsWithFormatSizeAndIndex) {
    ASSERT_EQ(m_dialog->OpenSaveState(QString::fromStdString(WriteState("state.tn"))), 0);
    // Choosing 64 x 32 leaves one thumbnail. Each item's name reads as format, size and record
    // index.
    m_dialog->SizeCombo()->setCurrentIndex(1);  // 64 x 32: the texture of record 1
    QAccessibleInterface* list = Accessible(m_dialog->TextureList());
    ASSERT_EQ(list->childCount(), 1);
    QAccessibleInterface* item = list->child(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::ListItem);
    EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("16-bit, 64 x 32, texture 1"));

    // Choosing 64 x 64 leaves two thumbnails, and the second comes from record 3.
    m_dialog->SizeCombo()->setCurrentIndex(0);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), QStringLiteral("16-bit, 64 x 64, texture 3"));
}

TEST_F(AccessibilityTest, StatusLineIsTextReadAsItChanges) {
    // The status line is found by its text before any load. The same interface must then report
    // the new text after the state opens.
    QAccessibleInterface* status = nullptr;
    for (QWidget* control : m_dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (Accessible(control)->text(QAccessible::Name) == QStringLiteral("Ready.")) status = Accessible(control);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->role(), QAccessible::StaticText);
    ASSERT_EQ(m_dialog->OpenSaveState(QString::fromStdString(WriteState("state.tn"))), 0);
    EXPECT_EQ(status->text(QAccessible::Name), QStringLiteral("Showing 2 of 6 textures."));
}

TEST_F(AccessibilityTest, ExportAndSettingsControlsAreNamedAfterTheirPaintedLabels) {
    // The Export and Settings dialogs are built on their own, with a no-op callback for Settings.
    CExport details("Dora");
    CSettings settings(m_dialog->State(), m_dialogs, [](int) {});
    for (QDialog* dialog : {static_cast<QDialog*>(&details), static_cast<QDialog*>(&settings)}) {
        for (QWidget* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            SCOPED_TRACE(control->metaObject()->className());
            EXPECT_FALSE(Accessible(control)->text(QAccessible::Name).isEmpty());
        }
    }
    EXPECT_EQ(Accessible(details.DescriptionEdit())->text(QAccessible::Name), QStringLiteral("Description"));
    // The adjacent literals join into the single name "Default Textures Path".
    EXPECT_EQ(Accessible(settings.FolderEdit(CSettings::TextureFolder))->text(QAccessible::Name), QStringLiteral("Defau"
                                                                                                                 "lt "
                                                                                                                 "Textu"
                                                                                                                 "res "
                                                                                                                 "Pat"
                                                                                                                 "h"));
    EXPECT_EQ(Accessible(settings.BrowseButton(CSettings::TextureFolder))->role(), QAccessible::Button);
}

TEST(AboutAccessibilityTest, CloseButtonAndVersionAreNamed) {
    // A default-constructed About box must name itself and its close button, and every direct
    // child must have a name.
    CAboutDlg about;
    EXPECT_EQ(Accessible(&about)->text(QAccessible::Name), QStringLiteral("About VX Texture Tool"));
    QAccessibleInterface* close = Accessible(about.findChild<CHoverButton*>());
    EXPECT_EQ(close->role(), QAccessible::Button);
    EXPECT_EQ(close->text(QAccessible::Name), QStringLiteral("Close"));
    for (QWidget* control : about.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(Accessible(control)->text(QAccessible::Name).isEmpty()) << control->metaObject()->className();
}

}  // namespace
}  // namespace vx
