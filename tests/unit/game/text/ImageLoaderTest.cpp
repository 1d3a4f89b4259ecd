/*
 * Checks how picture names turn into ordered lists of candidate paths, and how such a list is
 * resolved against a mounted resource store. The path builders are static and compared as whole
 * lists, so the order of the entries is pinned as well as their text. The fixture writes a few
 * files to a temporary folder, mounts it and hands the builders' lists to FirstPicture, which
 * answers with the first path present, without its extension, or with nothing.
 */
#include "game/text/ImageLoader.h"

#include "engine/resources/ResourceStore.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace game {
namespace {

using Paths = std::vector<std::string>;

TEST(ImageLoaderTest, NumberedNamesHaveAtLeastThreeDigits) {
    // Short numbers are padded to three digits and longer ones are kept whole: 7 gives 007, 30026
    // stays as it is.
    EXPECT_EQ(ImageLoader::AvatarName(7), "Avatar007");
    EXPECT_EQ(ImageLoader::AvatarName(30026), "Avatar30026");
    EXPECT_EQ(ImageLoader::AchievementName(12), "Achievement012");
}

TEST(ImageLoaderTest, EachLookupTriesItsPathsInOrder) {
    // The first two ids differ, so the first one names the picture and the third argument plays no
    // part.
    EXPECT_EQ(ImageLoader::AvatarPaths(7, 20101, 3), (Paths{"AvatarIcon/Avatar007", "AvatarIcon/Default"}));
    // The player's account gives the chosen avatar, with the account folder's default behind it.
    EXPECT_EQ(ImageLoader::AvatarPaths(20101, 20101, 3),
              (Paths{"PlayerAvatarIcon/Avatar003", "AvatarIcon/Default"}));
    EXPECT_EQ(ImageLoader::PostImagePaths("P", 10), (Paths{"Post/P_EN", "Post/P", "Post/Default"}));
    EXPECT_EQ(ImageLoader::PostImagePaths("P", 41), (Paths{"Post/P", "Post/Default"}));
    // The _EN variant of a message picture is looked up under Post; only the plain name and the
    // default are under MessageImage.
    EXPECT_EQ(ImageLoader::MessageImagePaths("M", 10),
              (Paths{"Post/M_EN", "MessageImage/M", "MessageImage/Default"}));
    EXPECT_EQ(ImageLoader::MessageImagePaths("M", 41), (Paths{"MessageImage/M", "MessageImage/Default"}));
    EXPECT_EQ(ImageLoader::EmojiPaths("smile"), (Paths{"Emoji/smile", "Emoji/Default"}));
    EXPECT_EQ(ImageLoader::AchievementPaths(3), (Paths{"Achievement/Achievement003", "Achievement/Default"}));
}

class ImageLoaderStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        m_Root = std::filesystem::temp_directory_path() / ("image-loader-" + std::to_string(::getpid()));
        for (const char* file :
             {"Post/Sea.png", "Post/Sea_EN.svg", "Post/Default.png", "Emoji/Default.png"}) {
            std::filesystem::create_directories((m_Root / file).parent_path());
            std::ofstream(m_Root / file) << "x";
        }
        ASSERT_TRUE(m_Store.Mount(m_Root));
    }
    void TearDown() override { std::filesystem::remove_all(m_Root); }
    std::filesystem::path m_Root;
    engine::ResourceStore m_Store;
};

TEST_F(ImageLoaderStoreTest, FindsTheFirstPictureOrTheDefaultOrNothing) {
    EXPECT_EQ(ImageLoader::FirstPicture(m_Store, ImageLoader::PostImagePaths("Sea", 10)), "Post/Sea_EN");
    EXPECT_EQ(ImageLoader::FirstPicture(m_Store, ImageLoader::PostImagePaths("Sea", 41)), "Post/Sea");
    EXPECT_EQ(ImageLoader::FirstPicture(m_Store, ImageLoader::PostImagePaths("Gone", 10)), "Post/Default");
    EXPECT_EQ(ImageLoader::FirstPicture(m_Store, ImageLoader::EmojiPaths("")), "Emoji/Default");
    // No file was written under Achievement, not even a default, so the list runs out.
    EXPECT_EQ(ImageLoader::FirstPicture(m_Store, ImageLoader::AchievementPaths(1)), std::nullopt);
}

} // namespace
} // namespace game
