#pragma once
// Dialog answers for window tests: each file or folder dialog takes the next
// prepared answer (an empty string, a cancel, when none is left) and records
// what it was shown; message boxes are recorded; the program's own dialogs
// and pop-up menus go to a handler instead of a modal loop.

#include "ui/FileDialogProvider.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPoint>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <deque>
#include <functional>

namespace vx {

struct FileDialogCall {
    enum Kind { Open, Save, Folder } kind;
    QString folder;
    QString filter;
};

class CFakeDialogs : public IFileDialogProvider {
public:
    std::deque<QString> answers;
    std::vector<FileDialogCall> calls;
    QStringList messages;
    // Runs instead of the dialog's modal loop; the dialog is visible meanwhile.
    std::function<void(QDialog&)> onDialog;
    // Chooses from the menu; null = the menu was dismissed.
    std::function<QAction*(QMenu&)> onMenu;
    int menusShown = 0;
    std::vector<QPoint> menuPlaces;  // screen positions of the menus shown
    // When set, whether this window was enabled while the last folder picker was open.
    QWidget* watchedWindow = nullptr;
    bool windowEnabledAtPick = true;
    // The addresses handed to the browser; false: no browser can be started.
    std::vector<QUrl> openedUrls;
    bool browserStarts = true;
    // Answers to "Save changes to NAME?" in turn, Don't Save when none is
    // left; the questions asked.
    std::deque<SaveChoice> saveChoices;
    QStringList saveQuestions;

    QString GetOpenFileName(QWidget* parent, const QString& folder, const QString& filter) override {
        return Answer(FileDialogCall::Open, parent, folder, filter);
    }
    QString GetSaveFileName(QWidget* parent, const QString& folder, const QString& filter) override {
        return Answer(FileDialogCall::Save, parent, folder, filter);
    }
    QString PickDirectory() override { return Answer(FileDialogCall::Folder, nullptr, QString(), QString()); }
    void ShowMessage(QWidget*, const QString& text) override { messages.push_back(text); }
    void RunDialog(QDialog& dialog) override {
        dialog.show();
        if (onDialog) onDialog(dialog);
        QApplication::processEvents();
    }
    QAction* RunMenu(QMenu& menu, const QPoint& screenPosition) override {
        ++menusShown;
        menuPlaces.push_back(screenPosition);
        return onMenu ? onMenu(menu) : nullptr;
    }
    // Each question takes the next prepared choice; the first choice when none is left.
    std::deque<int> choices;
    QStringList questions;
    int Choose(QWidget*, const QString& text, const QStringList&) override {
        questions.push_back(text);
        if (choices.empty()) return 0;
        const int choice = choices.front();
        choices.pop_front();
        return choice;
    }
    bool OpenUrl(const QUrl& url) override {
        openedUrls.push_back(url);
        return browserStarts;
    }
    SaveChoice AskSaveChanges(QWidget*, const QString& question) override {
        saveQuestions.push_back(question);
        if (saveChoices.empty()) return SaveChoice::DontSave;
        const SaveChoice choice = saveChoices.front();
        saveChoices.pop_front();
        return choice;
    }

private:
    QString Answer(FileDialogCall::Kind kind, QWidget*, const QString& folder, const QString& filter) {
        calls.push_back({kind, folder, filter});
        if (kind == FileDialogCall::Folder && watchedWindow != nullptr)
            windowEnabledAtPick = watchedWindow->isEnabled();
        if (answers.empty()) return QString();
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// A left click on a widget's centre, and the posted notifications it causes.
inline void Click(QWidget& widget) {
    const QPointF centre(widget.width() / 2.0, widget.height() / 2.0);
    const QPointF global = widget.mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
    QApplication::processEvents();
}

}  // namespace vx
