#include "ui/EditText.h"

namespace vx {

std::string CutToBytes(const QString& text, std::size_t maxBytes)
{
    std::string bytes = text.toStdString();
    if (bytes.size() <= maxBytes)
        return bytes;
    std::size_t end = maxBytes;
    // Back off continuation bytes (10xxxxxx) so the cut falls between characters.
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    bytes.resize(end);
    return bytes;
}

QString ToCrLf(const QString& text)
{
    QString result = FromCrLf(text);
    result.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return result;
}

QString FromCrLf(const QString& text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

}  // namespace vx
