/*
 * Checks how Singleton finds, creates and refuses instances, mostly through the exact log text.
 * Instance() hands back an object that already exists, or creates one if there is none; after an
 * object has been destroyed it returns null until ResetStatus() is called.
 */
#include "game/base/Singleton.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The status is kept per type and outlasts a test, so each test uses a class of its own and cannot
// see what another one left behind.
class LonelyController : public Singleton<LonelyController> {};
class SharedController : public Singleton<SharedController> {
public:
    // The overridden name is what the log line shows for an object found in the scene.
    std::string SingletonObjectName() const override { return "Scene Shared"; }
};
class DoubledController : public Singleton<DoubledController> {};
class DestroyedController : public Singleton<DestroyedController> {};

TEST(SingletonTest, CreatesOneNamedInstanceAndLogsOnlyTheFirstTime) {
    engine::LogCapture capture;
    LonelyController* first = LonelyController::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(
        capture.Texts(engine::LogLevel::Info),
        std::vector<std::string>{"[Singleton] An instance of LonelyController is needed in the scene, so "
                                 "'(singleton) LonelyController (LonelyController)' was created to persist "
                                 "across scene changes."});
    capture.Clear();
    EXPECT_EQ(LonelyController::Instance(), first);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(SingletonTest, UsesTheObjectAlreadyInTheScene) {
    engine::LogCapture capture;
    SharedController inScene;
    EXPECT_EQ(SharedController::Instance(), &inScene);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Info, "[Singleton] Using instance already created: Scene Shared"));
}

TEST(SingletonTest, TwoObjectsInTheSceneLogOnceAndTheFirstStays) {
    engine::LogCapture capture;
    DoubledController first;
    DoubledController second;
    // Asking twice shows that the duplicate is reported once, not on each call, and that the
    // answer stays the same.
    EXPECT_EQ(DoubledController::Instance(), &first);
    EXPECT_EQ(DoubledController::Instance(), &first);
    EXPECT_EQ(
        capture.Texts(engine::LogLevel::Error),
        std::vector<std::string>{"[Singleton] Something went really wrong  - there should never be more than "
                                 "1 singleton! Reopening the scene might fix it."});
}

TEST(SingletonTest, ADestroyedInstanceIsNotCreatedAgainUntilReset) {
    engine::LogCapture capture;
    {
        DestroyedController once;
        EXPECT_EQ(DestroyedController::Instance(), &once);
    }
    // The inner block has destroyed the object, and that alone must block a new one.
    EXPECT_EQ(DestroyedController::Instance(), nullptr);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning,
                         "[Singleton] Instance 'DestroyedController' already destroyed on application quit. "
                         "Won't create again - returning null."));
    DestroyedController::ResetStatus();
    EXPECT_NE(DestroyedController::Instance(), nullptr);
}

} // namespace
} // namespace game
