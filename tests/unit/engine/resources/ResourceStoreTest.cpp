/*
 * Checks how a resource store turns a path plus a separate extension into file contents. The first
 * test builds a small tree in the temporary directory and mounts it; the second mounts a zip and
 * its folder from the fixtures in two stores. Lookups that fail give an empty result.
 */
#include "engine/resources/ResourceStore.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

TEST(ResourceStore, FindsByPathWithoutExtensionAndStaysInsideTheRoot) {
    auto root = std::filesystem::temp_directory_path() / "phonetale-store-test";
    // Clears what an earlier run may have left, so only the files written below can be found.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "CSV");
    std::ofstream(root / "CSV" / "Post.csv") << "ID\r\n1\r\n";
    // Lies beside the root, so the "../outside" lookup below has a real file to miss.
    std::ofstream(root.parent_path() / "outside.csv") << "secret";

    ResourceStore store;
    EXPECT_FALSE(store.ReadText("CSV/Post", "csv")) << "nothing is mounted yet";
    ASSERT_TRUE(store.Mount(root));
    EXPECT_EQ(store.ReadText("CSV/Post", "csv"), "ID\r\n1\r\n");
    EXPECT_FALSE(store.ReadText("CSV/Missing", "csv"));
    EXPECT_FALSE(store.ReadText("../outside", "csv"));
    EXPECT_FALSE(store.ReadText("/etc/passwd", "csv"));
    EXPECT_EQ(store.FindExtension("CSV/Post", {"png", "csv"}), "csv");
    EXPECT_FALSE(store.FindExtension("CSV/Post", {"png"}));
    // A plain file that is no archive cannot be mounted.
    EXPECT_FALSE(store.Mount(root / "CSV" / "Post.csv"));
}

TEST(ResourceStore, ReadsFromAnArchiveAndKeepsStoresApart) {
    ResourceStore archive, folder;
    ASSERT_TRUE(archive.Mount(std::string(PHONETALE_FIXTURES) + "/engine/Pack.zip"));
    ASSERT_TRUE(folder.Mount(std::string(PHONETALE_FIXTURES) + "/engine"));
    EXPECT_EQ(archive.ReadText("CSV/Post", "csv"), "ID\r\n7\r\n");
    // Names come without extension, and the vector comparison also fixes their order.
    EXPECT_EQ(archive.List("CSV", "csv"), (std::vector<std::string>{"Account", "Post"}));
    Sprite picture = archive.LoadSprite("UI/Blue");
    ASSERT_TRUE(picture.IsValid());
    EXPECT_EQ(picture.Size(), (Vec2{4, 4}));
    EXPECT_EQ(archive.LoadSprite("UI/Blue"), picture) << "pictures are cached";
    EXPECT_FALSE(folder.ReadText("CSV/Post", "csv")) << "one store never sees another's files";
    EXPECT_TRUE(folder.FindExtension("Circle", {"png", "svg"}) == "svg");
    EXPECT_FALSE(archive.FindExtension("Circle", {"png", "svg"}));
}
