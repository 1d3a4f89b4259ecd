// Registration of the text, layout, scroll and animation widgets under the names templates
// use (called from the engine's own registration).
#pragma once

namespace engine {
class ComponentRegistry;
void RegisterToolkitComponents(ComponentRegistry& registry);
} // namespace engine
