/*
 * Checks the linter by breaking one thing at a time in a small story that otherwise gives no
 * findings. The story is filled in memory, written to a content folder, loaded as a ContentSet and
 * passed to Lint; problems from loading and from linting end up in one list. A table of cases then
 * looks for a finding by its place, message and severity. The later tests cover tables that do not
 * load, files damaged after writing, and picture lookups on disk.
 */
#include "game/authoring/Linter.h"

#include "AuthoringFixture.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace game::authoring {
namespace {

using game::testing::ChatScript;
using game::testing::LittleStory;
using game::testing::StoryContent;

// Findings from loading come first and those from Lint follow, an order the malformed table test
// relies on when it looks at the last one.
std::vector<Diagnostic> LintOf(const StoryContent& content) {
    content.Write();
    std::vector<Diagnostic> found;
    const auto set = ContentSet::Load(content.Root(), found);
    // Pictures are skipped because the little story has no image files; with the check on, its
    // missing avatars would be reported in every case.
    const std::vector<Diagnostic> more = Lint(*set, LintOptions{.CheckPictures = false});
    found.insert(found.end(), more.begin(), more.end());
    return found;
}

// Joins the findings one per line, used to show what was really found when a check fails.
std::string All(const std::vector<Diagnostic>& found) {
    std::string out;
    for (const Diagnostic& d : found)
        out += FormatDiagnostic(d) + "\n";
    return out;
}

// This is the baseline for the cases below: since the unbroken story gives nothing, what a case
// finds comes from its own change.
TEST(Linter, TheLittleStoryIsClean) {
    StoryContent content;
    LittleStory(content);
    const auto found = LintOf(content);
    EXPECT_TRUE(found.empty()) << All(found);
}

// Cases are filled in by position, so the order of the fields matters. Those that change only
// tables still spell out ChatScript() to reach Where.
struct Case {
    const char* Name;
    // May be null, when the changed script alone makes the case.
    std::function<void(StoryContent&)> Break; // applied after the little story is filled in
    std::string Script = ChatScript();
    // The finding expected: its formatted line starts with this and contains Message.
    std::string Where;
    std::string Message;
    Diagnostic::Severity Level = Diagnostic::Severity::Error;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.Name;
}

class LinterFinds : public ::testing::TestWithParam<Case> {};

TEST_P(LinterFinds, TheFaultAtItsPlace) {
    const Case& c = GetParam();
    StoryContent content;
    LittleStory(content, c.Script);
    // Calling an empty std::function would throw, so cases without a change skip it.
    if (c.Break)
        c.Break(content);
    const auto found = LintOf(content);
    bool seen = false;
    for (const Diagnostic& d : found) {
        const std::string line = FormatDiagnostic(d);
        // Place, message and severity must all match in the same finding. Other findings are
        // allowed, since one change can upset several checks.
        seen |= line.starts_with(c.Where) && line.find(c.Message) != std::string::npos && d.Level == c.Level;
    }
    EXPECT_TRUE(seen) << "wanted " << c.Where << " ... " << c.Message << "\ngot:\n" << All(found);
}

// Trigger rows are numbered from line 2 in the order LittleStory adds them: 13 rows, so the
// first row a case adds is line 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinterFinds,
    ::testing::Values(
        Case{"EmptyLineAtTheEnd", [](StoryContent& c) { c.Row("Trigger", ""); }, ChatScript(),
             "CSV/Trigger.csv:15 error",
             "an empty line loads as a record with id 0: a trigger row that runs special event 0"},
        Case{"EmptyAchievementLine", [](StoryContent& c) { c.Row("Achievement", ""); }, ChatScript(),
             "CSV/Achievement.csv:4 error", "one more achievement"},
        Case{"RepeatedId", [](StoryContent& c) { c.Row("Account", "30001,100,101,Friend,,99"); },
             ChatScript(), "CSV/Account.csv:4 [Id] error", "already used on line 2"},
        Case{"MissingPostTarget", [](StoryContent& c) { c.Trigger("SPECIAL", 60001, "POST", 9999); },
             ChatScript(), "CSV/Trigger.csv:15 [TargetID] error", "post 9999 is not in the post table"},
        Case{"FlagReadNeverRaised", [](StoryContent& c) { c.Trigger("SPECIAL", 60001, "POST", 1001, 777); },
             ChatScript(), "CSV/Trigger.csv:15 [GameConditionID] error",
             "flag 777 is read but no row raises it"},
        Case{"MissingEnding", [](StoryContent& c) { c.Trigger("SPECIAL", 60002, "SPECIAL", 60107, 500); },
             ChatScript(), "CSV/Trigger.csv:15 [TargetID] error", "ending 7 has no row"},
        Case{"PastDayTwenty", [](StoryContent& c) { c.Trigger("SPECIAL", 60020, "SPECIAL", 60060); },
             ChatScript(), "CSV/Trigger.csv:15 [TargetID] warning", "would start with 60021",
             Diagnostic::Severity::Warning},
        Case{"DayTwentyEndsTheDay",
             [](StoryContent& c) {
                 c.Trigger("SPECIAL", 60020, "POST", 1001).Trigger("POST", 1001, "SPECIAL", 60043);
             },
             ChatScript(), "CSV/Trigger.csv:16 [TargetID] warning",
             "can run on day 20 and end the day (special 60043)", Diagnostic::Severity::Warning},
        Case{"DayTwentyWithoutAnEnding", [](StoryContent& c) { c.Trigger("SPECIAL", 60020, "POST", 1001); },
             ChatScript(), "CSV/Trigger.csv warning", "nothing that day 20 starts reaches an ending",
             Diagnostic::Severity::Warning},
        Case{"EventCycle",
             [](StoryContent& c) {
                 c.Trigger("FLAG", 700, "FLAG", 701)
                     .Trigger("FLAG", 701, "FLAG", 700)
                     .Trigger("SPECIAL", 60001, "FLAG", 700);
             },
             ChatScript(), "CSV/Trigger.csv:16 [TargetID] error",
             "event cycle: FLAG 700 -> FLAG 701 -> FLAG 700"},
        Case{"BrokenLink", nullptr, ChatScript("[9]"), "MessageJson/Chat1.json:5 [node 4 Links] error",
             "link to node 9"},
        Case{"WalkLoopsWithoutThePlayer", nullptr,
             ChatScript("[5]",
                        R"(, {"Account": 30001, "NodeID": 5, "TID": 7004, "Links": [4], "Frame": "Normal"})"),
             "MessageJson/Chat1.json:5 [node 4] error", "loops through this node without the player"},
        Case{
            "NoHead",
            [](StoryContent& c) {
                // The only node has no IsHead, and since no single node is to blame, the expected
                // place has no line number.
                c.Script(
                    "Chat1",
                    R"({"ID": 401, "Contents": [{"Account": 30001, "NodeID": 1, "TID": 7001, "Links": [], "Frame": "Normal"}]})");
            },
            ChatScript(), "MessageJson/Chat1.json [IsHead] error", "no head node"},
        Case{"BadFrame", nullptr,
             ChatScript("[]",
                        R"(, {"Account": 30001, "NodeID": 6, "TID": 7004, "Links": [], "Frame": "Sticker"})"),
             "MessageJson/Chat1.json:5 [node 6 Frame] error", "'Sticker' is not a frame kind"},
        Case{"ScriptIdDiffers",
             [](StoryContent& c) {
                 c.Conversation(402, 30001, "Chat2", ChatScript()).Trigger("SPECIAL", 60001, "MESSAGE", 402);
             },
             ChatScript(), "MessageJson/Chat2.json [ID] error",
             "conversation row (CSV/Message.csv:3) is 402"},
        Case{"TextWithoutEnglish",
             [](StoryContent& c) {
                 // The text row stops after the Chinese cell. The error is expected at the
                 // achievement that uses the text, not at the text's own row.
                 c.Row("LocalizationText", "7006,只有中文");
                 c.Row("Achievement", "3,,7006,101").Trigger("SPECIAL", 60001, "SPECIAL", 60081);
             },
             ChatScript(), "CSV/Achievement.csv:4 [Name] error", "text 7006 has no English text"},
        Case{"PlaceholdersAndTags",
             [](StoryContent& c) {
                 c.Row("LocalizationText", "7007,{0} 和 {1},{0} and {1}")
                     .Row("PostContext", "10,1001,3,30001,7007,30001,0,0");
             },
             ChatScript(), "CSV/PostContext.csv:5 [PostContentTID] error", "has 2 placeholders but 1 tag"},
        Case{
            "TagIsNoAccount",
            [](StoryContent& c) {
                // One placeholder and one tag agree in number here, which leaves the unknown
                // account 4242 as the error.
                c.Row("LocalizationText", "7008,{0},{0}").Row("PostContext", "10,1001,3,30001,7008,4242,0,0");
            },
            ChatScript(), "CSV/PostContext.csv:5 [TagName] error", "tag 4242 is not an account"},
        Case{
            "EmojiWithoutRow",
            [](StoryContent& c) {
                // The story's emoji table has a row for U+1F642 alone, so the cat has none.
                c.Row("LocalizationText", "7009,貓 🐱,Cat 🐱").Row("PostContext", "10,1001,3,30001,7009,0,0,0");
            },
            ChatScript(), "CSV/PostContext.csv:5 [PostContentTID] error", "uses the emoji U+1F431"},
        Case{"PostWithoutBody",
             [](StoryContent& c) {
                 // The post is added as a bare row because the Post helper also brings a body. The
                 // trigger row keeps it from being reported as a post that nothing inserts.
                 c.Row("Post", "1003,30001,2026/12/01 09:00,5,,").Trigger("SPECIAL", 60001, "POST", 1003);
             },
             ChatScript(), "CSV/Post.csv:4 [Id] error", "post 1003 has no body row"},
        Case{"NothingInsertsThePost", [](StoryContent& c) { c.Post(1004, 30001); }, ChatScript(),
             "CSV/Post.csv:4 [Id] warning", "no trigger row inserts post 1004",
             Diagnostic::Severity::Warning},
        Case{"MissingScriptFile",
             [](StoryContent& c) {
                 // Adding the row directly, without Conversation, leaves the script file
                 // unwritten.
                 c.Row("Message", "403,30001,Nowhere").Trigger("SPECIAL", 60001, "MESSAGE", 403);
             },
             ChatScript(), "CSV/Message.csv:3 [MessageFileName] error",
             "MessageJson/Nowhere.json does not exist"},
        Case{"OptionSaidBySomeoneElse", nullptr,
             R"({"ID": 401, "Contents": [
  {"Account": 30001, "NodeID": 1, "TID": 7001, "Links": [2, 3], "Frame": "Normal", "IsHead": true},
  {"Account": 20101, "NodeID": 2, "TID": 7002, "Links": [], "Frame": "Normal"},
  {"Account": 30001, "NodeID": 3, "TID": 7003, "Links": [], "Frame": "Normal"}]})",
             "MessageJson/Chat1.json:2 [node 1 Links] error", "option node 3 is not a player line"},
        // A picture the player sends after another speaker's line is offered as a one-button
        // answer, and the button shows the node's text.
        Case{"PictureAnswerWithoutText", nullptr, ChatScript("[5]", R"(,
  {"Account": 20101, "NodeID": 5, "TID": 0, "Links": [], "Frame": "Image", "ImageName": "Salt"})"),
             "MessageJson/Chat1.json:6 [node 5 TID] error",
             "offered as an answer after node 4 but has no text"},
        Case{"PictureAnswerWithAMissingText", nullptr, ChatScript("[5]", R"(,
  {"Account": 20101, "NodeID": 5, "TID": 7100, "Links": [], "Frame": "Image", "ImageName": "Salt"})"),
             "MessageJson/Chat1.json:6 [node 5 TID] error", "text 7100 is not in CSV/LocalizationText.csv"},
        Case{"TemplateLabelWithoutText",
             [](StoryContent& c) {
                 std::filesystem::create_directories(c.Root() / "UIComponent");
                 std::ofstream(c.Root() / "UIComponent" / "Setting.json")
                     << "{\n \"components\": [\n  {\"type\": \"TextAdjustment\", \"TextID\": 7001},\n"
                        "  {\"type\": \"TextAdjustment\", \"TextID\": 10101}\n ]\n}\n";
             },
             ChatScript(), "UIComponent/Setting.json:4 [TextID] error",
             "text 10101 is not in CSV/LocalizationText.csv"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

TEST(Linter, AMalformedTableStopsWhereTheGameWould) {
    StoryContent content;
    LittleStory(content);
    content.Row("Account", "30002,100,101,friend,,10"); // enumeration names are case sensitive
    const auto found = LintOf(content);
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(FormatDiagnostic(found.back()).starts_with("CSV/Account.csv:4 [column 4] error:"))
        << All(found);
}

// A table file of the wrong form is one finding at its line and column, not a flood of
// findings about rows that merged or split; a renamed header and a script with a byte order
// mark are findings too, though the game would start.
TEST(Linter, AFileOfTheWrongFormIsOneFindingAtItsPlace) {
    struct FileCase {
        const char* Name;
        std::string File; // under the content folder
        // Replaces the whole file, line ends included.
        std::string Text;
        std::string Where;
        std::string Message;
    };
    // Has no line end of its own, so each case decides how the header line is closed.
    const std::string header = "Id,AccountID,MessageFileName";
    const FileCase cases[] = {
        {"LineFeedsOnly", "CSV/Message.csv", header + "\n401,30001,Chat1\n",
         "CSV/Message.csv:1 [column 3] error", "a line feed without a carriage return"},
        {"MixedLineEnds", "CSV/Message.csv", header + "\r\n401,30001,Chat1\n",
         "CSV/Message.csv:2 [column 3] error", "a line feed without a carriage return"},
        {"UnterminatedQuote", "CSV/Message.csv", header + "\r\n401,30001,\"Chat1",
         "CSV/Message.csv:2 [column 3] error", "never closed"},
        {"ExtraColumn", "CSV/Message.csv", header + "\r\n401,30001,Chat1,",
         "CSV/Message.csv:2 [column 4] error", "one cell more"},
        {"InvalidUtf8", "CSV/Message.csv", header + "\r\n401,30001,Chat\xFF",
         "CSV/Message.csv:2 [column 3] error", "byte 0xFF is not UTF-8"},
        {"RenamedHeader", "CSV/Message.csv", "Id,Account,MessageFileName\r\n401,30001,Chat1",
         "CSV/Message.csv:1 [column 2] error", "the header is \"Id,Account,MessageFileName\""},
        {"ByteOrderMarkInAScript", "MessageJson/Chat1.json", "\xEF\xBB\xBF" + ChatScript(),
         "MessageJson/Chat1.json error", "line 1 column 1: the file starts with a byte order mark"},
        {"BrokenScript", "MessageJson/Chat1.json", "{\"ID\": 401,\n \"Contents\": [}",
         "MessageJson/Chat1.json error", "line 2 column 15: not valid JSON"},
    };
    for (const FileCase& c : cases) {
        StoryContent content;
        LittleStory(content);
        // The story has to be written first, because writing it later would replace the damaged
        // file.
        content.Write();
        // Binary mode keeps line feeds and carriage returns exactly as given on every platform;
        // text mode on Windows would turn a lone line feed into a pair and hide the first two
        // cases.
        std::ofstream(content.Root() / c.File, std::ios::binary | std::ios::trunc) << c.Text;
        std::vector<Diagnostic> found;
        const auto set = ContentSet::Load(content.Root(), found);
        const std::vector<Diagnostic> more = Lint(*set, LintOptions{.CheckPictures = false});
        found.insert(found.end(), more.begin(), more.end());
        int matching = 0;
        for (const Diagnostic& d : found)
            matching +=
                FormatDiagnostic(d).starts_with(c.Where) && d.Message.find(c.Message) != std::string::npos;
        // Exactly one match is wanted: none means the damage was missed, and more means it was
        // reported again for the same place.
        EXPECT_EQ(matching, 1) << c.Name << ":\n" << All(found);
        if (c.File.starts_with("CSV/")) { // a table that does not load stops the checks
            EXPECT_LE(found.size(), 2u)
                << c.Name << ": one fault, one finding (and a renamed header's load)\n"
                << All(found);
        }
    }
}

TEST(Linter, PicturesAreLookedUpInTheAssetFolders) {
    StoryContent content;
    LittleStory(content);
    // The post is complete, with a body and a trigger row, but its picture Sunrise is not put in
    // any folder.
    content.Row("Post", "1005,30001,2026/12/01 09:00,5,,Sunrise")
        .Row("PostContext", "1005,1005,1,30001,2001,0,0,0");
    content.Trigger("SPECIAL", 60001, "POST", 1005);
    content.Write();
    std::filesystem::create_directories(content.Root() / "Emoji");
    // The content is not a real image; for this check it is enough that the file exists.
    std::ofstream(content.Root() / "Emoji" / "emoji_u1f642.png") << "x";
    std::vector<Diagnostic> found;
    const auto set = ContentSet::Load(content.Root(), found);
    // Default options turn the picture check on. The assignment drops what loading reported, so
    // the searches below see Lint's findings alone.
    found = Lint(*set);
    std::string all = All(found);
    EXPECT_NE(all.find("CSV/Post.csv:4 [ImageName] error: Post/Sunrise is not in the asset folders"),
              std::string::npos)
        << all;
    // The emoji file created above must not be reported, which shows that the lookup really reads
    // the folder and does not report every picture.
    EXPECT_EQ(all.find("Emoji/emoji_u1f642 is not"), std::string::npos) << all;
    EXPECT_NE(all.find("AvatarIcon/Avatar30001 is missing"), std::string::npos) << all;
}

} // namespace
} // namespace game::authoring
