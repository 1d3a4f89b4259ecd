/*
 * Registers the two popup classes under the names given here, together with the methods that can
 * be reached by name as handlers.
 */
#include "game/ui/screens/popup/PopupComponents.h"

#include "engine/context/EngineContext.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/ui/screens/popup/UIImagePopup.h"
#include "game/ui/screens/popup/UITextPopUp.h"

namespace game {

void RegisterPopupComponents(engine::ComponentRegistry& registry) {
    // Each string is a lookup key separate from the C++ name, so renaming a method leaves its key
    // unchanged.
    registry.Register<UITextPopUp>("UITextPopUp")
        .Handler("YesActionFunc", &UITextPopUp::YesActionFunc)
        .Handler("NoActionFunc", &UITextPopUp::NoActionFunc)
        .Handler("OnClickBackground", &UITextPopUp::OnClickBackground)
        .Handler("Close", &UITextPopUp::Close);
    registry.Register<UIImagePopup>("UIImagePopup").Handler("Close", &UIImagePopup::Close);
}

} // namespace game
