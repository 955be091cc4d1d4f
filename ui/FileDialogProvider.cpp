/*
 * Wraps Qt's file dialogs, message boxes, menus and URL opening behind one class, so the rest of
 * the program asks for files, choices and messages through its methods. Every message box it
 * builds takes the application's display name as its title and shows its text as plain text.
 */
#include "ui/FileDialogProvider.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace vx {

QString CFileDialogProvider::GetOpenFileName(QWidget* parent, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

QString CFileDialogProvider::GetSaveFileName(QWidget* parent, const QString& folder, const QString& filter) {
    // With DontConfirmOverwrite, the dialog asks nothing when the chosen file already exists.
    return QFileDialog::getSaveFileName(parent, QString(), folder, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

QString CFileDialogProvider::PickDirectory() {
    // A null parent makes the directory picker a top-level window.
    return QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Pick a Directory"));
}

void CFileDialogProvider::ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    // Texts can carry names from a save state; none is read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void CFileDialogProvider::RunDialog(QDialog& dialog) { dialog.exec(); }

QAction* CFileDialogProvider::RunMenu(QMenu& menu, const QPoint& screenPosition) { return menu.exec(screenPosition); }

int CFileDialogProvider::Choose(QWidget* parent, const QString& text, const QStringList& choices) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text, QMessageBox::NoButton,
                    parent);
    box.setTextFormat(Qt::PlainText);
    QList<QPushButton*> buttons;
    // Every choice button takes AcceptRole, so they are told apart only by their place in buttons.
    for (const QString& choice : choices) buttons.push_back(box.addButton(choice, QMessageBox::AcceptRole));
    box.addButton(QMessageBox::Cancel);
    box.exec();
    // Returns the index of the pressed choice. Cancel, Escape or closing the box gives a button
    // not in buttons, or none, so indexOf yields -1. An empty choices list shows only Cancel and
    // always gives -1.
    return static_cast<int>(buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
}

SaveChoice CFileDialogProvider::AskSaveChanges(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(), question, QMessageBox::NoButton,
                    parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* save = box.addButton(QStringLiteral("Save"), QMessageBox::AcceptRole);
    QPushButton* dontSave = box.addButton(QStringLiteral("Don't Save"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    // Enter presses Save and Escape presses Cancel.
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return SaveChoice::Save;
    // Any outcome other than Save or Don't Save, including closing the box, counts as Cancel.
    return box.clickedButton() == dontSave ? SaveChoice::DontSave : SaveChoice::Cancel;
}

// Returns whether Qt could hand the URL to the desktop.
bool CFileDialogProvider::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace vx
