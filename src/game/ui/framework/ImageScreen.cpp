/*
 * Asks the screen controller for the pop-up, which is created if needed, and reaches its
 * ImageScreen side by a dynamic cast; without a controller or a screen, nothing opens.
 */
#include "game/ui/framework/ImageScreen.h"

#include "engine/core/Log.h"
#include "game/ui/framework/UIController.h"

#include <string>

namespace game {

void OpenImagePopup(engine::Image& picture, const char* opener) {
    UIController* controller = UIController::Instance();
    UIControllerBasic* screen = controller ? controller->GetController(UITAG::ImagePopup) : nullptr;
    if (!screen)
        return;
    if (auto* popup = dynamic_cast<ImageScreen*>(screen))
        popup->Show(picture);
    else
        engine::LogError(std::string(opener) + ": the ImagePopup screen does not open on a picture");
}

} // namespace game
