/*
 * Records editing steps for undo and redo by comparing console memory. Begin copies all of memory,
 * or BeginNamed followed by Keep calls copies only the ranges an action is about to write. Commit
 * turns the differences into ByteChange runs through AddChangedRuns, drops any redo tail and trims
 * old steps by count and size. Undo and Redo move m_done over m_steps, writing back the stored
 * before or after bytes and the change list.
 */
#include "commands/EditHistory.h"

#include <algorithm>
#include <cstring>

namespace vx {

namespace {

// Differences are looked for block by block; a run of differing blocks
// becomes one change, so a texture rewritten in place costs one change.
constexpr std::size_t kBlock = 64;

// The runs where before and after differ; before[0] lies at console address
// base. Appends to runs.
void AddChangedRuns(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after, std::uint32_t base,
                    std::vector<ByteChange>& runs) {
    const std::size_t size = std::min(before.size(), after.size());
    auto differs = [&](std::size_t at) {
        return std::memcmp(before.data() + at, after.data() + at, std::min(kBlock, size - at)) != 0;
    };
    // Example with 256 bytes that differ only at 70 and 130: block 0 is equal, blocks 64 and 128
    // differ and block 192 is equal, so end reaches 192. Trimming gives one run of 61 bytes at
    // base + 70, and the search goes on at 192.
    for (std::size_t at = 0; at < size;) {
        if (!differs(at)) {
            at += kBlock;
            continue;
        }
        std::size_t end = at;
        while (end < size && differs(end)) end += kBlock;
        end = std::min(end, size);
        // Trimmed to the first and last byte that differ, so that a step
        // touches no neighbour of what it changed.
        while (before[at] == after[at]) ++at;
        while (before[end - 1] == after[end - 1]) --end;
        ByteChange run;
        run.address = base + static_cast<std::uint32_t>(at);
        run.before.assign(before.begin() + static_cast<std::ptrdiff_t>(at),
                          before.begin() + static_cast<std::ptrdiff_t>(end));
        run.after.assign(after.begin() + static_cast<std::ptrdiff_t>(at),
                         after.begin() + static_cast<std::ptrdiff_t>(end));
        runs.push_back(std::move(run));
        // Rounds end up to a block boundary; the bytes from end up to there were just found equal
        // by the trimming.
        at = (end + kBlock - 1) / kBlock * kBlock;
    }
}


bool SameList(const CChangeList& a, const CChangeList& b) {
    auto ea = a.Entries();
    auto eb = b.Entries();
    // Two lists count as the same when they hold the same identities in the same order; the other
    // fields of an entry are not compared.
    return std::equal(ea.begin(), ea.end(), eb.begin(), eb.end(), [](const ModEntry& x, const ModEntry& y) {
        return x.checksum == y.checksum && x.offsetKey == y.offsetKey;
    });
}

void Put(CMemoryImage& memory, std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
    std::ranges::copy(bytes, memory.Bytes(address, static_cast<std::uint32_t>(bytes.size())).begin());
}

std::size_t SizeOf(const EditStep& step) {
    std::size_t bytes = 0;
    for (const ByteChange& change : step.changes) bytes += change.before.size() + change.after.size();
    return bytes;
}

}  // namespace

bool EditStep::Touches(std::uint32_t address, std::uint32_t length) const {
    return std::any_of(changes.begin(), changes.end(), [=](const ByteChange& c) {
        return address < c.address + c.before.size() && c.address < std::uint64_t{address} + length;
    });
}

void CEditHistory::Begin(const CMemoryImage& memory, const CChangeList& list) {
    auto bytes = memory.Memory();
    m_before.assign(bytes.begin(), bytes.end());
    m_named = false;
    m_listBefore = list;
}

void CEditHistory::BeginNamed(const CChangeList& list) {
    m_before.clear();
    m_kept.clear();
    m_named = true;
    m_listBefore = list;
}

void CEditHistory::Keep(const CMemoryImage& memory, std::uint32_t address, std::uint32_t length) {
    const std::uint64_t windowEnd = std::uint64_t{CMemoryImage::kWindowStart} + memory.Memory().size();
    std::uint64_t at = std::max<std::uint64_t>(address, CMemoryImage::kWindowStart);
    const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t{address} + length, windowEnd);
    // Walks the gaps between the ranges kept already: their bytes are the
    // ones from before the action, whatever has been written there since.
    auto next = m_kept.upper_bound(static_cast<std::uint32_t>(at));
    // A kept range that starts at or before at may reach past it, in which case at moves to that
    // range's end.
    if (next != m_kept.begin()) {
        auto previous = std::prev(next);
        at = std::max<std::uint64_t>(at, previous->first + previous->second.size());
    }
    // Say 16 bytes are kept at A and Keep asks for A - 8 to A + 24: the gap from A - 8 to A is
    // copied, at jumps over the kept range to A + 16, and A + 16 to A + 24 is copied, leaving the
    // older bytes at A as they were.
    while (at < end) {
        const std::uint64_t gapEnd = next == m_kept.end() ? end : std::min<std::uint64_t>(end, next->first);
        if (at < gapEnd) {
            const auto bytes = memory.Bytes(static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(gapEnd - at));
            // The new range lies before next, so next stays valid and still points at the
            // following kept range.
            m_kept.emplace(static_cast<std::uint32_t>(at), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        }
        if (next == m_kept.end()) break;
        at = std::max<std::uint64_t>(at, next->first + next->second.size());
        ++next;
    }
}

bool CEditHistory::Commit(std::string name, const CMemoryImage& memory, const CChangeList& list) {
    EditStep step;
    if (m_named) {
        for (const auto& [address, before] : m_kept)
            AddChangedRuns(before, memory.Bytes(address, static_cast<std::uint32_t>(before.size())), address, step.changes);
        m_kept.clear();
    } else {
        AddChangedRuns(m_before, memory.Memory(), CMemoryImage::kWindowStart, step.changes);
    }
    // An action that wrote the same bytes back and left the list alone costs no step and leaves
    // the redo steps in place.
    if (step.changes.empty() && SameList(m_listBefore, list)) return false;
    step.name = std::move(name);
    step.listBefore = m_listBefore;
    step.listAfter = list;
    // Steps after m_done could be redone; a new step makes them unreachable, so they are dropped
    // and their bytes leave the budget.
    while (m_steps.size() > m_done) {
        m_bytes -= SizeOf(m_steps.back());
        m_steps.pop_back();
    }
    m_bytes += SizeOf(step);
    m_steps.push_back(std::move(step));
    m_done = m_steps.size();
    Forget();
    return true;
}

void CEditHistory::Forget() {
    // Called only right after Commit, when m_done equals the step count, so decrementing it for
    // each dropped step keeps it just past the last step.
    while (m_steps.size() > 1 && (m_steps.size() > kMaxSteps || m_bytes > kMaxBytes)) {
        m_bytes -= SizeOf(m_steps.front());
        m_steps.pop_front();
        --m_done;
    }
}

const EditStep* CEditHistory::Undo(CMemoryImage& memory, CChangeList& list) {
    if (!CanUndo()) return nullptr;
    const EditStep& step = m_steps[--m_done];
    // The runs of a step never overlap, so the order in which they are written back does not
    // matter.
    for (const ByteChange& change : step.changes) Put(memory, change.address, change.before);
    list = step.listBefore;
    return &step;
}

const EditStep* CEditHistory::Redo(CMemoryImage& memory, CChangeList& list) {
    if (!CanRedo()) return nullptr;
    const EditStep& step = m_steps[m_done++];
    for (const ByteChange& change : step.changes) Put(memory, change.address, change.after);
    list = step.listAfter;
    return &step;
}

void CEditHistory::Clear() {
    m_steps.clear();
    m_done = 0;
    m_bytes = 0;
}

}  // namespace vx
