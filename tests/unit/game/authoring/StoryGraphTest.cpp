/*
 * Writes a small story to disk, loads it through ContentSet and checks the graph text that
 * StoryGraphDot draws from the result. The assertions look for separate fragments, so they pin
 * nodes, edges and day clusters without fixing the order of the whole output.
 */
#include "game/authoring/StoryGraph.h"

#include "AuthoringFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace game::authoring {
namespace {

TEST(StoryGraph, DrawsTheRowsDayByDayWithTheirConditions) {
    game::testing::StoryContent content;
    game::testing::LittleStory(content);
    content.Write();
    // Only flag 500 gets a row here, so its label below carries ChoseA on a second line.
    std::ofstream(content.Root() / "STORY.md")
        << "| id | name |\n|---|---|\n| 500 | ChoseA | the first answer |\n";
    std::vector<Diagnostic> problems;
    const auto set = ContentSet::Load(content.Root(), problems);
    const std::string dot = StoryGraphDot(*set);
    EXPECT_TRUE(dot.starts_with("digraph story {"));
    EXPECT_NE(dot.find("subgraph cluster_day1 {"), std::string::npos) << dot;
    EXPECT_NE(dot.find("subgraph cluster_day2 {"), std::string::npos) << dot;
    EXPECT_NE(dot.find("\"special60001\" -> \"post1001\";"), std::string::npos) << dot;
    EXPECT_NE(dot.find("\"special60002\" -> \"special60101\" [label=\"if 500\", style=dashed];"),
              std::string::npos)
        << dot;
    EXPECT_NE(dot.find("label=\"ENDING 2\""), std::string::npos) << dot;
    EXPECT_NE(dot.find("\"chat401\" -> \"flag500\";"), std::string::npos) << dot;
    EXPECT_NE(dot.find("label=\"flag 500\\nChoseA\""), std::string::npos) << dot;
    EXPECT_NE(dot.find("label=\"flag 501\""), std::string::npos) << dot;

    // With script nodes on, the edge into flag 500 is expected from node n2, and limiting the
    // graph to day 1 must drop the second cluster.
    const std::string nodes = StoryGraphDot(*set, GraphOptions{.ScriptNodes = true, .OnlyDay = 1});
    EXPECT_NE(nodes.find("\"n1\" -> \"n2\" [color=gray];"), std::string::npos) << nodes;
    EXPECT_NE(nodes.find("\"n2\" -> \"flag500\";"), std::string::npos) << nodes;
    EXPECT_EQ(nodes.find("cluster_day2"), std::string::npos) << nodes;
}

} // namespace
} // namespace game::authoring
