// vxtex edit STATE ACTION...: opens a save state and carries out the actions
// from left to right through the same state of a run as the window.

#include "cli/CliCommands.h"
#include "cli/CommandHelp.h"
#include "cli/JsonText.h"
#include "commands/ToolState.h"
#include "texmod/ExportFields.h"
#include "texmod/TexModImport.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx::cli {

namespace {

enum class Kind {
    Replace,
    ReplaceAlpha,
    ReplacePicture,
    ReplacePictureNewPalette,
    Clear,
    Revert,
    Import,
    Open,
    Save,
    Name,
    Creator,
    Description,
    Export,
};

struct ActionSpec {
    const char* option;
    Kind kind;
    bool takesIndex;
    bool takesText;
    bool changesTextures;
};

constexpr ActionSpec kActions[] = {
    {"--replace", Kind::Replace, true, true, true},
    {"--replace-alpha", Kind::ReplaceAlpha, true, true, true},
    {"--replace-picture", Kind::ReplacePicture, true, true, true},
    {"--replace-picture-new-palette", Kind::ReplacePictureNewPalette, true, true, true},
    {"--clear", Kind::Clear, true, false, true},
    {"--revert", Kind::Revert, true, false, true},
    {"--import", Kind::Import, false, true, true},
    {"--open", Kind::Open, false, true, false},
    {"--save", Kind::Save, false, true, false},
    {"--name", Kind::Name, false, true, false},
    {"--creator", Kind::Creator, false, true, false},
    {"--description", Kind::Description, false, true, false},
    {"--export", Kind::Export, false, true, false},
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

// The action as it was given, so that its messages say which one they are about.
std::string ActionText(const Action& action) {
    std::string text = action.spec->option;
    if (action.spec->takesIndex) text += " " + std::to_string(action.index);
    if (action.spec->takesText) text += " " + TerminalText(action.text);
    return text;
}

// The outcome after a line that names the action it is about; the window's
// text stays as the window shows it.
void ReportFor(const Action& action, const Outcome& outcome) {
    if (outcome.message.empty() && outcome.detail.empty()) return;
    std::fprintf(stderr, "vxtex: %s:\n", ActionText(action).c_str());
    ReportOutcome(outcome);
}

bool ParseIndex(const std::string& text, int& index) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    index = std::stoi(text);
    return true;
}

class CEditRun {
public:
    CEditRun() : m_state(std::make_unique<CToolState>(DefaultToolFolders())) {
        m_state->LoadSettings();
        ResetExportFields();
    }

    int Run(const std::string& statePath, const std::vector<Action>& actions) {
        if (ReportOutcome(m_state->OpenSaveState(statePath)) != kExitDone) return kExitFailed;
        int status = kExitDone;
        for (const Action& action : actions) {
            status = Perform(action);
            if (status != kExitDone) break;
        }
        ReportOverlappingImports();
        ReportUnwritten();
        if (status != kExitDone) return status;
        return m_notListed ? kExitFailed : kExitDone;
    }

private:
    void ResetExportFields() {
        m_name = kDefaultTexModName;
        m_creator = m_state->GetSettings().defaultCreator;
        m_description.clear();
    }

    // Changed textures that no --save or --export took are easy to miss in
    // a script: the run would look done.
    void ReportUnwritten() const {
        if (!m_unwritten) return;
        if (m_wrote)
            std::fprintf(stderr, "vxtex: the textures changed after the last --save or --export were not written\n");
        else
            std::fprintf(stderr,
                         "vxtex: nothing was written: the changed textures were neither saved (--save) "
                         "nor exported (--export)\n");
    }

