// The chat's pace in the real game, headless: every typing speed delivers the same lines in the
// same order, Instant delivers them in the frame the answer is chosen, and a tap on the chat
// while someone is typing brings that line at once.
#include "integration/GameDriver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace phonetale_test {
namespace {

constexpr const char* kChat = "Canvas/UIController/Message";
constexpr const char* kContent =
    "Canvas/UIController/Message/ChatArea/MessageScrollview/Viewport/MessageContent";

// Onboarding, then the pacing row of the settings tapped `taps` times (from Normal: Quick,
// Instant, Relaxed), then Cate's chat opened with its answers up.
std::string OpenChatAt(int taps) {
    std::string script = kNewPlayerOnHome + "tap Main.SettingButton\n"
                                            "frames 3\n"
                                            "wheel Canvas/UIController/Setting/Rows -10\n"
                                            "seconds 1\n";
    for (int i = 0; i < taps; ++i)
        script += "tap Canvas/UIController/Setting/Rows/Content/Comfort/PacingButton\n";
    return script +
           "tap Canvas/UIController/Setting/Header/CloseButton\n"
           "seconds 1\n"
           "tap Main.MessageButton\n"
           "frames 30\n"
           "tap Canvas/UIController/MessageList/TalkLayer/ScrollView/ListRoot/Conversation20102\n"
           "frames 40\n"
           "tap " +
           std::string(kChat) + "/ChatArea/OptionLayout/OptionContent/Option0\n";
}

// The texts of the bubbles shown, in order.
std::vector<std::string> Lines(const nlohmann::json& content) {
    std::vector<std::string> texts;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.contains("text"))
            texts.push_back(node["text"].get<std::string>());
        if (node.contains("children"))
            for (const nlohmann::json& child : node["children"])
                walk(child);
    };
    for (const nlohmann::json& bubble : content.value("children", nlohmann::json::array()))
        if (bubble.value("active", false))
            walk(bubble);
    return texts;
}

TEST(PacingTest, EverySpeedDeliversTheSameLinesAndInstantWaitsNoFrame) {
    struct Speed {
        const char* Name;
        int Taps;
    };
    std::vector<std::string> normal;
    for (const Speed& speed :
         {Speed{"Normal", 0}, Speed{"Quick", 1}, Speed{"Instant", 2}, Speed{"Relaxed", 3}}) {
        GameDriver driver;
        const DriverRun run =
            driver.Run(OpenChatAt(speed.Taps) + NamedDump("answered", "tree " + std::string(kContent)) +
                       "seconds 40\n" + NamedDump("delivered", "tree " + std::string(kContent)));
        ASSERT_EQ(run.ExitCode, 0) << speed.Name << run.Log;
        ASSERT_EQ(run.Dumps().size(), 2u) << speed.Name << run.Output;
        const std::vector<std::string> delivered = Lines(run.Dump("delivered"));
        if (normal.empty()) {
            normal = delivered;
            ASSERT_GT(normal.size(), 2u) << run.Dump("delivered");
        }
        EXPECT_EQ(delivered, normal) << speed.Name;
        if (std::string(speed.Name) == "Instant")
            EXPECT_EQ(Lines(run.Dump("answered")), normal) << "Instant delivered over frames";
        else
            EXPECT_LT(Lines(run.Dump("answered")).size(), normal.size())
                << speed.Name << " delivered without waiting";
    }
}

TEST(PacingTest, ATapOnTheChatWhileSomeoneTypesBringsTheLineAtOnce) {
    // At the normal pace Cate types for a while after the player's answer; the tap lands on the
    // typing indicator itself.
    const std::string typing = std::string(kContent) + "/TypingText";
    GameDriver driver;
    const DriverRun run =
        driver.Run(OpenChatAt(0) +
                   "seconds 1.5\n"
                   "expect " +
                   typing + " visible\n" + NamedDump("typing", "tree " + std::string(kContent)) + "tap " +
                   typing + "\n" + "frames 1\n" + "expect " + typing + " hidden\n" +
                   NamedDump("tapped", "tree " + std::string(kContent)));
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    ASSERT_EQ(run.Dumps().size(), 2u) << run.Output;
    EXPECT_GT(Lines(run.Dump("tapped")).size(), Lines(run.Dump("typing")).size());
}

} // namespace
} // namespace phonetale_test
