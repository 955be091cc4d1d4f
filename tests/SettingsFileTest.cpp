/*
 * Checks the settings file as bytes and on disk, and where that file is kept. As these tests read
 * it, the file is a little-endian check word followed by four fields, each a 32-bit length and
 * that many bytes of text. The fields come in the order save-state folder, texture folder,
 * texture-mod folder, default creator. The check word is a CCrc32 checksum, initialised with 0,
 * taken over the whole file with the check word itself set to zero. FormatSettingsFile and
 * ParseSettingsFile work on bytes, SaveSettingsFile and LoadSettingsFile add the file, and
 * SettingsPathFor picks the file's place beside the program or in the XDG configuration folder.
 */
#include "core/ByteOrder.h"
#include "core/Crc32.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsFile.h"
#include "tests/EndsWithin.h"
#include "tests/ScopedEnv.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

namespace vx {
namespace {

using test::ReadAll;
using test::ScopedEnv;
using test::TempDir;
using test::WriteAll;

// A settings file from raw length words and texts, with a correct check word,
// so the loader's handling of lengths is tested apart from its checksum test.
std::vector<std::uint8_t> SealedFile(const std::vector<std::pair<std::uint32_t, std::string>>& fields) {
    std::vector<std::uint8_t> bytes;
    CByteWriter writer(bytes);
    // The zero holds the place of the check word, and it is also the value the checksum is
    // computed over.
    writer.U32LE(0);
    for (const auto& [length, text] : fields) {
        writer.U32LE(length);
        writer.Text(text);
    }
    CCrc32 crc;
    crc.Init(0);
    // The checksum covers every byte, the zeroed check word included, and is then written over the
    // placeholder; each length is given apart from its text, so lengths that disagree with their
    // texts can be built.
    StoreU32LE(bytes.data(), crc.Compute(bytes.data(), static_cast<std::int32_t>(bytes.size())));
    return bytes;
}

TEST(SettingsFile, EmptySettingsAreTheTwentyByteExample) {
    // Four bytes of check word and four zero length words: 4 + 4 × 4 = 20 bytes.
    const std::vector<std::uint8_t> expected = {0x8D, 0x9B, 0xD5, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(FormatSettingsFile(Settings{}), expected);
}

TEST(SettingsFile, FieldsGoInFileOrderWithTheirLengths) {
    Settings settings;
    settings.saveStateFolder = "/home/ann";  // 9 characters
    settings.defaultCreator = "Al";
    std::vector<std::uint8_t> bytes = FormatSettingsFile(settings);
    // 4 check bytes, 4 + 9 for the save-state folder, 4 and 4 for the two empty folders, and 4 + 2
    // for the creator make 31.
    ASSERT_EQ(bytes.size(), 31u);
    EXPECT_EQ(LoadU32LE(&bytes[4]), 9u);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 17), "/home/ann");
    EXPECT_EQ(LoadU32LE(&bytes[17]), 0u);
    EXPECT_EQ(LoadU32LE(&bytes[21]), 0u);
    EXPECT_EQ(LoadU32LE(&bytes[25]), 2u);
    EXPECT_EQ(std::string(bytes.begin() + 29, bytes.end()), "Al");
    // The stored check word must equal the checksum of the same bytes with the check word zeroed,
    // the same rule SealedFile follows.
    std::vector<std::uint8_t> zeroed = bytes;
    StoreU32LE(zeroed.data(), 0);
    CCrc32 crc;
    crc.Init(0);
    EXPECT_EQ(LoadU32LE(bytes.data()), crc.Compute(zeroed.data(), 31));
}

TEST(SettingsFile, SaveThenLoadRestoresEveryText) {
    TempDir dir;
    // The 255-character save-state folder and the 27-character creator sit at the limits the
    // oversize test shows, and the non-ASCII character checks that multibyte text comes back
    // unchanged.
    Settings saved{"/tex", std::string(255, 's'), "/mods dir/é", std::string(27, 'c')};
    ASSERT_EQ(SaveSettingsFile(dir.File("settings.dat"), saved), 0);
    // Non-empty starting values show that the load really overwrites every field.
    Settings loaded{"x", "x", "x", "x"};
    ASSERT_EQ(LoadSettingsFile(dir.File("settings.dat"), loaded), 0);
    EXPECT_EQ(loaded.textureFolder, saved.textureFolder);
    EXPECT_EQ(loaded.saveStateFolder, saved.saveStateFolder);
    EXPECT_EQ(loaded.textureModFolder, saved.textureModFolder);
    EXPECT_EQ(loaded.defaultCreator, saved.defaultCreator);
}

TEST(SettingsFile, MissingOrDamagedFileGivesEmptySettings) {
    TempDir dir;
    Settings loaded{"a", "b", "c", "d"};
    EXPECT_EQ(LoadSettingsFile(dir.File("absent.dat"), loaded), -1);
    // A failed load clears the fields rather than leaving the caller's values in them.
    EXPECT_TRUE(loaded.saveStateFolder.empty() && loaded.defaultCreator.empty());

    Settings saved{"/tex", "/states", "/mods", "Ann"};
    std::vector<std::uint8_t> bytes = FormatSettingsFile(saved);
    // Byte 0 lies in the check word, byte 5 in the first length word and the last byte in the
    // creator text; each flip must be caught.
    for (std::size_t at : {std::size_t{0}, std::size_t{5}, bytes.size() - 1}) {
        std::vector<std::uint8_t> damaged = bytes;
        damaged[at] ^= 0x40;
        loaded = saved;
        EXPECT_EQ(ParseSettingsFile(damaged, loaded), -1) << "flipped byte " << at;
        EXPECT_TRUE(loaded.textureFolder.empty() && loaded.saveStateFolder.empty() && loaded.textureModFolder.empty() &&
                    loaded.defaultCreator.empty());
    }
    // Cutting two bytes off the end is refused, and so is a two-byte file, which is shorter than
    // the four-byte check word.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 2);
    EXPECT_EQ(ParseSettingsFile(cut, loaded), -1);
    EXPECT_EQ(ParseSettingsFile(std::vector<std::uint8_t>{0x8D, 0x9B}, loaded), -1);
}

TEST(SettingsFile, OversizeLengthsKeepWhatFitsAndTheFollowingFields) {
    Settings loaded;
    // The first field announces 300 bytes; the loader keeps 255 of them but still steps over all
    // 300, so the texture folder after it reads correctly, and a 40-byte creator is cut to 27.
    ASSERT_EQ(ParseSettingsFile(SealedFile(
                                    {{300, std::string(300, 'f')}, {2, "/t"}, {0, ""}, {40, std::string(40, 'c')}}),
                                loaded),
              0);
    EXPECT_EQ(loaded.saveStateFolder, std::string(255, 'f'));
    EXPECT_EQ(loaded.textureFolder, "/t");
    EXPECT_EQ(loaded.defaultCreator, std::string(27, 'c'));

    // Lengths far past the end, up to the largest word, read only what is there.
    for (std::uint32_t huge : {0x7FFFFFFFu, 0xFFFFFFF0u, 0xFFFFFFFFu}) {
        // Each huge length is followed by only four bytes, so the texture folder gets just those
        // four and the two fields after it stay empty; with the larger words, a 32-bit read
        // position plus the length would overflow.
        ASSERT_EQ(ParseSettingsFile(SealedFile({{4, "/s/a"}, {huge, "/tex"}}), loaded), 0) << huge;
        EXPECT_EQ(loaded.saveStateFolder, "/s/a");
        EXPECT_EQ(loaded.textureFolder, "/tex");
        EXPECT_TRUE(loaded.textureModFolder.empty() && loaded.defaultCreator.empty());
    }
}

TEST(SettingsFile, ShortFileAndInnerNulLeaveTheRestEmpty) {
    Settings loaded;
    // Text stops at the first NUL, so "/a\0b" gives "/a", yet all four announced bytes are still
    // passed over; the second field asks for 9 bytes but only 4 remain.
    ASSERT_EQ(ParseSettingsFile(SealedFile({{4, std::string("/a\0b", 4)}, {9, "/tex"}}), loaded), 0);
    EXPECT_EQ(loaded.saveStateFolder, "/a");
    EXPECT_EQ(loaded.textureFolder, "/tex");
    // A file holding only the check word is valid, and parsing it clears the "/a" left by the
    // previous parse.
    ASSERT_EQ(ParseSettingsFile(SealedFile({}), loaded), 0);
    EXPECT_TRUE(loaded.saveStateFolder.empty());
}

TEST(SettingsFile, FailedSaveReportsAndKeepsTheOldFile) {
    TempDir dir;
    std::string path = dir.File("settings.dat");
    ASSERT_EQ(SaveSettingsFile(path, Settings{"/old", "", "", ""}), 0);
    std::vector<std::uint8_t> before = ReadAll(path);
    // A folder in the way of the file: the rename over it fails.
    std::string blocked = dir.File("blocked.dat");
    std::filesystem::create_directories(std::filesystem::path(blocked) / "inner");
    EXPECT_EQ(SaveSettingsFile(blocked, Settings{}), -1);
    // An empty path fails as well.
    EXPECT_EQ(SaveSettingsFile("", Settings{}), -1);
    EXPECT_EQ(ReadAll(path), before);
    // Only settings.dat and blocked.dat may remain, so the failed saves must leave no temporary
    // file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2) << "no temporary file left";
}

TEST(SettingsFile, AnUnreadableFileCountsAsNoneAndIsNotSavedOver) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("folder.dat"));
    // Opening a FIFO for reading blocks while it has no writer, and /dev/zero never ends, so each
    // of these is a load that could hang.
    ASSERT_EQ(mkfifo(dir.File("fifo.dat").c_str(), 0600), 0);
    for (const std::string& path : {dir.File("folder.dat"), dir.File("fifo.dat"), std::string("/dev/zero")}) {
        Settings loaded{"a", "b", "c", "d"};
        // The first load runs under a ten-second limit, so a hang fails the test instead of
        // stopping the run; the second load checks the result.
        ASSERT_TRUE(test::EndsWithin(std::chrono::seconds(10), [&] { LoadSettingsFile(path, loaded); })) << path;
        EXPECT_EQ(LoadSettingsFile(path, loaded), -1) << path;
        EXPECT_EQ(loaded.textureFolder + loaded.saveStateFolder + loaded.textureModFolder + loaded.defaultCreator, "")
            << path;
    }
    for (const std::string& path : {dir.File("folder.dat"), dir.File("fifo.dat")})
        EXPECT_EQ(SaveSettingsFile(path, Settings{}), -1) << path;
    EXPECT_TRUE(std::filesystem::is_fifo(dir.File("fifo.dat")));
}

