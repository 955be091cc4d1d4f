// vxtex link-read ADDRESS LENGTH OUT: reads console memory from the device on
// the parallel-port link (or its interface card) into a file.

#include "cli/CliCommands.h"
#include "core/LinkProgress.h"
#include "core/LinuxPortIo.h"
#include "core/MemoryImage.h"
#include "core/ParallelLink.h"
#include "core/PpdevPortIo.h"
#include "core/WriteFile.h"

#include <unistd.h>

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

void PrintError(const std::string& message) { std::fprintf(stderr, "vxtex: %s\n", message.c_str()); }

// The parallel port through the kernel's driver where its device exists (no
// root needed), else by direct access. nullptr, with the reasons printed,
// when neither can be had.
IPortIo* OpenParallelPort(CPpdevPortIo& driver, CLinuxPortIo& direct) {
    const bool hasDriver = access(CPpdevPortIo::kDefaultDevice, F_OK) == 0;
    std::string driverMessage;
    if (hasDriver && driver.Open(CPpdevPortIo::kDefaultDevice, driverMessage) == 0) return &driver;
    std::string directMessage;
    if (direct.Open(g_linkDataPort, 2, directMessage) == 0) return &direct;
    if (hasDriver) PrintError(driverMessage);
    PrintError(directMessage);
    return nullptr;
}

}  // namespace

int RunLinkRead(const Args& all) {
    Args args;
    if (std::optional<int> status = TakeOperands("link-read", all, args)) return *status;
    if (args.size() != 3) return UsageError("link-read needs ADDRESS LENGTH OUT");
    std::uint32_t address = 0;
    std::uint32_t length = 0;
    if (!ParseU32(args[0], address)) return UsageError("not an address: '" + args[0] + "'");
    if (!ParseU32(args[1], length)) return UsageError("not a length: '" + args[1] + "'");
    if (CMemoryImage::CheckRange(address, length) != CMemoryImage::kOk)
        return UsageError("the range lies outside console memory 0x80000000-0x80800000");
    const std::string& out = args[2];
    // A long read must not end in a file that cannot be written.
    std::string reason;
    if (ProbeWritable(out, reason) != 0) {
        PrintError(out + ": cannot write the file: " + reason);
        return kExitFailed;
    }

    CLinuxPortIo direct;
    // The card has no kernel driver: only direct access reaches it, and a
    // card out of reach reads as no card at all.
    std::string cardMessage;
    const bool cardReachable = direct.Open(static_cast<std::uint16_t>(g_linkCardPort), 3, cardMessage) == 0;
    CPpdevPortIo driver(direct, g_linkDataPort);
    IPortIo* ports = OpenParallelPort(driver, direct);
    if (!ports) return kExitFailed;

    CParallelLink link(*ports);
    const bool terminal = isatty(fileno(stderr)) != 0;
    if (terminal)
        link.SetProgress([](const LinkProgress& progress) {
            std::fprintf(stderr, "\rreading: %s\033[K", LinkProgressText(progress).c_str());
        });
    CMemoryImage image;
    image.SetLinkSource(&link);
    image.m_source = 1;
    std::vector<std::uint8_t> bytes(length);
    image.Read(address, bytes.data(), length);
    if (terminal) std::fputs("\r\033[K", stderr);
    const std::vector<std::string> messages = link.TakeMessages();
    if (!messages.empty()) {
        for (const std::string& text : messages) PrintError(text);
        if (!cardReachable) PrintError("the interface card was not reached: " + cardMessage);
        return kExitFailed;
    }

    if (WriteWholeFile(out, bytes) != 0) {
        PrintError(out + ": cannot write the file");
        return kExitFailed;
    }
    std::printf("%u bytes read from 0x%08X into %s\n", length, address, out.c_str());
    return kExitDone;
}

}  // namespace vx::cli
