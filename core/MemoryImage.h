#pragma once
// The console memory image: a loaded emulator save state (header, 8 MB of
// console memory, trailer, and any bytes past that layout), addressed by console addresses 0x80000000 to
// 0x80800000 and read in the console's big-endian byte order.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vx {

// Where Read takes its bytes from when m_source is 1: the far end of the
// parallel-port link.
class ILinkSource {
public:
    virtual ~ILinkSource() = default;
    // 0 = every byte arrived, -1 = not; Read returns 0 whatever this says.
    virtual int LinkRead(std::uint32_t address, std::uint32_t length, std::uint8_t* destination) = 0;
};

class CMemoryImage {
public:
    static constexpr std::uint32_t kWindowStart = 0x80000000u;
    static constexpr std::uint32_t kWindowEnd = 0x80800000u;
    static constexpr std::uint32_t kMemorySize = 0x800000u;  // always 8 MB in memory
    static constexpr std::uint32_t kMemorySize4MB = 0x400000u;
    static constexpr std::uint32_t kHeaderSize = 1884;
    static constexpr std::uint32_t kTrailerSize = 8192;
    static constexpr std::uint32_t kHeaderMagic = 0x80371240u;  // LE word at header offset 8
    static constexpr std::uint64_t kFileSize4MB = kHeaderSize + kMemorySize4MB + kTrailerSize;
    static constexpr std::uint64_t kFileSize8MB = kHeaderSize + kMemorySize + kTrailerSize;
    // The largest file Load reads: the 8 MB layout with as much again of
    // slack for whatever an emulator appends.
    static constexpr std::uint64_t kMaxFileSize = kFileSize8MB + kMemorySize;

    // Range-check results of Read and Write.
    static constexpr int kOk = 0;
    static constexpr int kPastEnd = 1;
    static constexpr int kOutsideWindow = 2;

    CMemoryImage();
    CMemoryImage(const CMemoryImage&) = delete;
    CMemoryImage& operator=(const CMemoryImage&) = delete;

    // 0 = loaded, -1 = not loaded (unopenable, not a regular file, too short
    // or too large, wrong header word); on -1 the image is exactly as it was,
    // and reason, when given, says why the file could not be read (it stays
    // empty for a file that was read but is not a save state). A file at
    // least as long as the 8 MB layout holds 8 MB; any shorter one 4 MB.
    int Load(const std::string& path, std::string* reason = nullptr);
    // Writes the save state through a temporary file renamed over the target,
    // so a failed save never destroys the previous file. 0 = saved, -1 = not.
    // The bytes the loaded file had past its layout follow the trailer, so a
    // save without changes gives back the same file.
    int Save(const std::string& path);

    int Read(std::uint32_t address, void* destination, std::uint32_t length) const;
    int Write(std::uint32_t address, const void* source, std::uint32_t length);
    std::uint8_t Read8(std::uint32_t address) const;
    std::uint16_t Read16(std::uint32_t address) const;
    std::uint32_t Read32(std::uint32_t address) const;

    // The range check of Read and Write: kOk, kPastEnd or kOutsideWindow.
    static int CheckRange(std::uint32_t address, std::uint32_t length);

    // Reverses the four bytes of every 32-bit word of the whole 8 MB buffer.
    void SwapByteOrder();

    void SetLinkSource(ILinkSource* link) { m_link = link; }

    // Direct views of the buffer: the whole console memory, or the bytes of
    // [address, address + length) for a range CheckRange passes.
    std::span<std::uint8_t> Memory() { return {m_memory.get(), kMemorySize}; }
    std::span<const std::uint8_t> Memory() const { return {m_memory.get(), kMemorySize}; }
    std::span<std::uint8_t> Bytes(std::uint32_t address, std::uint32_t length) {
        return Memory().subspan(address - kWindowStart, length);
    }
    std::span<const std::uint8_t> Bytes(std::uint32_t address, std::uint32_t length) const {
        return Memory().subspan(address - kWindowStart, length);
    }
    std::span<std::uint8_t> Header() { return {m_header.get(), kHeaderSize}; }
    std::span<std::uint8_t> Trailer() { return {m_trailer.get(), kTrailerSize}; }
    std::vector<std::uint8_t>& Tail() { return m_tail; }
    const std::vector<std::uint8_t>& Tail() const { return m_tail; }

    int m_is8MB = 0;   // 1 when the loaded file held 8 MB of memory
    int m_source = 0;  // 0 = the memory buffer, 1 = the parallel-port link

private:
    struct FreeDeleter {
        void operator()(std::uint8_t* p) const;
    };
    std::unique_ptr<std::uint8_t[], FreeDeleter> m_memory;
    std::unique_ptr<std::uint8_t[]> m_header;
    std::unique_ptr<std::uint8_t[]> m_trailer;
    std::vector<std::uint8_t> m_tail;  // the loaded file's bytes past its layout
    ILinkSource* m_link = nullptr;
};

}  // namespace vx
