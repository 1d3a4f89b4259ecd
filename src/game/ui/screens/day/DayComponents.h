// The day and ending screens as template components, the story engine's ending seam connected
// to the ending transition, and the driver commands that reach these screens without playing a
// whole day.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterDayComponents(engine::ComponentRegistry& registry);
// Plays endings on the ending transition; the story engine lives for the whole run, so once
// is enough.
void ConnectEndingTransition();
// "special ID" runs a special event of the story; "show TAG" shows a screen by its tag (the
// text popup with a test question); "ending ID" shows an ending. False for other commands.
bool RunDayFlowCommand(const std::vector<std::string>& words, std::ostream& out);

} // namespace game
