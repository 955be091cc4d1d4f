#pragma once
// Texts between the edit controls and the fixed-size text fields of the
// program's files: a field of n bytes holds at most n - 1 bytes of text.

#include <QString>

#include <cstddef>
#include <string>

namespace vx {

// text as UTF-8, cut to at most maxBytes bytes without splitting a character.
std::string CutToBytes(const QString& text, std::size_t maxBytes);

// Multi-line edits hold LF line breaks; the files keep CR LF pairs.
QString ToCrLf(const QString& text);
QString FromCrLf(const QString& text);

}  // namespace vx
