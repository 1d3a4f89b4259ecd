/*
 * Runs the static save, slot and download-flag calls against the preference store of a story
 * fixture. The calls are given no store; the fixture hands the story's store to an engine context,
 * and the tests look into that same store through Prefs() to check keys and raw texts. The current
 * save, the numbered slots and the highest slot number are separate entries there, so a test can
 * plant a damaged or outdated one and see how the calls cope.
 */
#include "game/core/SaveSystem.h"

#include "engine/context/EngineContext.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/StoryFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::Story;
using testing::StoryContent;

// Members are built in declaration order, so `content` has to stand before `story`, which is
// constructed from it.
class SaveSystemTest : public ::testing::Test {
protected:
    SaveSystemTest() : story(content) { context.UsePreferences(&story.Preferences); }
    engine::PreferenceStore& Prefs() { return story.Preferences; }
    engine::EngineContext context;
    StoryContent content;
    Story story;
};

TEST_F(SaveSystemTest, SavingStampsTheLiveStateAndLoadsBack) {
    story.Data().PlayerName = "Ann";
    // Taken ahead of the save, so a stamp made during the call cannot be earlier.
    const DateTime before = DateTime::Now();
    SaveSystem::SaveGame(story.Data());
    EXPECT_GE(story.Data().SaveTime, before);
    const std::optional<GameData> loaded = SaveSystem::LoadSave();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->PlayerName, std::optional<std::string>("Ann"));
    EXPECT_EQ(loaded->SaveTime, story.Data().SaveTime);
    EXPECT_TRUE(SaveSystem::IsRecord());
    SaveSystem::RemoveRecord();
    EXPECT_FALSE(SaveSystem::IsRecord());
    EXPECT_FALSE(SaveSystem::LoadSave());
}

TEST_F(SaveSystemTest, AnUndecodableSaveIsNoSaveAndStaysInTheStore) {
    for (const char* text : {"", "CgFBEAIYASoCCALgAwHoAwG4BAo", "GIE=", "Cg!BEAIY"}) {
        Prefs().SetString("Save", text);
        EXPECT_FALSE(SaveSystem::LoadSave()) << text;
        // A failed load must leave the stored text as it was, neither cleared nor replaced.
        EXPECT_EQ(Prefs().GetString("Save"), text);
    }
    EXPECT_FALSE(SaveSystem::DeserializeSaveData("Cg!BEAIY"));
    // The second text of the loop with its closing "=" restored: that one missing character is
    // enough for a refusal.
    EXPECT_TRUE(SaveSystem::DeserializeSaveData("CgFBEAIYASoCCALgAwHoAwG4BAo="));
}

TEST_F(SaveSystemTest, AnotherRecordIsSavedAsItIsWhileTheLiveStateIsStamped) {
    GameData slot(10);
    slot.SaveTime = DateTime::FromCivil(2025, 5, 5, 5, 5);
    SaveSystem::SaveGame(slot);
    // The slot keeps its own time; only the live state, which was not the one passed in, gets the
    // new stamp.
    EXPECT_EQ(SaveSystem::LoadSave()->SaveTime, slot.SaveTime);
    EXPECT_NE(story.Data().SaveTime, DateTime::Min());
}

TEST_F(SaveSystemTest, SlotsCountUpAndAreNeverReused) {
    story.Data().PlayerName = "One";
    story.Data().SaveTime = DateTime::FromCivil(2026, 1, 1);
    EXPECT_EQ(SaveSlots::Add(story.Data()), 1);
    story.Data().PlayerName = "Two";
    story.Data().StroyDay = 3;
    EXPECT_EQ(SaveSlots::Add(story.Data()), 2);
    SaveSlots::Remove(1);
    // Removing slot 1 leaves the highest number at 2, which is why the next add gives 3 and not 1.
    EXPECT_EQ(Prefs().GetInt("RecordMax"), 2);
    EXPECT_FALSE(Prefs().HasKey("Record001"));
    EXPECT_TRUE(Prefs().HasKey("Record002"));
    EXPECT_EQ(SaveSlots::Add(story.Data()), 3);

    // Slot 1 is now present but undecodable, and slot 0 lies below the first number Add gives out.
    // The list skips the former, keeps the latter and runs from the highest number down: 3, 2, 0.
    Prefs().SetString("Record001", "not base64!");
    Prefs().SetString("Record000", SaveSystem::SerializeSaveData(GameData(10)));
    const auto slots = SaveSlots::List();
    std::vector<int> numbers;
    for (const auto& slot : slots)
        numbers.push_back(slot.Number);
    EXPECT_EQ(numbers, (std::vector<int>{3, 2, 0}));
    EXPECT_EQ(slots[1].PlayerName, std::optional<std::string>("Two"));
    EXPECT_EQ(slots[1].StroyDay, 3);
    EXPECT_EQ(slots[1].SaveTime, DateTime::FromCivil(2026, 1, 1)) << "added without a new stamp";

    // Slot 1 does not decode and slot 9 does not exist; neither attempt may create a current save.
    EXPECT_FALSE(SaveSlots::Restore(1));
    EXPECT_FALSE(SaveSlots::Restore(9));
    EXPECT_FALSE(Prefs().HasKey("Save"));
    EXPECT_TRUE(SaveSlots::Restore(2));
    EXPECT_EQ(SaveSystem::LoadSave()->PlayerName, std::optional<std::string>("Two"));
}

TEST_F(SaveSystemTest, AnAddNeverWritesOverASlotThatIsAlreadyThere) {
    // A store whose highest number fell behind its slots (written by another copy of the game).
    Prefs().SetInt("RecordMax", 1);
    const std::string kept = SaveSystem::SerializeSaveData(GameData(41));
    Prefs().SetString("Record002", kept);
    Prefs().SetString("Record003", "undecodable, but someone's");
    // The stored maximum of 1 suggests 2, but 2 and 3 are taken, the undecodable one included, so
    // the add lands on 4 and the maximum follows.
    EXPECT_EQ(SaveSlots::Add(story.Data()), 4);
    EXPECT_EQ(Prefs().GetInt("RecordMax"), 4);
    EXPECT_EQ(Prefs().GetString("Record002"), kept);
    EXPECT_EQ(Prefs().GetString("Record003"), "undecodable, but someone's");
}

TEST_F(SaveSystemTest, TheDownloadFlagReadsTrueInAnyLetterCase) {
    EXPECT_FALSE(SaveSystem::GetDownloadState());
    SaveSystem::SetDowloadState(true);
    EXPECT_EQ(Prefs().GetString("DownloadAsset"), "True");
    EXPECT_TRUE(SaveSystem::GetDownloadState());
    Prefs().SetString("DownloadAsset", "tRUE");
    EXPECT_TRUE(SaveSystem::GetDownloadState());
    SaveSystem::SetDowloadState(false);
    EXPECT_FALSE(SaveSystem::GetDownloadState());
}

} // namespace
} // namespace game
