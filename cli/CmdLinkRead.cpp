// vxtex link-read ADDRESS LENGTH OUT: reads console memory from the device on
// the parallel-port link (or its interface card) into a file.

#include "cli/CliCommands.h"
#include "core/AtomicFile.h"
#include "core/LinuxPortIo.h"
#include "core/MemoryImage.h"
#include "core/ParallelLink.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace vx::cli {

namespace {

// A decimal number, or a hexadecimal one after 0x.
bool ParseU32(std::string_view text, std::uint32_t& value) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, base);
    return !text.empty() && error == std::errc() && stop == end;
}

}  // namespace

int RunLinkRead(const Args& args) {
    if (args.size() != 3) return UsageError("link-read needs ADDRESS LENGTH OUT");
    std::uint32_t address = 0;
    std::uint32_t length = 0;
    if (!ParseU32(args[0], address)) return UsageError("not an address: '" + args[0] + "'");
    if (!ParseU32(args[1], length)) return UsageError("not a length: '" + args[1] + "'");
    if (CMemoryImage::CheckRange(address, length) != CMemoryImage::kOk)
        return UsageError("the range lies outside console memory 0x80000000-0x80800000");

    CLinuxPortIo ports;
    std::string message;
    if (ports.Open(g_linkDataPort, 2, message) != 0 ||
        ports.Open(static_cast<std::uint16_t>(g_linkCardPort), 3, message) != 0) {
        std::fprintf(stderr, "vxtex: %s\n", message.c_str());
        return kExitFailed;
    }

    CParallelLink link(ports);
    CMemoryImage image;
    image.SetLinkSource(&link);
    image.m_source = 1;
    std::vector<std::uint8_t> bytes(length);
    image.Read(address, bytes.data(), length);
    const std::vector<std::string> messages = link.TakeMessages();
    if (!messages.empty()) {
        for (const std::string& text : messages) std::fprintf(stderr, "vxtex: %s\n", text.c_str());
        return kExitFailed;
    }

    const std::string& out = args[2];
    if (WriteFileAtomically(out, [&](std::FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); }) != 0) {
        std::fprintf(stderr, "vxtex: %s: cannot write the file\n", out.c_str());
        return kExitFailed;
    }
    std::printf("%u bytes read from 0x%08X into %s\n", length, address, out.c_str());
    return kExitDone;
}

}  // namespace vx::cli