TEST(SettingsFile, SaveWritesTheFileALinkPointsTo) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("dotfiles"));
    // The link is made before its target exists; the save must write through it and leave the link
    // itself still a link.
    std::filesystem::create_symlink(dir.File("dotfiles/settings.dat"), dir.File("settings.dat"));
    ASSERT_EQ(SaveSettingsFile(dir.File("settings.dat"), Settings{"", "", "", "Ann"}), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("settings.dat")));
    Settings loaded;
    ASSERT_EQ(LoadSettingsFile(dir.File("dotfiles/settings.dat"), loaded), 0);
    EXPECT_EQ(loaded.defaultCreator, "Ann");
}

TEST(SettingsFile, SaveCreatesTheConfigurationFolder) {
    TempDir dir;
    std::string path = (dir.Path() / "config" / "app" / "settings.dat").string();
    // Two missing folder levels are created on the way; 20 bytes is the size of the empty-settings
    // file.
    ASSERT_EQ(SaveSettingsFile(path, Settings{}), 0);
    EXPECT_EQ(ReadAll(path).size(), 20u);
}

TEST(ProgramFolder, IsTheRealFolderOfTheExecutable) {
    std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    // vxtests is the test executable itself, and the comparison with canonical shows that links
    // and relative parts have been resolved.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "vxtests"));
    EXPECT_EQ(std::filesystem::path(folder), std::filesystem::canonical(folder));
}

