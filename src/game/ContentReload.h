// Hot reload for authors (the game started with --watch): changed tables, scripts, templates and
// pictures are loaded into the running game. The new content is checked first; content that
// does not load leaves the old in place and shows the fault on screen (file, line, column) until
// a later change mends it. Loaded content takes the game state along the way a restart would: the
// state is saved and loaded again through the new tables (posts, conversations and flags keep
// their ids), and the screens are rebuilt from the new templates at home.
#pragma once

#include <string>
#include <vector>

namespace engine {
class EngineContext;
class Object;
} // namespace engine

namespace game {

// The fault that keeps the changed content out, or empty when it was loaded. The content is
// the context's store; its template cache is emptied once the new content is in.
std::string ReloadContent(engine::EngineContext& context, engine::Object& canvas,
                          const std::vector<std::string>& changed);

} // namespace game
