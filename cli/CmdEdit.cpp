// vxtex edit STATE ACTION...: opens a save state and carries out the actions
// from left to right through the same state of a run as the window.

#include "cli/CliCommands.h"
#include "cli/JsonText.h"
#include "commands/ToolState.h"
#include "texmod/ChangeList.h"
#include "texmod/TexModFile.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vx::cli {

namespace {

enum class Kind { Replace, ReplaceAlpha, Clear, Import, Open, Save, Name, Creator, Description, Export };

struct ActionSpec {
    const char* option;
    Kind kind;
    bool takesIndex;
    bool takesText;
};

constexpr ActionSpec kActions[] = {
    {"--replace", Kind::Replace, true, true},
    {"--replace-alpha", Kind::ReplaceAlpha, true, true},
    {"--clear", Kind::Clear, true, false},
    {"--import", Kind::Import, false, true},
    {"--open", Kind::Open, false, true},
    {"--save", Kind::Save, false, true},
    {"--name", Kind::Name, false, true},
    {"--creator", Kind::Creator, false, true},
    {"--description", Kind::Description, false, true},
    {"--export", Kind::Export, false, true},
};

struct Action {
    const ActionSpec* spec;
    int index = 0;     // the record index, for the actions on one texture
    std::string text;  // a path or an export field
};

const ActionSpec* FindAction(const std::string& option) {
    for (const ActionSpec& spec : kActions)
        if (option == spec.option) return &spec;
    return nullptr;
}

// The export dialog's fields take at most this many bytes; a UTF-8 character
// is never split.
std::string CutField(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// The dialog's description box stores every line break as CR LF; a shell
// argument's bare LF becomes the same pair, so both write the same bytes.
std::string WithCrLfBreaks(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) result += '\r';
        result += text[i];
    }
    return result;
}

bool ParseIndex(const std::string& text, int& index) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    index = std::stoi(text);
    return true;
}

// Prints what the window would show, or our own reason for a silent failure.
void Report(const ActionResult& result) {
    // A message may carry a level name from the save state.
    if (!result.message.empty()) std::fprintf(stderr, "%s\n", TerminalText(result.message).c_str());
    if (!result.detail.empty()) std::fprintf(stderr, "vxtex: %s\n", TerminalText(result.detail).c_str());
}

class CEditRun {
public:
    CEditRun() : m_state(std::make_unique<CToolState>()) {
        m_state->LoadSettings();
        ResetExportFields();
    }

    int Run(const std::string& statePath, const std::vector<Action>& actions) {
        if (!Succeeded(m_state->OpenSaveState(statePath))) return kExitFailed;
        for (const Action& action : actions) {
            int status = Perform(action);
            if (status != kExitDone) return status;
        }
        return m_notListed ? kExitFailed : kExitDone;
    }

private:
    void ResetExportFields() {
        m_name = "My Level";
        m_creator = m_state->m_defaultCreator;
        m_description.clear();
    }

    // Reports the result; true when the run goes on.
    static bool Succeeded(const ActionResult& result) {
        Report(result);
        return result.status == 0;
    }

    int Perform(const Action& action) {
        const int index = action.index;
        if (action.spec->takesIndex && index >= m_state->m_textureCount)
            return UsageError("record index " + std::to_string(index) + " out of range: the save state has " +
                              std::to_string(m_state->m_textureCount) + " textures");
        CToolState& state = *m_state;
        ActionResult result;
        switch (action.spec->kind) {
        case Kind::Replace: result = state.ReplaceTexture(index, action.text, 0); break;
        case Kind::ReplaceAlpha: result = state.ReplaceTexture(index, action.text, 1); break;
        case Kind::Clear: result = state.ClearTexture(index); break;
        case Kind::Import: result = state.ImportTexMod(action.text); break;
        case Kind::Open: result = state.OpenSaveState(action.text); break;
        case Kind::Save: result = state.SaveSaveState(action.text); break;
        case Kind::Name: m_name = action.text; break;
        case Kind::Creator: m_creator = action.text; break;
        case Kind::Description: m_description = action.text; break;
        case Kind::Export:
            state.m_modHeader.name = CutField(m_name, kTexModNameSize - 1);
            state.m_modHeader.creator = CutField(m_creator, kTexModCreatorSize - 1);
            state.m_modHeader.description = CutField(WithCrLfBreaks(m_description), kTexModDescriptionSize - 1);
            result = state.ExportTexMod(action.text);
            ResetExportFields();
            break;
        }
        // A full change list is no refusal: the texture did change, so the
        // run goes on (a later --save keeps it) and only its end says so.
        if (result.message == kChangeListFullMessage) {
            Report(result);
            m_notListed = true;
            return kExitDone;
        }
        return Succeeded(result) ? kExitDone : kExitFailed;
    }

    std::unique_ptr<CToolState> m_state;
    std::string m_name;
    std::string m_creator;
    std::string m_description;
    bool m_notListed = false;  // a changed texture the change list had no room for
};

}  // namespace

int RunEdit(const Args& args) {
    if (args.empty() || args[0].starts_with("--")) return UsageError("edit: no save state given");
    std::vector<Action> actions;
    for (std::size_t i = 1; i < args.size();) {
        const ActionSpec* spec = FindAction(args[i]);
        if (!spec) return UsageError("edit: unknown action '" + args[i] + "'");
        Action action{spec, 0, {}};
        std::size_t needed = (spec->takesIndex ? 1 : 0) + (spec->takesText ? 1 : 0);
        if (args.size() - i - 1 < needed) return UsageError(std::string("edit: ") + spec->option + " needs " +
                                                            (needed == 2 ? "two arguments" : "an argument"));
        ++i;
        if (spec->takesIndex && !ParseIndex(args[i++], action.index))
            return UsageError("edit: record index '" + args[i - 1] + "' is not a number");
        if (spec->takesText) action.text = args[i++];
        actions.push_back(std::move(action));
    }
    return CEditRun().Run(args[0], actions);
}

}  // namespace vx::cli
