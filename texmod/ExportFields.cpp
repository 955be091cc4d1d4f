/*
 * Cuts each export text with CutUtf8 to its header field size less one byte, which leaves room for
 * the terminator.
 */
#include "texmod/ExportFields.h"

#include "core/Utf8Cut.h"
#include "texmod/TexModFile.h"

namespace vx {

std::string FitTexModName(const std::string& text) { return CutUtf8(text, kTexModNameSize - 1); }

std::string FitTexModCreator(const std::string& text) { return CutUtf8(text, kTexModCreatorSize - 1); }

std::string FitTexModDescription(const std::string& text) {
    std::string crLf;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Inserts a CR only before an LF that lacks one, so "a\nb" becomes "a\r\nb" and "a\r\nb"
        // stays as it is.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) crLf += '\r';
        crLf += text[i];
    }
    return CutUtf8(crLf, kTexModDescriptionSize - 1);
}

}  // namespace vx
