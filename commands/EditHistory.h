#pragma once
// Undo and redo of the editing actions (replace, clear, revert, import,
// apply). A step keeps only the console bytes its action changed, before and
// after, found by comparing memory with a copy taken when the action began:
// so every byte counts, also those a write put past the texture, without the
// actions having to say what they touch. An action over a whole folder of
// pictures, most of which change nothing, names instead the footprint of
// each texture before writing it, and only those bytes are copied and
// compared. Each step also keeps the change list as it stood on both sides.

#include "core/MemoryImage.h"
#include "texmod/ChangeList.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace vx {

struct ByteChange {
    std::uint32_t address = 0;  // console address of before[0] and after[0]
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
};

struct EditStep {
    std::string name;  // the action, as the user knows it ("Replace Texture")
    std::vector<ByteChange> changes;
    CChangeList listBefore;
    CChangeList listAfter;

    // Whether the step changed any byte in [address, address + length).
    bool Touches(std::uint32_t address, std::uint32_t length) const;
};

class CEditHistory {
public:
    // Steps beyond either limit are forgotten, oldest first (the last step
    // is always kept).
    static constexpr std::size_t kMaxSteps = 50;
    static constexpr std::size_t kMaxBytes = 256u << 20;

    // Copies memory and the list as they stand before an action.
    void Begin(const CMemoryImage& memory, const CChangeList& list);
    // Copies the list only: the action calls Keep before each write.
    void BeginNamed(const CChangeList& list);
    // Keeps the bytes of [address, address + length) not kept yet in this
    // step, as they stand before the action writes there. Only after
    // BeginNamed; the part outside console memory is passed over.
    void Keep(const CMemoryImage& memory, std::uint32_t address, std::uint32_t length);
    // Makes a step of what changed since Begin and drops the steps that
    // could have been redone. An action that changed nothing, bytes or list,
    // leaves no step: false.
    bool Commit(std::string name, const CMemoryImage& memory, const CChangeList& list);

    // Puts back the bytes and the list of the last step done (or, for Redo,
    // of the next step undone) and returns that step; nullptr when there is
    // none.
    const EditStep* Undo(CMemoryImage& memory, CChangeList& list);
    const EditStep* Redo(CMemoryImage& memory, CChangeList& list);

    bool CanUndo() const { return m_done > 0; }
    bool CanRedo() const { return m_done < m_steps.size(); }
    // The name of the step Undo (Redo) would take, or empty.
    std::string UndoName() const { return CanUndo() ? m_steps[m_done - 1].name : std::string(); }
    std::string RedoName() const { return CanRedo() ? m_steps[m_done].name : std::string(); }
    // The steps belong to one opened save state.
    void Clear();

private:
    void Forget();

    std::vector<std::uint8_t> m_before;  // memory at Begin
    bool m_named = false;                // BeginNamed: only m_kept counts
    // Bytes kept since BeginNamed, by console address; the ranges never overlap.
    std::map<std::uint32_t, std::vector<std::uint8_t>> m_kept;
    CChangeList m_listBefore;
    std::deque<EditStep> m_steps;
    std::size_t m_done = 0;  // steps in effect; those after them can be redone
    std::size_t m_bytes = 0;
};

}  // namespace vx
