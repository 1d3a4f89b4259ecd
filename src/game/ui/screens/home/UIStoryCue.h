// UIStoryCue: says where the story stands, on whatever screen carries it. A day over (the
// next-day pop-up waits behind the newsfeed) or a finished story shows its cue, a node the
// component toggles on every frame; the home dock's cues and the chat's hint use the same rules.
// Reads the story engine's state and the screen stack.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Object;
}

namespace game {

class PlayerController;
class UIController;

enum class StoryCueKind { DayEnd, StoryEnd };

class UIStoryCue : public engine::Component {
public:
    StoryCueKind Kind = StoryCueKind::DayEnd;
    engine::Handle<engine::Object> Cue;

    // Whether a cue of this kind shows now: the day is over and the story goes on, or the
    // story has ended; neither while the screens it leads to (the next-day pop-up and the desk,
    // the ending, the credits and their question) are open.
    static bool Shows(StoryCueKind kind, const PlayerController* story, const UIController& screens);

    // "Kind": "DayEnd" | "StoryEnd"; "Cue": the node shown and hidden.
    void Configure(engine::TemplateProperties& properties) override;

protected:
    void Update() override;
};

} // namespace game
