// The game executable's command line: what to run (window or headless script), where the data
// folder and the assets are, the seed, and the simulated display. Parsing never exits; the
// caller prints help, version or the error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    bool Help = false;
    bool Version = false;
    bool Headless = false;
    bool Fullscreen = false;
    bool Vsync = true;
    // "-" reads the script from standard input.
    std::string Script;
    std::string DataDir;
    std::string AssetsDir;
    std::optional<uint32_t> Seed;
    int Width = 450;
    int Height = 800;
    // --size was given: the window opens at exactly that many pixels, unscaled.
    bool SizeGiven = false;
    // Simulated unsafe margins at the top and bottom (pixels).
    float SafeTop = 0;
    float SafeBottom = 0;
    // Instantiate this template under the interface root instead of starting the game.
    std::string Gallery;
    // A window quits after this many frames (0: runs until closed); start-up measurements use 1.
    int QuitAfterFrames = 0;
    // A window sleeps out the rest of a 60 Hz frame that did not wait for the display; frame
    // measurements turn it off.
    bool PaceFrames = true;
    // Watch the content folder and hand its changes to the game (hot reload for authors).
    bool Watch = false;
};

struct CommandLineResult {
    AppOptions Options;
    std::string Error;
    bool Ok() const { return Error.empty(); }
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineHelp();

} // namespace engine
