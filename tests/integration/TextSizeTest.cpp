// The text size of the comfort section in the real game, headless: at 130% the chat's bubbles
// and answers grow and still stack without overlapping or cutting their text, in both
// languages, and the size lasts into the next start; the newsfeed's cards, filled before the
// change, lay themselves out again at the new size, and the notification rows make room for two
// lines of the larger text.
#include "integration/GameDriver.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace phonetale_test {
namespace {

constexpr const char* kComfort = "Canvas/UIController/Setting/Rows/Content/Comfort";
constexpr const char* kCateRow =
    "Canvas/UIController/MessageList/TalkLayer/ScrollView/ListRoot/Conversation20102";
constexpr const char* kContent =
    "Canvas/UIController/Message/ChatArea/MessageScrollview/Viewport/MessageContent";
constexpr const char* kPanel = "Canvas/UIController/Message/ChatArea/OptionLayout";
constexpr const char* kPostRoots = "Canvas/UIController/Newsfeed/MainScrollView/PostRoots";
constexpr const char* kNotifications = "Canvas/UIController/NotificationList/ScrollView/NotifScrollLayout";
// Half a pixel of rounding between rectangles laid out side by side.
constexpr double kSlack = 0.5;

// A dumped rectangle in screen pixels, y upwards from the foot of the window.
struct Box {
    double X, Y, W, H;
    double Top() const { return Y + H; }
};

Box BoxOf(const nlohmann::json& node) {
    const nlohmann::json& r = node.at("rect");
    return {r.at(0).get<double>(), r.at(1).get<double>(), r.at(2).get<double>(), r.at(3).get<double>()};
}

const nlohmann::json* Child(const nlohmann::json& node, const std::string& name) {
    if (!node.contains("children"))
        return nullptr;
    for (const nlohmann::json& child : node.at("children"))
        if (child.at("name") == name)
            return &child;
    return nullptr;
}

bool Active(const nlohmann::json* node) {
    return node && node->at("active") == true;
}

// `inner` lies within `outer` (vertically only when `horizontally` is false).
void ExpectInside(const Box& inner, const Box& outer, const std::string& what, bool horizontally = true) {
    EXPECT_GE(inner.Y, outer.Y - kSlack) << what;
    EXPECT_LE(inner.Top(), outer.Top() + kSlack) << what;
    if (horizontally) {
        EXPECT_GE(inner.X, outer.X - kSlack) << what;
        EXPECT_LE(inner.X + inner.W, outer.X + outer.W + kSlack) << what;
    }
}

// Rows stacked downwards in the order given: each starts below the foot of the one before.
void ExpectStackedWithoutOverlap(const std::vector<Box>& rows, const std::string& what) {
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(rows[i].Top(), rows[i - 1].Y + kSlack) << what << " " << i;
}

// The chat's text bubbles by line name: the bubble's height, checked on the way to hold its
// text and to stay inside its line.
std::map<std::string, double> TextBubbles(const nlohmann::json& content) {
    std::map<std::string, double> bubbles;
    std::vector<std::pair<int, Box>> lines;
    for (const nlohmann::json& line : content.at("children")) {
        const std::string name = line.at("name");
        if (!Active(&line) || name.rfind("Line", 0) != 0)
            continue;
        lines.emplace_back(std::stoi(name.substr(4)), BoxOf(line));
        const nlohmann::json* background = Child(line, "TextBackground");
        if (!Active(background))
            continue;
        const Box bubble = BoxOf(*background);
        ExpectInside(bubble, BoxOf(line), name + " bubble in its line", false);
        if (const nlohmann::json* text = Child(*background, "Text"))
            ExpectInside(BoxOf(*text), bubble, name + " text in its bubble");
        bubbles[name] = bubble.H;
    }
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Box> stacked;
    for (const auto& line : lines)
        stacked.push_back(line.second);
    ExpectStackedWithoutOverlap(stacked, "chat lines");
    return bubbles;
}

// The labels of one dump drew as many characters as those of the other, label by label, and
// none ends in an ellipsis: nothing of the larger text was cut.
void ExpectSameCharacters(const nlohmann::json& large, const nlohmann::json& plain, const std::string& what) {
    ASSERT_FALSE(plain.empty()) << what;
    ASSERT_EQ(large.size(), plain.size()) << what;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(large[i].at("ellipsis"), false) << what << " " << i;
        EXPECT_EQ(large[i].at("glyphs").size(), plain[i].at("glyphs").size()) << what << " " << i;
    }
}

