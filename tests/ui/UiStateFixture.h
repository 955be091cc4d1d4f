#pragma once
// The demo save state opened into a state of a run with thumbnails, shown in
// a thumbnail list as the main window shows it, for tests of the window's
// actions.

#include "commands/ToolState.h"
#include "demo/DemoState.h"
#include "tests/TempDir.h"
#include "textures/TextureCodec.h"
#include "ui/TextureList.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx::test {

class CDemoStateFixture {
public:
    CDemoStateFixture() {
        EXPECT_EQ(WriteDemoSaveState(demoPath), 0);
        EXPECT_EQ(state.SetThumbnailsEnabled(true), 0);
    }

    // Opens the demo state and shows its 64 x 64 textures.
    void Open() {
        ASSERT_EQ(state.OpenSaveState(demoPath).status, OutcomeStatus::Done);
        Refill();
    }

    void Refill() { list.Refill(state.Textures(), 64, 64, shownKeys); }

    // Record index shown at list position.
    int RecordAt(int position) const {
        const ShownKey& key = shownKeys[static_cast<std::size_t>(position)];
        return state.FindTexture(key.checksum, key.offsetKey);
    }

    // The first list position showing a texture of format, or -1.
    int FirstShown(std::uint16_t format) const {
        for (int position = 0; position < list.count(); ++position)
            if (state.Textures()[static_cast<std::size_t>(RecordAt(position))].format == format) return position;
        return -1;
    }

    // The texture's bytes as console memory holds them.
    std::vector<std::uint8_t> Bytes(int record) {
        const TextureRecord& texture = state.Textures()[static_cast<std::size_t>(record)];
        const CTextureCodec codec;
        std::vector<std::uint8_t> block(codec.TextureByteSize(texture, CTextureCodec::kSizeTotal));
        codec.ReadTextureBytes(texture, block, state.Memory());
        return block;
    }

    TempDir folder;
    std::string demoPath = folder.File("demo.tn");
    CToolState state{{folder.File("settings.dat"), folder.File("run"), {}}};
    CTextureList list;
    ShownKeys shownKeys{};
};

}  // namespace vx::test