    int Perform(const Action& action) {
        const int index = action.index;
        const std::size_t count = m_state->Textures().size();
        if (action.spec->takesIndex && static_cast<std::size_t>(index) >= count)
            return UsageError("record index " + std::to_string(index) + " out of range: the save state has " +
                              std::to_string(count) + " textures");
        CToolState& state = *m_state;
        Outcome result;
        switch (action.spec->kind) {
        case Kind::Replace: result = state.ReplaceTexture(index, action.text, 0); break;
        case Kind::ReplaceAlpha: result = state.ReplaceTexture(index, action.text, 1); break;
        case Kind::ReplacePicture:
        case Kind::ReplacePictureNewPalette: {
            const PaletteChoice choice =
                action.spec->kind == Kind::ReplacePicture ? PaletteChoice::Keep : PaletteChoice::New;
            result = state.ReplaceFromPicture(index, action.text, choice);
            // What the conversion could not keep exactly is news, not an error.
            if (result.status != OutcomeStatus::Refused && !result.detail.empty()) {
                std::printf("texture %d: %s\n", index, result.detail.c_str());
                result.detail.clear();
            }
            break;
        }
        case Kind::Clear: result = state.ClearTexture(index); break;
        case Kind::Revert: result = state.RevertTexture(index); break;
        case Kind::Import:
            result = state.ImportTexMod(action.text);
            if (result.IsDone() || result.status == OutcomeStatus::ChangedNotListed) ReportImport(action.text);
            break;
        case Kind::Open:
            // Record indexes name the textures of one state.
            ReportOverlappingImports();
            result = state.OpenSaveState(action.text);
            break;
        case Kind::Save: result = state.SaveSaveState(action.text); break;
        case Kind::Name: m_name = action.text; break;
        case Kind::Creator: m_creator = action.text; break;
        case Kind::Description: m_description = action.text; break;
        case Kind::Export:
            // A shell argument's bare line feeds are stored as CR LF, as the
            // export dialog stores the breaks typed in its box.
            state.SetExportFields(m_name, m_creator, m_description);
            result = state.ExportTexMod(action.text);
            ResetExportFields();
            break;
        }
        ReportFor(action, result);
        const bool changed = result.IsDone() || result.status == OutcomeStatus::ChangedNotListed;
        if (changed && action.spec->changesTextures) m_unwritten = true;
        if (result.IsDone() && (action.spec->kind == Kind::Save || action.spec->kind == Kind::Export)) {
            m_unwritten = false;
            m_wrote = true;
        }
        // A full change list is no refusal: the texture did change, so the
        // run goes on (a later --save keeps it) and only its end says so.
        if (result.status == OutcomeStatus::ChangedNotListed) {
            m_notListed = true;
            return kExitDone;
        }
        return result.IsDone() ? kExitDone : kExitFailed;
    }

    // What the import did, and which textures it changed, so that two
    // imports changing one texture can be named (the later one stands).
    void ReportImport(const std::string& path) {
        const auto entries = m_state->LastImport();
        std::printf("%s: %s\n", TerminalText(path).c_str(), DescribeImport(entries).c_str());
        for (const EntryPlan& entry : entries) {
            if (entry.result != EntryMatch::Match) continue;
            std::vector<std::string>& imports = m_importedBy[entry.index];
            if (imports.empty() || imports.back() != path) imports.push_back(path);
        }
    }

    void ReportOverlappingImports() {
        for (const auto& [index, imports] : m_importedBy) {
            if (imports.size() < 2) continue;
            std::string names;
            for (const std::string& path : imports) names += (names.empty() ? "" : ", ") + TerminalText(path);
            std::printf("texture %d changed by more than one import: %s (the last one stands)\n", index, names.c_str());
        }
        m_importedBy.clear();
    }

    std::unique_ptr<CToolState> m_state;
    std::map<int, std::vector<std::string>> m_importedBy;
    std::string m_name;
    std::string m_creator;
    std::string m_description;
    bool m_notListed = false;  // a changed texture the change list had no room for
    bool m_unwritten = false;  // textures changed since the last save or export
    bool m_wrote = false;      // a save or export was written
};

}  // namespace

int RunEdit(const Args& args) {
    // "--" before STATE lets its name start with a dash; an action's own
    // arguments are taken as they stand.
    const std::size_t stateAt = !args.empty() && args[0] == "--" ? 1 : 0;
    if (args.size() <= stateAt || (stateAt == 0 && args[0].starts_with("--")))
        return UsageError("edit: no save state given");
    std::vector<Action> actions;
    for (std::size_t i = stateAt + 1; i < args.size();) {
        if (args[i] == "--help") return PrintCommandHelp("edit");
        const ActionSpec* spec = FindAction(args[i]);
        if (!spec) return UsageError("edit: unknown action '" + args[i] + "'");
        Action action{spec, 0, {}};
        std::size_t needed = (spec->takesIndex ? 1 : 0) + (spec->takesText ? 1 : 0);
        if (args.size() - i - 1 < needed)
            return UsageError(std::string("edit: ") + spec->option + " needs " +
                              (needed == 2 ? "two arguments" : "an argument"));
        ++i;
        if (spec->takesIndex && !ParseIndex(args[i++], action.index))
            return UsageError("edit: record index '" + args[i - 1] + "' is not a number");
        if (spec->takesText) action.text = args[i++];
        actions.push_back(std::move(action));
    }
    return CEditRun().Run(args[stateAt], actions);
}

}  // namespace vx::cli