TEST(ProgramFolder, SettingsGoBesideTheProgramOnlyWhereAFileStandsThere) {
    TempDir dir;
    ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
    std::string program = dir.Path().string();
    // The program folder is writable but holds no settings.dat, so the XDG folder is used.
    EXPECT_EQ(SettingsPathFor(program, "app"), "/cfg/app/settings.dat") << "a writable folder alone is not enough";
    std::filesystem::create_directory(dir.File("settings.dat"));
    EXPECT_EQ(SettingsPathFor(program, "app"), "/cfg/app/settings.dat") << "a folder of that name is no settings file";
    std::filesystem::remove(dir.File("settings.dat"));
    // An empty regular file in the program folder is enough to count as a settings file.
    WriteAll(dir.File("settings.dat"), {});
    EXPECT_EQ(SettingsPathFor(program, "app"), dir.File("settings.dat")) << "a portable copy keeps its own";
    // File permissions do not restrict root, so the read-only case can only be tested as another
    // user; the permissions are restored afterwards so TempDir can delete the folder.
    if (geteuid() != 0) {
        // Left there by an earlier install; its folder can no longer be written.
        std::filesystem::permissions(program, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_EQ(SettingsPathFor(program, "app"), "/cfg/app/settings.dat");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
}

TEST(ProgramFolder, TheConfigurationFolderFollowsTheXdgRules) {
    TempDir dir;
    // This program folder does not exist, so only the environment decides the path.
    std::string program = dir.File("missing");
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(SettingsPathFor(program, "app"), "/cfg/app/settings.dat");
        EXPECT_EQ(SettingsPathFor("", "app"), "/cfg/app/settings.dat");
    }
    {
        // A relative XDG_CONFIG_HOME is ignored, and HOME/.config is used instead.
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative/cfg");
        ScopedEnv home("HOME", "/home/ann");
        EXPECT_EQ(SettingsPathFor(program, "app"), "/home/ann/.config/app/settings.dat");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        // With neither variable set there is no path at all, and the result is an empty string.
        EXPECT_EQ(SettingsPathFor(program, "app"), "");
    }
}

}  // namespace
}  // namespace vx
