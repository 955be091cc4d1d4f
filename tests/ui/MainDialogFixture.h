#pragma once
// The main window with answered dialogs, its settings and working folder kept
// inside the test's folder, and save states of chosen texture sizes to open in it.

#include "demo/SaveStateBuilder.h"
#include "tests/TempDir.h"
#include "tests/ui/FakeDialogs.h"
#include "textures/GameLayout.h"
#include "textures/TextureFormat.h"
#include "ui/TextureToolDlg.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vx::test {

struct Size {
    int width, height;
};
// The textures of the fixture's save state, in the order the scan finds them.
inline constexpr Size kStateSizes[] = {{64, 64}, {64, 32}, {32, 64}, {64, 64}, {32, 32}, {16, 16}};

class CMainDialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings and the working folder stay inside this test's folder.
        std::filesystem::create_directory(m_folder.Path() / "runtime");
        std::filesystem::permissions(m_folder.Path() / "runtime", std::filesystem::perms::owner_all);
        m_dialog = std::make_unique<CTextureToolDlg>(
            ToolFolders{m_folder.File("settings.dat"), (m_folder.Path() / "runtime").string(), {}});
        m_dialog->SetFileDialogProvider(&m_dialogs);
    }
    void TearDown() override { m_dialog.reset(); }

    // A save state of the game whose textures have the sizes of kStateSizes,
    // each 16-bit texture filled with its own value.
    std::string WriteState(const std::string& name, std::span<const Size> sizes = kStateSizes) {
        CMemoryImage image;
        CSaveStateBuilder builder(image);
        std::vector<TextureSpec> specs;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            TextureSpec spec;
            spec.format = kFormat16Bit;
            spec.width = static_cast<std::int8_t>(sizes[i].width);
            spec.height = static_cast<std::int8_t>(sizes[i].height);
            spec.pixels.assign(static_cast<std::size_t>(2 * sizes[i].width * sizes[i].height),
                               static_cast<std::uint8_t>(0x11 * (i + 1)));
            specs.push_back(spec);
        }
        EXPECT_NE(builder.AddResourceNode(kNodeTypeTextures, specs), 0u);
        const std::string path = m_folder.File(name);
        EXPECT_EQ(builder.Save(path), 0);
        return path;
    }

    std::string Subfolder() { return m_dialog->State().WorkFolder().SubfolderPath(m_dialog->State().MemoryChecksum()); }

    static void ProcessPosted() { QCoreApplication::processEvents(); }

    TempDir m_folder;
    CFakeDialogs m_dialogs;
    std::unique_ptr<CTextureToolDlg> m_dialog;
};

}  // namespace vx::test
