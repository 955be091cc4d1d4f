/*
 * Makes arbitrary bytes fit for output: JsonString quotes them as a JSON string literal, and
 * TerminalText passes them on with control characters written as \xNN. Both use Utf8Length to tell
 * a well-formed UTF-8 character, which they copy whole, from a lone byte, which each handles its
 * own way.
 */
#include "cli/JsonText.h"

#include <algorithm>
#include <cstdio>

namespace vx::cli {

namespace {

// The length of the well-formed UTF-8 character at the start of text, or 0
// when its first byte does not begin one (no overlong forms, no surrogates).
std::size_t Utf8Length(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // The tighter second-byte ranges below keep out overlong forms (E0, F0), UTF-16 surrogates
    // (ED) and code points past U+10FFFF (F4); C0 and C1 leads never start a character.
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    // The size test comes first, so byte(1) is never read past the end.
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (char c : bytes) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
        out += escaped;
    }
}

}  // namespace

std::string TerminalText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A byte that starts no well-formed character counts as one byte on its own; e.g. a lone
        // 0xE9 is not a control and is copied as it is.
        const std::size_t length = byte >= 0x80 ? std::max<std::size_t>(Utf8Length(text.substr(i)), 1) : 1;
        // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F in UTF-8.
        const bool control = byte < 0x20 || byte == 0x7F || (length == 1 && byte >= 0x80 && byte < 0xA0) ||
                             (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        if (control)
            AppendEscaped(out, text.substr(i, length));
        else
            out += text.substr(i, length);
        // Steps over the rest of a multi-byte character; the loop's ++i adds the last one.
        i += length - 1;
    }
    return out;
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (std::size_t length = byte >= 0x80 ? Utf8Length(text.substr(i)) : 0; length != 0) {
                out += text.substr(i, length);
                i += length - 1;
            } else if (byte < 0x20 || byte >= 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

}  // namespace vx::cli
