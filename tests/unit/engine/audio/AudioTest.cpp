/*
 * Exercises audio loading and playback on SDL's dummy driver, so no sound hardware is needed. The
 * fixture mounts the test content into its own engine context and opens the device, and clips are
 * then looked up by name and played through sources placed in a scene. Decoded clips play on
 * channels that sources can reuse, while streamed clips share one music stream, so much of the
 * checking concerns which source owns the playback.
 */
#include "engine/audio/Audio.h"

#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver must be chosen before the device opens. The last argument overwrites an
        // existing value, which matters because the fallback test leaves an unusable driver name
        // in the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(context.Resources().Mount(std::string(PHONETALE_FIXTURES) + "/engine"));
        Audio::Open();
    }
    // Runs before the fixture's members are destroyed, so the device closes while the context
    // still exists.
    void TearDown() override { Audio::Close(); }
    EngineContext context;
    LogCapture quiet;
};

TEST_F(AudioTest, SourcesPlayStopPauseAndClampTheirVolume) {
    EXPECT_FALSE(Audio::IsSilent());
    EXPECT_EQ(Audio::DriverName(), "dummy");
    AudioClip clip = Audio::Load("Beep");
    ASSERT_TRUE(clip.IsValid());
    EXPECT_NEAR(clip.Length(), 0.5f, 0.01f);
    EXPECT_EQ(Audio::Load("Beep"), clip) << "clips are cached";
    EXPECT_FALSE(Audio::Load("Nothing").IsValid());

    Scene scene;
    auto& source = scene.Root().AddChild("S").AddComponent<AudioSource>();
    source.Clip = clip;
    source.SetVolume(1.7f);
    EXPECT_EQ(source.Volume(), 1.f);
    source.SetVolume(-2);
    EXPECT_EQ(source.Volume(), 0.f);
    source.SetVolume(0.25f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, TheDeviceCacheKeepsTheClipsOfEachContextApart) {
    ASSERT_TRUE(Audio::Load("Beep").IsValid());
    // The device stays open, but a context without that content does not get the cached clip.
    EngineContext other;
    EXPECT_FALSE(Audio::Load("Beep").IsValid());
}

TEST_F(AudioTest, ASourceNeverStopsAChannelAnotherSourceTook) {
    Scene scene;
    AudioClip clip = Audio::Load("Beep");
    auto& first = scene.Root().AddChild("A").AddComponent<AudioSource>();
    auto& second = scene.Root().AddChild("B").AddComponent<AudioSource>();
    first.Clip = second.Clip = clip;
    first.Play();
    first.Stop();
    second.Play(); // likely reuses the freed channel
    // The first source may still remember the channel that the second one now uses. Stopping it
    // again must leave that playback alone.
    first.Stop();
    EXPECT_TRUE(second.IsPlaying());
    scene.Root().Find("B")->Destroy();
    scene.Frame(1 / 60.f);
    EXPECT_FALSE(first.IsPlaying());
}

TEST_F(AudioTest, AStreamedClipPlaysAsTheOneMusicStreamOwnedByItsLastStarter) {
    AudioClip stream = Audio::LoadStream("Beep");
    ASSERT_TRUE(stream.IsValid());
    EXPECT_TRUE(stream.IsStream());
    EXPECT_FALSE(Audio::Load("Beep").IsStream()) << "the decoded clip is cached apart";
    EXPECT_NEAR(stream.Length(), 0.5f, 0.01f);

    Scene scene;
    auto& first = scene.Root().AddChild("A").AddComponent<AudioSource>();
    auto& second = scene.Root().AddChild("B").AddComponent<AudioSource>();
    first.Clip = second.Clip = stream;
    // The clip lasts about half a second; looping keeps it from ending by itself, so a change in
    // IsPlaying comes from the calls below.
    first.Loop = second.Loop = true;
    first.Play();
    EXPECT_TRUE(first.IsPlaying());
    first.Pause();
    EXPECT_FALSE(first.IsPlaying());
    first.UnPause();
    EXPECT_TRUE(first.IsPlaying());
    second.Play();
    EXPECT_FALSE(first.IsPlaying()) << "the stream went to the second source";
    first.Stop();
    EXPECT_TRUE(second.IsPlaying()) << "a source never halts a stream it lost";
    second.Stop();
    EXPECT_FALSE(second.IsPlaying());
}

TEST_F(AudioTest, PlayOnAwakeWaitsForTheClipSetAfterTheSourceIsAdded) {
    Scene scene;
    for (AudioClip clip : {Audio::Load("Beep"), Audio::LoadStream("Beep")}) {
        auto& source = scene.Root().AddChild("S").AddComponent<AudioSource>();
        source.PlayOnAwake = true;
        source.Loop = true;
        source.Clip = clip;
        // AddComponent returns before the flag and clip are set, so playback cannot begin there.
        // It starts in the first frame, when both are known.
        EXPECT_FALSE(source.IsPlaying());
        scene.Frame(1 / 60.f);
        EXPECT_TRUE(source.IsPlaying()) << (clip.IsStream() ? "stream" : "decoded");
        source.Stop();
    }
}

TEST(AudioFallback, AMissingDriverFallsBackToTheDummyOne) {
    LogCapture quiet;
    // Closes a device that may still be open, so that Open has to try the driver named below.
    Audio::Close();
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio::Open();
    EXPECT_FALSE(Audio::IsSilent());
    EXPECT_EQ(Audio::DriverName(), "dummy");
    Audio::Close();
}
