#pragma once
// What an operation on the state of a run reports.

#include <string>

namespace vx {

struct ActionResult {
    int status = 0;        // 0 done, -1 refused or failed
    std::string message;   // when not empty: the text the window shows in a message box
    // When not empty: a short reason for a failure the window passes over in
    // silence (an unreadable file with its path, a bitmap the codec cannot
    // use), for the command line.
    std::string detail;
};

}  // namespace vx
