// The messaging screens' component types (the conversation list and its entries, the chat
// screen and its bubbles) with the tap handlers their templates name.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers them with the engine's component registry; idempotent.
void RegisterMessagingScreens(engine::ComponentRegistry& registry);

} // namespace game
