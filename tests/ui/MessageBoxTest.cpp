// The real message box: the text exactly as it stands, an OK button only.
#include "ui/FileDialogProvider.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>

namespace vx {
namespace {

struct Shown {
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButtons buttons;
};

// Shows text in the real message box and answers it with OK.
Shown ShowAndRead(const QString& text) {
    Shown shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        shown = {label->text(), label->textFormat(), box->standardButtons()};
        box->button(QMessageBox::Ok)->click();
    });
    CFileDialogProvider().ShowMessage(nullptr, text);
    return shown;
}

TEST(MessageBoxTest, ShowsTheTextAsItStands) {
    // A level name from the save state's own memory that looks like markup
    // is shown as the letters it is, not as formatting.
    const QString texts[] = {
        QStringLiteral("This VX Texmod file is for <b>Dock</b>"),
        QStringLiteral("  Texture not replaced!!             \n\n  Expecting 64 x 64 16-bit\n  Received 16 x 16 24-bit "
                       "         "),
    };
    ASSERT_TRUE(Qt::mightBeRichText(texts[0]));
    for (const QString& text : texts) {
        const Shown shown = ShowAndRead(text);
        EXPECT_EQ(shown.text, text);
        EXPECT_EQ(shown.format, Qt::PlainText) << text.toStdString();
        EXPECT_EQ(shown.buttons, QMessageBox::Ok);
    }
}

}  // namespace
}  // namespace vx
