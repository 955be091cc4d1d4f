/*
 * Keeps a plain text edit within a limit counted on the CR LF form of its text, cutting each
 * overshooting change back from the cursor.
 */
#include "ui/LimitedTextEdit.h"

#include "ui/EditText.h"

#include <QSignalBlocker>
#include <QTextCursor>

namespace vx {

CLimitedTextEdit::CLimitedTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As in any dialog, Tab moves to the next control; Return breaks the line.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &CLimitedTextEdit::OnTextChanged);
}

void CLimitedTextEdit::SetLimit(int limit) {
    m_limit = limit;
    // Rechecks the current text, so a lower limit cuts it at once.
    OnTextChanged();
}

void CLimitedTextEdit::OnTextChanged() {
    if (m_limit <= 0) return;
    int excess = static_cast<int>(ToCrLf(toPlainText()).size()) - m_limit;
    if (excess <= 0) return;
    // Removing text would emit textChanged again and re-enter this method.
    const QSignalBlocker blocker(this);
    QTextCursor cursor = textCursor();
    while (excess > 0 && cursor.position() > 0) {
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
        // A line break is one paragraph separator here but two characters stored; e.g. limit 5,
        // "ab", break, "cd" counts 6, excess 1, so only the "d" before the cursor goes.
        excess -= cursor.selectedText() == QChar(QChar::ParagraphSeparator) ? 2 : 1;
        cursor.removeSelectedText();
    }
    setTextCursor(cursor);
}

}  // namespace vx
