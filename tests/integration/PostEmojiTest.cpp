// Emoji pictures in the newsfeed sit on the placeholders the converter left in the text: the
// real game, headless, with the posts of a few days in the feed (wrapped bodies, and wrapped
// comments that begin with the commenter's name in bold), in both languages. The labels' drawn
// characters come from the driver's glyph dump; the pictures from the tree dump.
#include "integration/GameDriver.h"
#include "integration/Languages.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace phonetale_test {
namespace {

using Language = Locale;
constexpr const char* kPlaceholder = "\xE2\x80\x81"; // the em quad
constexpr const char* kFeed = "Canvas/UIController/Newsfeed/MainScrollView/PostRoots";

// Days 2, 6 and 18 add posts whose bodies and comments wrap around an emoji.
std::string Script(const Language& language) {
    return std::string(kNewPlayerOnHome + "special 60002\n"
                                          "special 60006\n"
                                          "special 60018\n"
                                          "frames 2\n"
                                          "show Newsfeed\n"
                                          "seconds 1\n"
                                          "dump tree ") +
           kFeed +
           "\n"
           "dump glyphs " +
           kFeed +
           "\n"
           "drag Canvas/UIController/Newsfeed/MainScrollView 0 500 40\n"
           "seconds 1.5\n"
           "screenshot " +
           (GameDriver::ScreenshotDir() / ("newsfeed-emoji-" + std::string(language.Name) + ".png"))
               .string() +
           "\n";
}

// The active children named Emoji of every label node, keyed by the label's text and box.
void CollectPictures(const nlohmann::json& node, std::map<std::string, std::vector<nlohmann::json>>& out) {
    if (!node.value("active", false))
        return;
    if (node.contains("text") && node.contains("children")) {
        auto& pictures = out[node["text"].get<std::string>() + node["rect"].dump()];
        for (const auto& child : node["children"])
            if (child["name"] == "Emoji" && child["active"] == true)
                pictures.push_back(child["rect"]);
    }
    if (node.contains("children"))
        for (const auto& child : node["children"])
            CollectPictures(child, out);
}

class PostEmojiTest : public ::testing::TestWithParam<Language> {};

TEST_P(PostEmojiTest, EachPictureSitsOnItsPlaceholderInWrappedBodiesAndComments) {
    GameDriver driver;
    const DriverRun run = driver.Run(Script(GetParam()), "", GetParam().Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u) << run.Output;
    std::map<std::string, std::vector<nlohmann::json>> pictures;
    CollectPictures(dumps[0], pictures);

    bool wrappedBody = false, wrappedComment = false;
    for (const nlohmann::json& label : dumps[1]) {
        const std::string text = label["text"];
        if (text.find(kPlaceholder) == std::string::npos)
            continue;
        const nlohmann::json& glyphs = label["glyphs"];
        std::set<double> lines;
        for (const auto& glyph : glyphs)
            lines.insert(glyph["rect"][1].get<double>());
        if (lines.size() > 1)
            (text.starts_with("<b>") ? wrappedComment : wrappedBody) = true;

        const std::vector<nlohmann::json>& placed = pictures[text + label["rect"].dump()];
        size_t next = 0;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            if (glyphs[i]["char"] != kPlaceholder)
                continue;
            ASSERT_LT(next, placed.size()) << "a placeholder without a picture in " << text;
            const nlohmann::json& picture = placed[next++];
            const nlohmann::json& box = glyphs[i]["rect"];
            // Boxes are [x, y, width, height] in screen pixels, y up: the picture stands on the
            // placeholder's foot, centred on it (a little wider than the placeholder's one em).
            const double left = picture[0].get<double>(), width = picture[2].get<double>();
            EXPECT_NEAR(left + width / 2, box[0].get<double>() + box[2].get<double>() / 2, 1.0) << text;
            EXPECT_NEAR(picture[1].get<double>(), box[1].get<double>(), 1.0) << text;
            EXPECT_GT(width, box[2].get<double>()) << text;
            EXPECT_LT(width, 1.4 * box[2].get<double>()) << text;
            if (i > 0 && glyphs[i - 1]["rect"][1] == box[1]) {
                const nlohmann::json& before = glyphs[i - 1]["rect"];
                EXPECT_GE(left + 1, before[0].get<double>() + before[2].get<double>())
                    << "the picture covers the character before it in " << text;
            }
        }
        EXPECT_EQ(next, placed.size()) << text;
    }
    EXPECT_TRUE(wrappedBody) << "no wrapped body with an emoji in the feed";
    EXPECT_TRUE(wrappedComment) << "no wrapped comment with an emoji in the feed";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PostEmojiTest, ::testing::Values(kEnglishLocale, kChineseLocale),
                         NamedByLanguage());

} // namespace
} // namespace phonetale_test
