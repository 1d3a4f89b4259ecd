// The newsfeed family's components in the template registry: the newsfeed, the post card and
// its comment line, the single post view, the profile, the composer and the post popup.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterNewsfeedScreens(engine::ComponentRegistry& registry);

} // namespace game
