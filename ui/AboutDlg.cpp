/*
 * Builds the About box over a single skin bitmap, with a close button and a version pad, and
 * tracks the pointer over two fixed zones. Mouse moves set the link and sound flags and the
 * cursor. A left press then acts on those flags: it opens the user guide or plays the greeting
 * sound. Each action comes from AboutActions, and the constructor fills any empty member with the
 * real action.
 */
#include "ui/AboutDlg.h"

#include "core/Version.h"
#include "ui/FileDialogProvider.h"
#include "ui/HoverButton.h"
#include "ui/ResourceIds.h"
#include "ui/Skin.h"
#include "ui/TextPad.h"
#include "ui/UserGuide.h"

#include <QMouseEvent>

namespace vx {

CAboutDlg::CAboutDlg(QWidget* parent, AboutActions actions) : QDialog(parent), m_actions(std::move(actions)) {
    // With every member filled here, mousePressEvent calls each action without a check.
    if (!m_actions.openUrl) m_actions.openUrl = [](const QUrl& url) { return CFileDialogProvider().OpenUrl(url); };
    if (!m_actions.playSound) m_actions.playSound = PlaySoundAsync;
    if (!m_actions.showMessage)
        m_actions.showMessage = [](QWidget* parent, const QString& text) {
            CFileDialogProvider().ShowMessage(parent, text);
        };

    setWindowTitle(QStringLiteral("About VX Texture Tool"));
    // Without mouse tracking, move events arrive only while a button is held, so the zone flags
    // and the cursor would not follow the pointer.
    setMouseTracking(true);
    CWindowSkin::AttachSingleBitmap(*this, kAboutBackgroundBitmap, kAboutSize, kMainDragStrip);

    m_closeButton = new CHoverButton;
    m_closeButton->CreateButton(kDialogCloseButton, kCloseButtonBitmaps, this, [this](int) { close(); });
    m_closeButton->setAccessibleName(QStringLiteral("Close"));

    m_versionPad = new CTextPad(this);
    m_versionPad->setGeometry(220, 135, 100, 17);
    m_versionPad->SetText(QStringLiteral("v" VX_VERSION));
}

void CAboutDlg::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    m_overLink = kAboutLinkZone.contains(position);
    m_overSound = kAboutSoundZone.contains(position);
    // Where a point lies in both zones, the pointing hand shows, but a press still acts on both
    // flags.
    if (m_overLink)
        setCursor(Qt::PointingHandCursor);
    else if (m_overSound)
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
    QDialog::mouseMoveEvent(event);
}

void CAboutDlg::mousePressEvent(QMouseEvent* event) {
    // The zones answer the flags of the last move, as the cursor shows them.
    if (event->button() == Qt::LeftButton) {
        if (m_overLink)
            OpenUserGuide(m_actions.openUrl, [this](const QString& text) { m_actions.showMessage(this, text); });
        if (m_overSound) m_actions.playSound(kGreetingWave);
    }
    QDialog::mousePressEvent(event);
}

}  // namespace vx
