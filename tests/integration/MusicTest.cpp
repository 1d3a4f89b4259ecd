// What the player hears, recorded: the real game runs with SDL's disk audio driver, which writes
// the final mix to a file in real time, and the test measures the loudness of the last stretch
// while the game sits still (no taps, so no clicks). The main theme sounds from a fresh start,
// stays silent once the music is switched off (in the session and at the next start), and
// comes back when it is switched on again.
#include "integration/GameDriver.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace phonetale_test {
namespace {

// The mixer opens 16-bit stereo at 44.1 kHz; the disk driver records that as it is.
constexpr int kRate = 44100;
constexpr int kChannels = 2;

// Root mean square of the recording's last `seconds`, leaving out its final 0.1 s (the device
// closing), as a fraction of full scale. Negative when the recording is shorter than that.
double TailLoudness(const std::filesystem::path& file, double seconds) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t frames = bytes.size() / (2 * kChannels);
    const size_t skip = size_t(0.1 * kRate), take = size_t(seconds * kRate);
    if (frames < skip + take)
        return -1;
    const auto* samples = reinterpret_cast<const int16_t*>(bytes.data());
    double sum = 0;
    const size_t first = (frames - skip - take) * kChannels, last = (frames - skip) * kChannels;
    for (size_t i = first; i < last; ++i)
        sum += double(samples[i]) * double(samples[i]);
    return std::sqrt(sum / double(last - first)) / 32768.0;
}

class MusicTest : public ::testing::Test {
protected:
    // One session recorded to its own file; returns the loudness of its last half second.
    double Record(const std::string& script, const std::string& name) {
        const std::filesystem::path file = driver.DataDir() / (name + ".raw");
        const DriverRun run =
            driver.Run(script + "frames 5\nwait 0.8\n", "",
                       "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + file.string() + " LANG=en_US.UTF-8");
        EXPECT_EQ(run.ExitCode, 0) << run.Log;
        EXPECT_NE(run.Log.find("audio disk"), std::string::npos) << run.Log;
        return TailLoudness(file, 0.5);
    }
    GameDriver driver;
};

// Well under the theme's level (about 0.17 of full scale) and well over a silent mix's zero.
constexpr double kAudible = 0.01;
constexpr double kSilent = 0.001;

TEST_F(MusicTest, TheThemeSoundsFromAFreshStartAndFollowsTheMusicSwitch) {
    EXPECT_GT(Record("frames 2\n", "fresh"), kAudible) << "the theme plays from a fresh start";

    const double off = Record(kNewPlayerOnHome + "tap Main.SettingButton\n"
                                                 "frames 3\n"
                                                 "tap Setting.Sound\n"
                                                 "tap Setting.Music\n"
                                                 "seconds 1.2\n",
                              "switched-off");
    EXPECT_GE(off, 0);
    EXPECT_LT(off, kSilent) << "music and clicks switched off";

    const double stillOff = Record("frames 2\n", "next-start-off");
    EXPECT_GE(stillOff, 0);
    EXPECT_LT(stillOff, kSilent) << "a start with the music off stays silent";

    EXPECT_GT(Record("frames 2\n"
                     "tap Main.SettingButton\n"
                     "frames 3\n"
                     "tap Setting.Music\n",
                     "switched-on"),
              kAudible)
        << "switching the music on again brings the theme back";
}

} // namespace
} // namespace phonetale_test
