/*
 * The main window is a frameless dialog with a skinned background, bitmap buttons, a
 * thumbnail-size list, the texture list and a status line, all working on the save-state object
 * m_state. Button clicks, system-menu items and shortcuts arrive as (message, wParam) pairs at
 * OnNotification, which hands them to the command dispatcher, the About box, close() or
 * minimizing. PostNotification queues a pair so that it runs later from the event loop.
 * OpenSaveState first asks about unsaved changes, then refills the list for the chosen size and
 * enables the size list and the state buttons. Closing asks the same question, then stops followed
 * pictures, empties the list and clears the work subfolder.
 */
#include "ui/TextureToolDlg.h"

#include "core/Version.h"
#include "textures/ThumbnailSizes.h"
#include "ui/AboutDlg.h"
#include "ui/FileDialogProvider.h"
#include "ui/HoverButton.h"
#include "ui/ResourceIds.h"
#include "ui/Resources.h"
#include "ui/Skin.h"
#include "ui/TextPad.h"
#include "ui/TextureContextMenu.h"
#include "ui/ThumbnailPreview.h"
#include "ui/ToolTipLook.h"
#include "ui/UserGuide.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>

namespace vx {

namespace {

// String 101, the system menu's About item.
const char* const kAboutMenuText = "&About VYTextureTool...";
const char* const kWindowTitle = "VX Texture Tool";
const char* const kReadyText = "Ready.";

// A button's tip text, position, bitmaps, the message and wParam it sends to OnNotification
// (message 0: none), whether it starts enabled, and the shortcut named in its tip.
struct ButtonSpec {
    const char* tip;
    int x, y;
    ButtonBitmaps bitmaps;
    int message, wParam;
    bool startsEnabled;
    QKeyCombination shortcut;  // Qt::Key_unknown: none
};
// Used as the logo's tip and as its accessible description.
const char* const kCreditsText = "VX Texture Tool v" VX_VERSION
                                 "\n"
                                 "(c) 2026 The VX Tools group\n"
                                 "Code: the VX Tools group\n"
                                 "Graphics: the VX Tools group";
// The buttons in creation order (CTextureToolDlg::ButtonIndex).
const ButtonSpec kButtonSpecs[CTextureToolDlg::kButtonCount] = {
    {"Close", 540, 11, kCloseButtonBitmaps, kMsgClose, 0, true, Qt::CTRL | Qt::Key_Q},
    {"Minimize", 521, 11, kMinimizeButtonBitmaps, kMsgSysCommand, kSysCommandMinimize, true, {}},
    {"About/Help", 502, 11, kAboutButtonBitmaps, kMsgSysCommand, kSysCommandAbout, true, {}},
    {"Load Tarn Save State", 11, 39, kLoadButtonBitmaps, kMsgDispatchCommand, 1, true, Qt::CTRL | Qt::Key_O},
    {"Save Tarn Save State", 41, 39, kSaveButtonBitmaps, kMsgDispatchCommand, 2, false, Qt::CTRL | Qt::Key_S},
    {"Import VXT file", 71, 39, kImportButtonBitmaps, kMsgDispatchCommand, 3, false, Qt::CTRL | Qt::Key_I},
    {"Export VXT file", 101, 39, kExportButtonBitmaps, kMsgDispatchCommand, 4, false, Qt::CTRL | Qt::Key_E},
    {"Settings", 161, 39, kSettingsButtonBitmaps, kMsgDispatchCommand, 5, true, Qt::CTRL | Qt::Key_Comma},
    {"Save textures as bitmaps", 131, 39, kSaveBitmapsButtonBitmaps, kMsgDispatchCommand, 6, false,
     Qt::CTRL | Qt::Key_B},
    {kCreditsText, 16, 13, {kLogoBitmap, kLogoBitmap, kLogoBitmap, kLogoBitmap}, 0, 0, true, {}},
};

// Tab goes from the command buttons, left to right, to the size list and the
// thumbnails, then to the title-bar buttons.
constexpr CTextureToolDlg::ButtonIndex kTabOrder[] = {
    CTextureToolDlg::kLoadButton,   CTextureToolDlg::kSaveButton,        CTextureToolDlg::kImportButton,
    CTextureToolDlg::kExportButton, CTextureToolDlg::kSaveBitmapsButton, CTextureToolDlg::kSettingsButton,
};
// The title-bar buttons in the order they stand on screen, from left to right, after the list.
constexpr CTextureToolDlg::ButtonIndex kTitleBarTabOrder[] = {
    CTextureToolDlg::kAboutButton,
    CTextureToolDlg::kMinimizeButton,
    CTextureToolDlg::kCloseButton,
};

}  // namespace

// m_fileDialogs starts out pointing at the window's own provider; SetFileDialogProvider may swap
// it later. The whole window is built in the constructor.
CTextureToolDlg::CTextureToolDlg(ToolFolders folders, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint),
      m_state(std::move(folders)),
      m_ownDialogs(std::make_unique<CFileDialogProvider>()),
      m_fileDialogs(m_ownDialogs.get()) {
    OnInitDialog();
}

CTextureToolDlg::~CTextureToolDlg() = default;

// The order matters. The list must exist before the preview and the context menu that take it. The
// status pad must exist before its setter is handed to the menu. The buttons must exist before
// NameControls and SetTabOrder index m_buttons. The thumbnail setting is switched on before
// LoadSettings runs.
void CTextureToolDlg::OnInitDialog() {
    m_listCtrl = new CTextureList(this);
    m_sizeCombo = new QComboBox(this);
    CreateSystemMenu();
    setWindowIcon(LoadProgramIcon());
    m_state.SetThumbnailsEnabled(true);
    m_state.LoadSettings();
    ApplyToolTipLook();
    setWindowTitle(QString::fromLatin1(kWindowTitle));
    // Fixed size, outline, nine-piece skin laid out for it, drag strip.
    CWindowSkin::AttachNinePiece(*this, QSize(kMainWindowWidth, kMainWindowHeight), kMainDragStrip);
    // The list is inset 11 pixels on each side, runs from y 71, and ends 22 pixels above the
    // window's bottom edge.
    m_listCtrl->setGeometry(11, 71, kMainWindowWidth - 22, kMainWindowHeight - 93);
    m_preview = new CThumbnailPreview(m_listCtrl);
    m_textureMenu = new CTextureContextMenu(m_state, *m_listCtrl, m_shownKeys, *m_fileDialogs, *this);
    CreateButtons();
    m_statusPad = new CTextPad(this);
    m_statusPad->setGeometry(12, 490, kMainWindowWidth - 10, 17);
    m_statusPad->SetText(QString::fromLatin1(kReadyText));
    m_textureMenu->SetStatusLine([this](const QString& text) { m_statusPad->SetText(text); });
    FillSizeCombo();
    CreateEditCommands();
    NameControls();
    SetTabOrder();
    setAcceptDrops(true);
}

// The buttons are named by their tips and the status line by its text.
void CTextureToolDlg::NameControls() {
    // Names the list, the size list and the logo for screen readers.
    m_listCtrl->setAccessibleName(QStringLiteral("Textures"));
    // Qt names a drop-down list on Linux by its current text; what it
    // chooses is said by the description.
    m_sizeCombo->setAccessibleDescription(QStringLiteral("Thumbnail size"));
    m_buttons[kLogoButton]->setAccessibleName(QString::fromLatin1(kWindowTitle));
    m_buttons[kLogoButton]->setAccessibleDescription(QString::fromLatin1(kCreditsText));
}

// Links each widget to the one before it: Load, Save, Import, Export, Save bitmaps, Settings, the
// size list, the thumbnails, then About, Minimize and Close. The Load button starts with the
// focus.
void CTextureToolDlg::SetTabOrder() {
    QWidget* previous = nullptr;
    const auto chain = [&previous](QWidget* next) {
        if (previous != nullptr) setTabOrder(previous, next);
        previous = next;
    };
    for (ButtonIndex i : kTabOrder) chain(m_buttons[i]);
    chain(m_sizeCombo);
    chain(m_listCtrl);
    for (ButtonIndex i : kTitleBarTabOrder) chain(m_buttons[i]);
    m_buttons[kLoadButton]->setFocus();
}

// The items post their message rather than act directly, so the action runs once the menu has
// closed. Alt+Space opens the menu at the window's left edge, just below the drag strip.
void CTextureToolDlg::CreateSystemMenu() {
    m_systemMenu = new QMenu(this);
    m_systemMenu->addAction(QStringLiteral("Mi&nimize"), this,
                            [this] { PostNotification(kMsgSysCommand, kSysCommandMinimize); });
    m_systemMenu->addAction(QStringLiteral("&Close"), this, [this] { PostNotification(kMsgClose, 0); });
    m_systemMenu->addSeparator();
    m_systemMenu->addAction(QString::fromLatin1(kAboutMenuText), this,
                            [this] { PostNotification(kMsgSysCommand, kSysCommandAbout); });
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(shortcut, &QShortcut::activated, this, [this] { ShowSystemMenu(mapToGlobal(QPoint(0, kMainDragStrip))); });
}

// A spec with message 0 (the logo) gets an empty notification, so clicking it does nothing.
// m_buttons[i] follows the spec order, which is the ButtonIndex order.
void CTextureToolDlg::CreateButtons() {
    for (std::size_t i = 0; i < std::size(kButtonSpecs); ++i) {
        const ButtonSpec& spec = kButtonSpecs[i];
        // The button posts its click; this runs from the event loop.
        CHoverButton::Notification notification;
        if (spec.message != 0)
            notification = [this, message = spec.message](int number) { OnNotification(message, number); };
        auto* button = new CHoverButton(this);
        button->CreateButton(QPoint(spec.x, spec.y), spec.bitmaps, this, notification, spec.wParam);
        // A default QKeyCombination has the key Qt::Key_unknown, so the specs written as {} get no
        // shortcut in their tip.
        const bool hasShortcut = spec.shortcut.key() != Qt::Key_unknown;
        button->SetTip(QString::fromLatin1(spec.tip), hasShortcut ? QKeySequence(spec.shortcut) : QKeySequence());
        if (!spec.startsEnabled) button->SetEnabled(false);
        m_buttons[i] = button;
    }
    // The guide has no button of its own: the About/Help tip names its key.
    const QKeySequence guideKey(Qt::Key_F1);
    // This replaces the About button's tip, so that it names F1 in the platform's own notation.
    m_buttons[kAboutButton]->setToolTip(
        QStringLiteral("About/Help (user guide: %1)").arg(guideKey.toString(QKeySequence::NativeText)));
    connect(new QShortcut(guideKey, this), &QShortcut::activated, this, &CTextureToolDlg::OnUserGuide);
}

// The combo is connected only after it has been filled and set to entry 0, so filling it triggers
// no refresh. It stays disabled until a state opens.
void CTextureToolDlg::FillSizeCombo() {
    for (const ThumbnailSize size : kThumbnailSizes)
        m_sizeCombo->addItem(QStringLiteral("%1 x %2").arg(int(size.width)).arg(int(size.height)));
    m_sizeCombo->setCurrentIndex(0);
    m_sizeCombo->setGeometry(485, 44, 74, 20);
    m_sizeCombo->setEnabled(false);
    connect(m_sizeCombo, &QComboBox::currentIndexChanged, this, &CTextureToolDlg::OnSizeFilterChanged);
}

// A null provider brings back the window's own. The context menu is handed the same provider, so
// both ask their questions through one object.
void CTextureToolDlg::SetFileDialogProvider(IFileDialogProvider* provider) {
    m_fileDialogs = provider ? provider : m_ownDialogs.get();
    m_textureMenu->SetFileDialogProvider(*m_fileDialogs);
}

QString CTextureToolDlg::StatusText() const { return m_statusPad->Text(); }

void CTextureToolDlg::PostNotification(int message, int wParam) {
    QMetaObject::invokeMethod(
        this, [this, message, wParam] { OnNotification(message, wParam); }, Qt::QueuedConnection);
}

// Any other message is ignored.
void CTextureToolDlg::OnNotification(int message, int wParam) {
    switch (message) {
    case kMsgDispatchCommand: OnDispatchCommand(wParam); break;
    case kMsgShowAbout: OnShowAbout(); break;
    case kMsgClose: close(); break;
    case kMsgSysCommand: OnSysCommand(wParam); break;
    default: break;
    }
}

// The low four bits of the command are masked off before it is compared, so values that differ
// only in those bits act alike.
void CTextureToolDlg::OnSysCommand(int command) {
    if ((command & 0xFFF0) == kSysCommandAbout)
        OnShowAbout();
    else if ((command & 0xFFF0) == kSysCommandMinimize)
        showMinimized();
}

// The About box has no parent widget and runs modally. Links and messages go through the current
// provider. The method always returns 0.
int CTextureToolDlg::OnShowAbout() {
    AboutActions actions;
    actions.openUrl = [this](const QUrl& url) { return m_fileDialogs->OpenUrl(url); };
    actions.showMessage = [this](QWidget* parent, const QString& text) { m_fileDialogs->ShowMessage(parent, text); };
    CAboutDlg about(nullptr, std::move(actions));
    about.exec();
    return 0;
}

void CTextureToolDlg::OnUserGuide() {
    OpenUserGuide([this](const QUrl& url) { return m_fileDialogs->OpenUrl(url); },
                  [this](const QString& text) { m_fileDialogs->ShowMessage(this, text); });
}

// The chosen size is stored only while a state is loaded; an index of -1 or one out of range
// leaves the old size. The list is refreshed either way.
void CTextureToolDlg::OnSizeFilterChanged() {
    if (m_state.Loaded()) {
        const int position = m_sizeCombo->currentIndex();
        if (position >= 0 && position < static_cast<int>(std::size(kThumbnailSizes))) {
            m_thumbWidth = kThumbnailSizes[position].width;
            m_thumbHeight = kThumbnailSizes[position].height;
        }
    }
    RefreshTextureList();
}

// Refill also fills m_shownKeys position by position. The total counts every record, so with 40
// records and 12 of the chosen size the line reads "Showing 12 of 40 textures.".
int CTextureToolDlg::RefreshTextureList() {
    int shown = 0;
    if (m_state.Loaded()) {
        shown = m_listCtrl->Refill(m_state.Textures(), m_thumbWidth, m_thumbHeight, m_shownKeys,
                                   [this](int record) { return m_state.OpenedThumbnail(record); });
    }
    m_statusPad->SetText(ShowingText(shown, static_cast<int>(m_state.Textures().size())));
    return shown;
}

// Returns -1 when the user cancels, the save fails or the open fails, and 0 otherwise. The state's
// message is shown even when the open succeeds.
int CTextureToolDlg::OpenSaveState(const QString& path) {
    if (!MayLeaveOpenState()) return -1;
    const Outcome result = m_state.OpenSaveState(path.toStdString());
    if (!result.message.empty()) ShowMessage(result.message);
    if (!result.IsDone()) return -1;
    // Followed pictures belong to the state that has gone.
    m_textureMenu->StopFollowing();
    RefreshTextureList();
    m_sizeCombo->setEnabled(true);
    for (ButtonIndex i : {kSaveButton, kImportButton, kExportButton, kSettingsButton, kSaveBitmapsButton})
        m_buttons[i]->SetEnabled(true);
    return 0;
}

void CTextureToolDlg::ShowMessage(const std::string& text) {
    m_fileDialogs->ShowMessage(this, QString::fromStdString(text));
}

// A path that no longer exists by the time this queued call runs is ignored.
void CTextureToolDlg::OnDropFiles(const QString& path) {
    if (QFileInfo::exists(path)) OpenSaveState(path);
}

void CTextureToolDlg::OnClose() {
    m_textureMenu->StopFollowing();
    m_listCtrl->clear();
    m_state.ClearWorkSubfolder();
}

// Save gives the result of the save, so a failed save keeps the open state and the caller stops.
// Cancel answers false.
bool CTextureToolDlg::MayLeaveOpenState() {
    if (!m_state.HasUnsavedChanges()) return true;
    const QString name = QFileInfo(QString::fromStdString(m_state.SavePath())).fileName();
    switch (m_fileDialogs->AskSaveChanges(this, QStringLiteral("Save changes to %1?").arg(name))) {
    case SaveChoice::Save: return SaveSaveStateTo(m_state.SavePath());
    case SaveChoice::DontSave: return true;
    case SaveChoice::Cancel: break;
    }
    return false;
}

// An ignored event leaves the window open with the state untouched.
void CTextureToolDlg::closeEvent(QCloseEvent* event) {
    if (!MayLeaveOpenState()) {
        event->ignore();
        return;
    }
    OnClose();
    QDialog::closeEvent(event);
}

void CTextureToolDlg::keyPressEvent(QKeyEvent* event) {
    // Escape ends the window without the close-time clean-up, but not
    // without asking about unsaved changes.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !MayLeaveOpenState()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CTextureToolDlg::mousePressEvent(QMouseEvent* event) {
    // The skin moves the window on a left press in the drag strip; a right
    // press there opens the system menu, as a frame's caption would.
    if (event->button() == Qt::RightButton && IsInDragStrip(event->position().toPoint(), kMainDragStrip)) {
        ShowSystemMenu(event->globalPosition().toPoint());
        return;
    }
    QDialog::mousePressEvent(event);
}

void CTextureToolDlg::ShowSystemMenu(const QPoint& globalPos) { m_systemMenu->popup(globalPos); }

void CTextureToolDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Only the first local file is used, and URLs that are not local are skipped. A drop with no local
// file is not accepted, although dragEnterEvent accepted it.
void CTextureToolDlg::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        if (!url.isLocalFile()) continue;
        event->acceptProposedAction();
        // Opened after the drop has ended, so that the dragging program is
        // not held while the save state loads.
        const QString path = url.toLocalFile();
        QMetaObject::invokeMethod(
            this, [this, path] { OnDropFiles(path); }, Qt::QueuedConnection);
        return;
    }
}

}  // namespace vx
