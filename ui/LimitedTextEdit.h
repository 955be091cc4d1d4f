#pragma once
// A multi-line edit that takes at most a given number of characters, each
// line break counted as the two characters CR LF it is stored as. Lines do
// not wrap; the text scrolls sideways.

#include <QPlainTextEdit>

namespace vx {

class CLimitedTextEdit : public QPlainTextEdit {
public:
    explicit CLimitedTextEdit(QWidget* parent = nullptr);

    void SetLimit(int limit);
    int Limit() const { return m_limit; }

private:
    // Drops what was just typed or pasted beyond the limit, before the cursor.
    void OnTextChanged();

    int m_limit = 0;  // 0: no limit
};

}  // namespace vx
