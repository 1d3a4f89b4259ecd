#include "app/phonetale/GameStart.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"

namespace phonetale {

bool StartGame(engine::App&) {
    // The screens are not wired in yet; --gallery shows the engine's widgets meanwhile.
    engine::LogError("The game's screens are not part of this build yet; try --gallery Gallery/Button");
    return false;
}

} // namespace phonetale
