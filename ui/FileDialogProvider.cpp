#include "ui/FileDialogProvider.h"

#include <QGuiApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

namespace vx {

QString CFileDialogProvider::GetOpenFileName(QWidget* parent, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

QString CFileDialogProvider::GetSaveFileName(QWidget* parent, const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, QString(), folder, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString CFileDialogProvider::PickDirectory()
{
    return QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Pick a Directory"));
}

void CFileDialogProvider::ShowMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    // Texts can carry names from a save state; none is read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void CFileDialogProvider::RunDialog(QDialog& dialog)
{
    dialog.exec();
}

QAction* CFileDialogProvider::RunMenu(QMenu& menu, const QPoint& screenPosition)
{
    return menu.exec(screenPosition);
}

bool CFileDialogProvider::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

}  // namespace vx