struct Language {
    const char* Name;
    const char* Environment;
};

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.Name;
}

constexpr Language kEnglish{"en", "LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8"};
constexpr Language kChinese{"zh", "LC_ALL=zh_TW.UTF-8 LANG=zh_TW.UTF-8"};

// From home: the settings, the text size row tapped `taps` times, and back.
std::string ChooseTextSize(int taps, const std::string& shown) {
    std::string script = "tap Main.SettingButton\n"
                         "frames 3\n"
                         "wheel Canvas/UIController/Setting/Rows -30\n"
                         "seconds 1\n";
    for (int i = 0; i < taps; ++i)
        script += "tap " + std::string(kComfort) + "/TextSizeButton\n";
    return script + "expect " + kComfort + "/TextSizeButton/Value text=" + shown +
           "\n"
           "key back\n"
           "seconds 1\n";
}

const std::string kOpenCate = std::string("tap Main.MessageButton\n"
                                          "frames 30\n"
                                          "tap ") +
                              kCateRow +
                              "\n"
                              "frames 40\n";

class TextSizeTest : public ::testing::TestWithParam<Language> {};

TEST_P(TextSizeTest, At130TheChatGrowsWithoutOverlapOrCutsAndTheSizeLastsIntoTheNextStart) {
    const Language& language = GetParam();
    const std::string shot =
        (GameDriver::ScreenshotDir() / ("textsize-chat-" + std::string(language.Name) + ".png")).string();
    const std::string look = "dump tree " + std::string(kContent) +
                             "\n"
                             "dump tree " +
                             kPanel +
                             "\n"
                             "dump tree Canvas/UIController/Message/BottomBar\n"
                             "dump glyphs " +
                             kPanel +
                             "/OptionContent\n"
                             "dump glyphs " +
                             kContent + "\n";
    GameDriver plain;
    const DriverRun before = plain.Run(kNewPlayerOnHome + kOpenCate + look, "", language.Environment);
    ASSERT_EQ(before.ExitCode, 0) << before.Log;
    GameDriver large;
    const DriverRun after =
        large.Run(kNewPlayerOnHome + ChooseTextSize(2, "130%") + kOpenCate + look + "screenshot " + shot +
                      "\n"
                      "restart\n"
                      "frames 2\n"
                      "dump prefs\n" +
                      kOpenCate + "dump tree " + kContent + "/Line0/TextBackground/Text\n",
                  "", language.Environment);
    ASSERT_EQ(after.ExitCode, 0) << after.Log;
    const std::vector<nlohmann::json> small = before.Dumps(), big = after.Dumps();
    ASSERT_EQ(small.size(), 5u) << before.Output;
    ASSERT_EQ(big.size(), 7u) << after.Output;

    // The same lines, each text bubble taller at 130%.
    const std::map<std::string, double> heights = TextBubbles(small[0]);
    const std::map<std::string, double> grown = TextBubbles(big[0]);
    ASSERT_FALSE(heights.empty());
    ASSERT_EQ(grown.size(), heights.size());
    for (const auto& [line, height] : heights)
        EXPECT_GT(grown.at(line), height + 5) << line;

    // The answers: inside the panel, above the bar under it, one below the other, each label
    // inside its answer and drawn whole.
    for (const std::vector<nlohmann::json>* dumps : {&small, &big}) {
        const nlohmann::json& panel = (*dumps)[1];
        const Box bar = BoxOf((*dumps)[2]);
        const nlohmann::json* options = Child(panel, "OptionContent");
        ASSERT_NE(options, nullptr);
        std::vector<Box> answers;
        for (const nlohmann::json& option : options->at("children")) {
            if (!Active(&option))
                continue;
            const Box answer = BoxOf(option);
            ExpectInside(answer, BoxOf(panel), option.at("name").get<std::string>() + " in the panel");
            EXPECT_GE(answer.Y, bar.Top() - kSlack) << option.at("name") << " above the bar";
            ExpectInside(BoxOf(*Child(option, "Label")), answer,
                         option.at("name").get<std::string>() + " label");
            answers.push_back(answer);
        }
        EXPECT_EQ(answers.size(), 2u);
        ExpectStackedWithoutOverlap(answers, "answers");
    }
    EXPECT_GT(BoxOf(big[1]).Top(), BoxOf(small[1]).Top() + 10) << "the panel rises with its answers";
    ExpectSameCharacters(big[3], small[3], "answers");
    ExpectSameCharacters(big[4], small[4], "chat lines");

    // After a restart the size is still chosen and applied.
    EXPECT_EQ(big[5].at("comfort.textSize"), 130) << big[5];
    EXPECT_EQ(big[6].at("sizeScale"), "1.300000") << big[6];
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TextSizeTest, ::testing::Values(kEnglish, kChinese),
                         [](const auto& info) { return std::string(info.param.Name); });

