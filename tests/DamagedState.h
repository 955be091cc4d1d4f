#pragma once
// A save state whose object table holds textures without pixels, as a damaged
// or hostile state gives them: -1 x 2, whose 16-colour size wraps to 31 bytes
// while its palette alone is 32, and 0 x 8, which is nothing but a palette.
// A sound texture of a node comes first, so that the object's checksums
// cover real bytes and every object texture has an identity of its own.

#include "tests/SceneState.h"

namespace vx::test {

inline constexpr int kDamagedSound = 0;        // a node's 16 colours 8 x 8
inline constexpr int kDamagedNegative = 1;     // an object's -1 x 2
inline constexpr int kDamagedZero = 2;         // an object's 0 x 8
inline constexpr int kDamagedObjectSound = 3;  // an object's 8 x 8, palette apart

inline void LayDamagedState(CMemoryImage& memory) {
    std::mt19937 rng(7);
    CSaveStateBuilder builder(memory);
    const TextureSpec node[] = {RandomTexture(rng, kFormat16Colours, 8, 8)};
    builder.AddResourceNode(kNodeTypeTextures, node);
    // The builder lays no bytes for a texture without pixels.
    std::vector<TextureSpec> object = {{kFormat16Colours, -1, 2, {}, {}, {}}, {kFormat16Colours, 0, 8, {}, {}, {}}};
    while (object.size() < 7) object.push_back(RandomTexture(rng, kFormat16Colours, 8, 8));
    builder.AddObject(kObjectKindTextures, object);
    builder.AddLevel(kSceneLevel, "Ice Cave");
    builder.SetLevelCode(kSceneLevel);
}

inline std::string WriteDamagedState(const std::string& path) {
    CMemoryImage memory;
    LayDamagedState(memory);
    memory.Save(path);
    return path;
}

}  // namespace vx::test
