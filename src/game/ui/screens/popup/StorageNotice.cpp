/*
 * Polls the preference store for a write problem, holds it in m_Waiting and hands it to the shared
 * text popup once that can be reached.
 */
#include "game/ui/screens/popup/StorageNotice.h"

#include "engine/context/EngineContext.h"
#include "game/core/PlayerController.h"
#include "game/tables/TableController.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/popup/UITextPopUp.h"

namespace game {

int32_t StorageNotice::TextFor(engine::PreferenceStore::ProblemKind kind) {
    using Kind = engine::PreferenceStore::ProblemKind;
    return kind == Kind::NoSpace || kind == Kind::IoError ? kNoSpaceTID : kCannotSaveTID;
}

void StorageNotice::Update() {
    // No new problem is taken while one is waiting, so the held one is not overwritten.
    if (!m_Waiting)
        m_Waiting = engine::EngineContext::Current().Preferences().TakeNewProblem();
    if (!m_Waiting)
        return;
    // The pop-up needs the screen stack and the texts; until then the notice waits.
    UIController* controller = UIController::Instance();
    const PlayerController* story = PlayerController::Active();
    if (!controller || !story)
        return;
    UITextPopUp* popup = controller->GetController<UITextPopUp>(UITAG::TextPopup);
    if (!popup)
        return;
    popup->Show(story->Tables().GetLocaliztionText(TextFor(m_Waiting->Kind)), nullptr, nullptr, true, true,
                true);
    // Cleared only after Show; the early returns above keep the problem for another try on the
    // next frame.
    m_Waiting.reset();
}

} // namespace game