// The cards of the newsfeed: each card's box, checked to hold its body and comments, in order.
std::vector<Box> Cards(const nlohmann::json& roots) {
    std::vector<Box> cards;
    for (const nlohmann::json& card : roots.at("children")) {
        if (!Active(&card) || card.at("name") != "PostCard")
            continue;
        const Box box = BoxOf(card);
        ExpectInside(BoxOf(*Child(card, "Body")), box, "body in its card");
        if (const nlohmann::json* comments = Child(card, "Comments"))
            for (const nlohmann::json& comment : comments->at("children"))
                if (Active(&comment))
                    ExpectInside(BoxOf(comment), box, "comment in its card", false);
        cards.push_back(box);
    }
    ExpectStackedWithoutOverlap(cards, "cards");
    return cards;
}

TEST(TextSizeLiveTest, TheNewsfeedsCardsReflowAtTheNewSizeAndNotificationRowsKeepTwoLines) {
    // The newsfeed was filled at 100% before the size changed: its cards are kept, not made
    // again, when it is shown next, so they must lay themselves out again.
    GameDriver driver;
    const DriverRun run = driver.Run(kNewPlayerOnHome +
                                         "tap Main.NewsfeedButton\n"
                                         "seconds 1\n"
                                         "dump tree " +
                                         kPostRoots + "\n" + ChooseTextSize(2, "130%") +
                                         "tap Main.NewsfeedButton\n"
                                         "seconds 1\n"
                                         "dump stack\n"
                                         "dump tree " +
                                         kPostRoots +
                                         "\n"
                                         "tap Main.NotificationButton\n"
                                         "seconds 1\n"
                                         "dump tree " +
                                         kNotifications +
                                         "\n"
                                         "dump glyphs " +
                                         kNotifications + "\n",
                                     "", "LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 5u) << run.Output;
    EXPECT_EQ(dumps[1].back(), "Newsfeed");
    const std::vector<Box> before = Cards(dumps[0]), after = Cards(dumps[2]);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(after.size(), before.size());
    EXPECT_GT(after[0].H, before[0].H + 20) << "the first card was laid out again at 130%";

    // Notification rows: one below the other, each label inside its row, on two lines.
    std::vector<Box> rows;
    for (const nlohmann::json& row : dumps[3].at("children"))
        if (Active(&row) && row.at("name").get<std::string>().rfind("Notification", 0) == 0) {
            rows.push_back(BoxOf(row));
            ExpectInside(BoxOf(*Child(row, "Content")), rows.back(), row.at("name"));
        }
    std::sort(rows.begin(), rows.end(), [](const Box& a, const Box& b) { return a.Y > b.Y; });
    ASSERT_EQ(rows.size(), 4u);
    ExpectStackedWithoutOverlap(rows, "notification rows");
    for (const nlohmann::json& label : dumps[4]) {
        const nlohmann::json& glyphs = label.at("glyphs");
        if (glyphs.size() < 2)
            continue; // the emoji pictures' templates
        const double first = glyphs.front().at("rect").at(1), last = glyphs.back().at("rect").at(1);
        EXPECT_LT(last, first - 10) << "the last character is on a lower line than the first";
    }
}

} // namespace
} // namespace phonetale_test
