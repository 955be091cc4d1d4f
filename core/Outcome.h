#pragma once
// How an action on the state of a run ended, in one form for both programs:
// the window decides by the status and shows the message; vxtex decides by
// the status and prints message and detail.

#include <string>

namespace vx {

enum class OutcomeStatus {
    Done,
    // The texture changed in memory but the full change list could not take
    // it, so no export will carry it. The change stands.
    ChangedNotListed,
    // The input was not taken (unreadable, damaged, of another kind, game,
    // region or level) and nothing changed.
    Refused,
    // A file could not be written; any earlier file stands as it was.
    Failed,
};

struct Outcome {
    OutcomeStatus status = OutcomeStatus::Done;
    // When not empty: the text the window shows in a message box.
    std::string message;
    // When not empty: a short reason for a failure the window passes over in
    // silence (an unreadable file with its path, a bitmap the codec cannot
    // use), for the command line.
    std::string detail;

    bool IsDone() const { return status == OutcomeStatus::Done; }
};

}  // namespace vx
