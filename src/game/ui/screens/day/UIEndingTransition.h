// UIEndingTransition: an ending played as up to six illustrated scenes (calendar, door, room,
// lobby, gate, train, always in that order). The ending's row chooses the scenes, the figures
// and props and the texts; the player taps through them, drags a ticket card onto the gate's
// reader, and the credits follow in restart mode. Depends on the ending table, the text table,
// the story flags, the engine's touches and animators, and the screen stack.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "game/tables/EndingTableData.h"
#include "game/ui/framework/UIControllerBasic.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Animator;
class Object;
class Text;
} // namespace engine

namespace game {

enum class EndingState : int { Calender = 0, Door = 1, Room = 2, Lobby = 3, Gate = 4, Train = 5 };

// The figures and props (by template name) an ending row and the flags show or hide.
std::vector<std::pair<std::string, bool>> EndingElementRules(const EndingTableData& row,
                                                             const std::function<bool(int)>& flag);

class UIEndingTransition : public UIControllerBasic {
public:
    static constexpr float kTextDelay = 2.0f;
    static constexpr float kCalenderDelay = 2.0f;
    static constexpr float kDoorDelay = 3.0f;
    static constexpr int kTextUpSteps = 30;
    // Room around each text, and between the band and the props above it (reference units).
    static constexpr float kTextGap = 36.0f;
    static constexpr float kBandPadding = 24.0f;
    // Where the card rests at the gate, and the reader it is dragged onto, in the gate scene's
    // coordinates (origin at the scene's centre, reference units).
    static constexpr float kCardRestX = -122.17f;
    static constexpr float kCardRestY = -713.8f;
    static constexpr float kReaderX = -200.0f;
    static constexpr float kReaderY = 300.0f;
    static constexpr float kReaderRadius = 100.0f;
    static const std::vector<std::string>& ElementNames();
    static const char* SceneName(EndingState state);

    engine::Handle<engine::Object> CalenderScene;
    engine::Handle<engine::Object> DoorScene;
    engine::Handle<engine::Object> RoomScene;
    engine::Handle<engine::Object> LobbyScene;
    engine::Handle<engine::Object> GateScene;
    engine::Handle<engine::Object> TrainScene;
    // The labels of the scene texts: the children, in order, of the template's text group.
    engine::Handle<engine::Object> TextGroup;
    std::vector<engine::Text*> Texts;
    engine::Handle<engine::Object> NextLabel;
    engine::Handle<engine::Object> TextArrow;
    // The band behind the texts, up only in a scene that has texts (the gate keeps its view clear).
    engine::Handle<engine::Object> TextShade;
    engine::Handle<engine::Animator> NextLabelAnimator;
    engine::Handle<engine::Animator> CalenderAnimator;
    engine::Handle<engine::Animator> DoorAnimator;
    std::map<std::string, engine::Handle<engine::Object>> Elements;
    engine::Handle<engine::Object> Card;
    engine::Handle<engine::Object> Card_Hand;
    engine::Handle<engine::Object> arrow_hint;

    std::vector<EndingState> EndingStates;
    EndingTableData CacheData;
    EndingState CurrentState = EndingState::Calender;
    float WaitingTime = 0;
    std::int32_t textIndex = 0;
    std::vector<std::int32_t> Strings;
    bool IsNextDay = false;
    bool IsOpenDoor = false;

    using UIControllerBasic::Show;
    void Show(int id);
    // Shows the screen and plays the ending of this row (Show(id) once the row is found).
    void Play(const EndingTableData& row);
    void OnClick();
    // The back key does not leave an ending half played: the sequence runs to the credits.
    void OnPressBackButton() override {}
    void CleanText();
    void PushText();

    void Configure(engine::TemplateProperties& properties) override;
    void Awake() override;

protected:
    void OnUpdate(float deltaTime) override;

private:
    void NextState();
    engine::Task TextUp(engine::Text* text);
    engine::Object* Scene(EndingState state) const;
    void PlayTrigger(const engine::Handle<engine::Animator>& animator);
    // The gate's frame work: the card follows the first touch or rests.
    void UpdateGate();
    // The band behind the texts (and the mask they rise in) as tall as the texts shown, never
    // reaching up to the props of the scene; older texts rise out of it.
    void FitTextBand();
};

} // namespace game
