#pragma once
// Replacing a user's file safely: the new contents go to a temporary file in
// the target's folder, which is flushed and renamed over the target only when
// every write succeeded. A failure, or a kill at any moment, leaves the
// previous file untouched.
//
// Temporary files are named "<target name>.vxtmp-XXXXXX" and locked while a
// write is under way; a write to a target first removes the unlocked ones a
// killed run left beside it.

#include <cstdio>
#include <functional>
#include <string>

namespace vx {

// What a symbolic link at the target's path stands for.
enum class LinkAtTarget {
    // The link names the user's file (a save state where the emulator looks
    // for it): the file it points to gets the new contents, the link stays.
    kWriteThrough,
    // The target is a name in a folder the tool fills: a link found there is
    // replaced by the new file and never followed. Such files can be made
    // again, so they are not forced to the disk before the rename.
    kReplace,
};

// writer returns false on any write error. Returns 0 when the target now holds
// the new contents, -1 otherwise (the temporary file is removed), with reason,
// when given, saying why: an existing target that is not a regular file (a
// folder, device or pipe) or that may not be written is refused.
int WriteFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& writer,
                        std::string* reason = nullptr, LinkAtTarget link = LinkAtTarget::kWriteThrough);

// Whether WriteFileAtomically could write path now (its target passes the
// checks above and its folder takes a new file), so that a long job fails
// before it starts. 0 = it could; -1 = not, with the reason in reason.
int ProbeWritable(const std::string& path, std::string& reason);

}  // namespace vx
