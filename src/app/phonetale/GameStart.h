// The seam between the executable and the game: StartGame builds the game's objects under the
// app's interface root (and fills the app's script hooks). The screens plug in here.
#pragma once

namespace engine {
class App;
}

namespace phonetale {

// False (after logging why) when the game cannot start.
bool StartGame(engine::App& app);

} // namespace phonetale
