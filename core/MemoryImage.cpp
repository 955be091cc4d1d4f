#include "core/MemoryImage.h"

#include "core/AtomicFile.h"
#include "core/ByteOrder.h"
#include "core/ReadFile.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace vx {

void CMemoryImage::FreeDeleter::operator()(std::uint8_t* p) const { std::free(p); }

CMemoryImage::CMemoryImage()
    // calloc hands out lazily zeroed pages: cheap, and the upper 4 MB of a
    // 4 MB state reads as zeros rather than as leftovers.
    : m_memory(static_cast<std::uint8_t*>(std::calloc(kMemorySize, 1))),
      m_header(new std::uint8_t[kHeaderSize]()),
      m_trailer(new std::uint8_t[kTrailerSize]()) {
    if (!m_memory) throw std::bad_alloc();
}

int CMemoryImage::CheckRange(std::uint32_t address, std::uint32_t length) {
    if (address < kWindowStart || address > kWindowEnd) return kOutsideWindow;
    if (length > kWindowEnd - address) return kPastEnd;
    return kOk;
}

int CMemoryImage::Read(std::uint32_t address, void* destination, std::uint32_t length) const {
    int status = CheckRange(address, length);
    if (status != kOk) return status;
    if (m_source == 1) {
        if (m_link) m_link->LinkRead(address, length, static_cast<std::uint8_t*>(destination));
        return kOk;
    }
    if (length) std::memcpy(destination, m_memory.get() + (address & 0xFFFFFFu), length);
    return kOk;
}

int CMemoryImage::Write(std::uint32_t address, const void* source, std::uint32_t length) {
    int status = CheckRange(address, length);
    if (status != kOk) return status;
    if (length) std::memcpy(m_memory.get() + (address & 0xFFFFFFu), source, length);
    return kOk;
}

// The typed reads start from a scratch word holding the address itself, so a
// refused read yields the address's own bytes: address 0 reads as 0, which the
// scanner relies on at the end of the game's tables.
std::uint8_t CMemoryImage::Read8(std::uint32_t address) const {
    std::uint8_t scratch[4];
    StoreU32LE(scratch, address);
    Read(address, scratch, 1);
    return scratch[0];
}

std::uint16_t CMemoryImage::Read16(std::uint32_t address) const {
    std::uint8_t scratch[4];
    StoreU32LE(scratch, address);
    Read(address, scratch, 2);
    return LoadU16BE(scratch);
}

std::uint32_t CMemoryImage::Read32(std::uint32_t address) const {
    std::uint8_t scratch[4];
    StoreU32LE(scratch, address);
    Read(address, scratch, 4);
    return LoadU32BE(scratch);
}

// Cloned for wider vector units: the plain loop already vectorises, but a
// byte shuffle does each 16 or 32 bytes in one instruction.
__attribute__((target_clones("avx2", "ssse3", "default"))) static void ReverseWords(std::uint8_t* bytes,
                                                                                    std::size_t size) {
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        std::uint32_t word;
        std::memcpy(&word, bytes + i, 4);
        word = __builtin_bswap32(word);
        std::memcpy(bytes + i, &word, 4);
    }
}

void CMemoryImage::SwapByteOrder() { ReverseWords(m_memory.get(), kMemorySize); }

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

int CMemoryImage::Load(const std::string& path, std::string* reason) {
    std::string unreadable;
    int fd = OpenRegularFile(path, kMaxFileSize, unreadable);
    if (fd < 0) {
        if (reason) *reason = unreadable;
        return -1;
    }
    FilePtr file(fdopen(fd, "rb"));
    if (!file) {
        close(fd);
        return -1;
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return -1;
    long end = std::ftell(file.get());
    if (end < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return -1;
    auto size = static_cast<std::uint64_t>(end);
    // A file too short for a whole 4 MB state would be saved back corrupted;
    // one that grew past the ceiling since it was opened is not read.
    if (size < kFileSize4MB || size > kMaxFileSize) return -1;

    std::uint8_t header[kHeaderSize];
    if (std::fread(header, 1, kHeaderSize, file.get()) != kHeaderSize) return -1;
    if (LoadU32LE(header + 8) != kHeaderMagic) return -1;

    // Whatever an emulator appends past the layout is kept for the save.
    int is8MB = size >= kFileSize8MB ? 1 : 0;
    std::size_t memorySize = is8MB ? kMemorySize : kMemorySize4MB;
    // Each chunk is turned into console order right after it is read, while
    // it is still in the cache; a second pass over the whole buffer would cost
    // half as much again as the read.
    constexpr std::size_t kChunk = 256 * 1024;
    for (std::size_t done = 0; done < memorySize; done += kChunk) {
        if (std::fread(m_memory.get() + done, 1, kChunk, file.get()) != kChunk) return -1;
        ReverseWords(m_memory.get() + done, kChunk);
    }
    // The whole buffer is reversed, as SwapByteOrder would: also the upper
    // half that a 4 MB state leaves as it was.
    if (!is8MB) ReverseWords(m_memory.get() + kMemorySize4MB, kMemorySize - kMemorySize4MB);
    std::fread(m_trailer.get(), 1, kTrailerSize, file.get());
    std::vector<std::uint8_t> tail(size - (is8MB ? kFileSize8MB : kFileSize4MB));
    if (std::fread(tail.data(), 1, tail.size(), file.get()) != tail.size()) return -1;
    std::memcpy(m_header.get(), header, kHeaderSize);
    m_tail = std::move(tail);
    m_is8MB = is8MB;
    return 0;
}

int CMemoryImage::Save(const std::string& path) {
    std::size_t memorySize = m_is8MB ? kMemorySize : kMemorySize4MB;
    SwapByteOrder();
    int result = WriteFileAtomically(path, [&](std::FILE* f) {
        return std::fwrite(m_header.get(), 1, kHeaderSize, f) == kHeaderSize &&
               std::fwrite(m_memory.get(), 1, memorySize, f) == memorySize &&
               std::fwrite(m_trailer.get(), 1, kTrailerSize, f) == kTrailerSize &&
               std::fwrite(m_tail.data(), 1, m_tail.size(), f) == m_tail.size();
    });
    SwapByteOrder();
    return result;
}

}  // namespace vx
