// The start-up services of the real game: the tables, the story engine and the save system
// for the first two states, the screen stack and the audio manager for the screens and volumes.
#include "game/audio/AudioManager.h"
#include "game/core/GameController.h"
#include "game/ui/framework/UIController.h"

namespace game {

GameController::Services GameController::GameServices() {
    Services services;
    services.ShowScreen = [](int tag) {
        if (UIController* controller = UIController::Instance())
            if (UIControllerBasic* screen = controller->CreateUIController(static_cast<UITAG>(tag)))
                screen->Show();
    };
    services.SetVolumes = [](float music, float effect) {
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->UpdateBGMVolume(music);
            audio->UpdateEffectVolume(effect);
        }
    };
    return services;
}

} // namespace game
