/*
 * Converts edit-control text to cut UTF-8 and between LF and CR LF line breaks.
 */
#include "ui/EditText.h"

#include "core/Utf8Cut.h"

namespace vx {

std::string CutToBytes(const QString& text, std::size_t maxBytes) { return CutUtf8(text.toStdString(), maxBytes); }

QString ToCrLf(const QString& text) {
    // Going to LF first keeps existing CR LF pairs from becoming CR CR LF.
    QString result = FromCrLf(text);
    result.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return result;
}

QString FromCrLf(const QString& text) {
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

}  // namespace vx
