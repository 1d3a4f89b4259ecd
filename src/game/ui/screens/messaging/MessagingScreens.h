// The messaging screens' component types (the conversation list and its entries, the chat
// screen and its bubbles) with the tap handlers their templates name.
#pragma once

namespace game {

// Registers them with the engine's component registry; idempotent.
void RegisterMessagingScreens();

} // namespace game
