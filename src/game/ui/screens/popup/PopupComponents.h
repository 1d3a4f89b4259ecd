// The text and image popups as template components.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterPopupComponents(engine::ComponentRegistry& registry);

} // namespace game
