// Unsaved changes are not dropped silently: loading or dropping another save
// state, closing the window and Escape ask "Save changes to NAME?" first,
// and each answer does what it says.

#include "tests/ui/MainDialogFixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace vx {
namespace {

// Opens a saved state in the main dialog before each case. A case may also call TearDown and SetUp
// to start again.
class UnsavedChangesTest : public test::CMainDialogFixture {
protected:
    void SetUp() override {
        // The fake dialogs are reset so that the queued answers and recorded questions of one
        // round cannot leak into the next round's checks.
        m_dialogs = CFakeDialogs();  // also when a case starts the test afresh
        CMainDialogFixture::SetUp();
        // The opened state lives in its own folder, so a test can delete the folder to make saving
        // fail.
        std::filesystem::create_directory(m_folder.Path() / "states");
        m_opened = WriteState("states/state.tn");
        // The other state uses only the first two sizes, so loading it changes the save path.
        m_other = WriteState("other.tn", std::span(test::kStateSizes).first(2));
        ASSERT_EQ(m_dialog->OpenSaveState(QString::fromStdString(m_opened)), 0);
        m_dialog->show();
        // The opened file's bytes before any change. The file differs from them only after a save.
        m_original = test::ReadAll(m_opened);
    }

    // Clearing texture 0 is the unsaved change.
    void Change() { ASSERT_TRUE(m_dialog->State().ClearTexture(0).IsDone()); }

    // The ways of leaving the open state; each says whether it was left.
    struct Way {
        const char* name;
        // Returns true when the open state was left.
        bool (*leave)(UnsavedChangesTest&);
    };
    // The file dialog's answer is queued before command 1 asks for it. The state counts as left
    // when the save path became the other file.
    static bool Load(UnsavedChangesTest& t) {
        t.m_dialogs.answers.push_back(QString::fromStdString(t.m_other));
        t.m_dialog->OnDispatchCommand(1);
        return t.m_dialog->State().SavePath() == t.m_other;
    }
    static bool Drop(UnsavedChangesTest& t) {
        t.m_dialog->OnDropFiles(QString::fromStdString(t.m_other));
        return t.m_dialog->State().SavePath() == t.m_other;
    }
    static bool Close(UnsavedChangesTest& t) {
        t.m_dialog->close();
        return !t.m_dialog->isVisible();
    }
    static bool Escape(UnsavedChangesTest& t) {
        QTest::keyClick(t.m_dialog.get(), Qt::Key_Escape);
        return !t.m_dialog->isVisible();
    }
    static constexpr Way kWays[] = {{"load", Load}, {"drop", Drop}, {"close", Close}, {"escape", Escape}};

    std::string m_opened;
    std::string m_other;
    std::vector<std::uint8_t> m_original;
};

// There are 12 rounds, one for each of the 4 ways with each of the 3 answers, and every round
// starts from a fresh dialog.
TEST_F(UnsavedChangesTest, EachAnswerDoesWhatItSaysWhicheverWayTheStateIsLeft) {
    const struct {
        SaveChoice choice;
        bool leaves;
        bool saved;
    } answers[] = {
        {SaveChoice::Save, true, true},
        {SaveChoice::DontSave, true, false},
        {SaveChoice::Cancel, false, false},
    };
    for (const Way& way : kWays) {
        for (const auto& answer : answers) {
            SCOPED_TRACE(testing::Message() << way.name << ", answer " << static_cast<int>(answer.choice));
            TearDown();
            SetUp();
            Change();
            m_dialogs.saveChoices.push_back(answer.choice);
            EXPECT_EQ(way.leave(*this), answer.leaves);
            // Exactly one question is asked, and it names the file by its name, not its path.
            EXPECT_EQ(m_dialogs.saveQuestions, QStringList{QStringLiteral("Save changes to state.tn?")});
            EXPECT_EQ(test::ReadAll(m_opened) != m_original, answer.saved);
            EXPECT_TRUE(m_dialogs.messages.isEmpty());
            if (!answer.leaves) EXPECT_TRUE(m_dialog->State().HasUnsavedChanges());
        }
    }
}

TEST_F(UnsavedChangesTest, NothingChangedOrAllSavedAsksNothing) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        TearDown();
        SetUp();
        // Only for loading, the state is first changed and then saved through command 2. The other
        // ways leave without any change.
        if (way.leave == Load) {
            // Changed and then saved through the Save button.
            Change();
            m_dialogs.answers.push_back(QString::fromStdString(m_opened));
            m_dialog->OnDispatchCommand(2);
        }
        EXPECT_TRUE(way.leave(*this));
        EXPECT_TRUE(m_dialogs.saveQuestions.isEmpty());
    }
}

TEST_F(UnsavedChangesTest, AFailedSaveKeepsTheWindowAndTheChanges) {
    Change();
    // Removing the folder makes the save fail.
    std::filesystem::remove_all(m_folder.Path() / "states");
    m_dialogs.saveChoices.push_back(SaveChoice::Save);
    EXPECT_FALSE(Close(*this));
    EXPECT_EQ(m_dialogs.messages, QStringList{QStringLiteral("Save state was not saved.")});
    EXPECT_TRUE(m_dialog->State().HasUnsavedChanges());
    // The next close asks again.
    m_dialogs.saveChoices.push_back(SaveChoice::DontSave);
    EXPECT_TRUE(Close(*this));
    // Each of the two closes asked once.
    EXPECT_EQ(m_dialogs.saveQuestions.size(), 2);
}

}  // namespace
}  // namespace vx
