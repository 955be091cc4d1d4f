// The About box: the program's information picture and version, a link that
// opens the user guide and a picture of two figures that plays a sound.
#pragma once

#include "ui/SoundPlayer.h"

#include <QDialog>
#include <QUrl>

#include <functional>

namespace vx {

class CHoverButton;
class CTextPad;

// What the About box does on a click; an empty member means the real action.
struct AboutActions {
    std::function<bool(const QUrl&)> openUrl;                   // the default browser
    SoundPlayer playSound;                                      // PlaySoundAsync
    std::function<void(QWidget*, const QString&)> showMessage;  // a message box
};

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr, AboutActions actions = {});

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    AboutActions m_actions;
    CHoverButton* m_closeButton = nullptr;
    CTextPad* m_versionPad = nullptr;
    bool m_overSound = false;  // the pointer was last seen over the sound zone
    bool m_overLink = false;   // the pointer was last seen over the link zone
};

}  // namespace vx
