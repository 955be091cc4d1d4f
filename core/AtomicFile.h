#pragma once
// Replacing a user's file safely: the new contents go to a temporary file in
// the same folder, which is flushed and renamed over the target only when every
// write succeeded. A failure leaves the previous file untouched.

#include <cstdio>
#include <functional>
#include <string>

namespace vx {

// writer returns false on any write error. Returns 0 when the target now holds
// the new contents, -1 otherwise (the temporary file is removed).
int WriteFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& writer);

// Whether WriteFileAtomically could write path now (its folder takes a new
// file and path is no folder), so that a long job fails before it starts.
// 0 = it could; -1 = not, with the system's reason in reason.
int ProbeWritable(const std::string& path, std::string& reason);

}  // namespace vx
