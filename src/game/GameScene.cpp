/*
 * Assembles the running game under one canvas and answers the driver's text commands.
 * BuildGameScene registers the component types, puts the preference store in use, then adds
 * analytics, audio, the screen stack and the game controller, and starts the game last because the
 * start sequence relies on the others being in place. The preference store and sound channels live
 * in a static SceneState, since the objects that use them hold plain pointers. RunGameCommand
 * reaches the game afterwards through the controllers' static accessors.
 */
#include "game/GameScene.h"

#include "engine/audio/Audio.h"
#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/input/KeyboardFocus.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/text/Text.h"
#include "engine/widgets/Image.h"
#include "game/GameServices.h"
#include "game/audio/AudioController.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioSourceChannel.h"
#include "game/audio/UIButtonSound.h"
#include "game/base/Analytics.h"
#include "game/base/AnalyticsInit.h"
#include "game/core/GameController.h"
#include "game/core/GameDataJson.h"
#include "game/core/PlayerController.h"
#include "game/core/SaveSystem.h"
#include "game/settings/StoryTextSize.h"
#include "game/text/EmojiConverter.h"
#include "game/text/TextAdjustment.h"
#include "game/ui/framework/ClickEvent.h"
#include "game/ui/framework/DragFallbackReciever.h"
#include "game/ui/framework/NotchAdjustment.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/framework/UIPageView.h"
#include "game/ui/screens/day/DayComponents.h"
#include "game/ui/screens/home/UILoading.h"
#include "game/ui/screens/home/UIMain.h"
#include "game/ui/screens/home/UIStoryCue.h"
#include "game/ui/screens/messaging/MessagingScreens.h"
#include "game/ui/screens/newsfeed/NewsfeedScreens.h"
#include "game/ui/screens/notifications/NotificationScreens.h"
#include "game/ui/screens/popup/PopupComponents.h"
#include "game/ui/screens/popup/StorageNotice.h"
#include "game/ui/screens/settings/SettingsScreens.h"
#include "game/ui/screens/voice/SelfVoicing.h"

#include <memory>
#include <ostream>

namespace game {
namespace {

// What the scene keeps for the whole run besides its objects.
struct SceneState {
    // Owned here because the engine context is given only a raw pointer to it.
    std::unique_ptr<engine::PreferenceStore> Preferences;
    // Each channel is a separate allocation, so the pointers handed out by Channel stay valid when
    // the vector grows.
    std::vector<std::unique_ptr<SoundChannel>> Channels;
};

// Created on the first call and kept until the program exits.
SceneState& State() {
    static SceneState state;
    return state;
}

engine::Object& StretchedChild(engine::Object& parent, const std::string& name) {
    engine::Object& child = parent.AddChild(name);
    child.Transform().SetStretch();
    return child;
}

enum class Streamed { No, Yes };

// Sets up a source on the object, which may carry several: the music and the click share one. The
// clip is opened as a stream when asked for, and loaded through Audio::Load otherwise.
engine::AudioSource& AddSource(engine::Object& object, const std::string& clip, bool loop, bool playOnAwake,
                               Streamed streamed = Streamed::No) {
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    source.Clip = streamed == Streamed::Yes ? engine::Audio::LoadStream(clip) : engine::Audio::Load(clip);
    source.Loop = loop;
    source.PlayOnAwake = playOnAwake;
    return source;
}

// Wraps a source for the game's audio code. The caller gets a borrowed pointer and must not delete
// it.
SoundChannel* Channel(engine::AudioSource& source) {
    State().Channels.push_back(std::make_unique<AudioSourceChannel>(source));
    return State().Channels.back().get();
}

// One plain screen with the fault's text, over everything else.
void ShowStartupError(engine::Object& canvas, const std::string& message) {
    // Added as the canvas's newest child, after the controllers and the focus ring.
    engine::Object& screen = StretchedChild(canvas, "StartupError");
    screen.AddComponent<engine::Image>().SetColor(engine::Color::FromBytes(250, 247, 242));
    engine::Object& label = StretchedChild(screen, "Message");
    label.Transform().SetStretch({80, 80}, {-80, -80});
    engine::Text& text = label.AddComponent<engine::Text>();
    text.SetFontSize(44);
    text.SetColor(engine::Color::FromBytes(60, 60, 70));
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetText("The game could not start.\n\n" + message);
}

} // namespace

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    // UIMain stands for the whole set: it is registered first below, so finding it means an
    // earlier call has already been here.
    if (registry.Find("UIMain"))
        return;
    // The handler strings are the names that templates use for their clicks, so renaming one means
    // changing the templates that mention it.
    registry.Register<UIMain>("UIMain")
        .Handler("OnClickNotification", &UIMain::OnClickNotification)
        .Handler("OnClickSetting", &UIMain::OnClickSetting)
        .Handler("OnClickMessage", &UIMain::OnClickMessage)
        .Handler("OnClickNewsfeed", &UIMain::OnClickNewsfeed)
        .Handler("OnClickProfile", &UIMain::OnClickProfile)
        .Handler("OnClickDayEndCue", &UIMain::OnClickDayEndCue)
        .Handler("OnClickStoryEndCue", &UIMain::OnClickStoryEndCue);
    registry.Register<UILoading>("UILoading")
        .Handler("OnClickConfirmName", &UILoading::OnClickConfirmName)
        .Handler("OnClickConfirmAvatar", &UILoading::OnClickConfirmAvatar);
    registry.Register<UIPageView>("UIPageView");
    registry.Register<UIPageViewDot>("UIPageViewDot");
    registry.Register<UIButtonSound>("UIButtonSound");
    registry.Register<ClickEvent>("ClickEvent");
    registry.Register<DragFallbackReciever>("DragFallbackReciever");
    registry.Register<NotchAdjustment>("NotchAdjustment");
    registry.Register<EmojiConverter>("EmojiConverter");
    registry.Register<TextAdjustment>("TextAdjustment");
    registry.Register<StoryTextSize>("StoryTextSize");
    registry.Register<UIStoryCue>("UIStoryCue");
    RegisterMessagingScreens(registry);
    RegisterNewsfeedScreens(registry);
    RegisterPopupComponents(registry);
    RegisterDayComponents(registry);
    RegisterSettingsScreens(registry);
    RegisterNotificationScreens(registry);
}

engine::Result<void> BuildGameScene(engine::Scene& scene, engine::Object& canvas,
                                    const std::filesystem::path& dataDir) {
    (void)scene;
    // The services of the app that runs the scene.
    engine::EngineContext& context = engine::EngineContext::Current();
    RegisterGameComponents(context.Components());
    SceneState& state = State();
    state.Preferences =
        std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::DefaultFile(dataDir));
    // This must come before game.Start(), because the story engine is built over whichever
    // preference store the context holds when the tables are first loaded.
    context.UsePreferences(state.Preferences.get());
    AnalyticsInit& analytics = canvas.AddChild("AnalyticsInit").AddComponent<AnalyticsInit>();
    // The file is set before Start so that analytics has its destination when it begins.
    analytics.SinkFile = dataDir / "analytics.jsonl";
    analytics.Start();

    // Sound: the music starts with the scene; the click and the screen sound wait for their use.
    engine::Object& audio = canvas.AddChild("AudioManager");
    AudioManager& manager = audio.AddComponent<AudioManager>();
    // The two flags are loop and play on awake: the music repeats and begins by itself, while the
    // click does neither. The music is the one source here that is streamed.
    engine::AudioSource& music = AddSource(audio, "Audio/MainTheme", true, true, Streamed::Yes);
    engine::AudioSource& click = AddSource(audio, "Audio/ButtonClick", false, false);
    manager.BackgroundMusic = Channel(music);
    manager.ButtonSound = Channel(click);
    engine::Object& fader = canvas.AddChild("AudioController");
    AudioController& controller = fader.AddComponent<AudioController>();
    // Both audio components share this one channel, so a change made through either acts on the
    // same music source.
    controller.BackgroundMusic = manager.BackgroundMusic;
    controller.MainTheme = "Audio/MainTheme";
    controller.BGS = Channel(AddSource(fader, "Audio/OpenUIButtonSE", false, false));

    // The focus ring's object is added after this one, which places it later among the canvas's
    // children and so over the screens held here.
    UIController& screens = StretchedChild(canvas, "UIController").AddComponent<UIController>();
    // The keyboard's focus ring, drawn above every screen.
    engine::KeyboardFocus& focus =
        StretchedChild(canvas, "KeyboardFocus").AddComponent<engine::KeyboardFocus>();
    focus.SetColor(engine::Color::FromBytes(12, 133, 168));
    screens.SetKeyboardFocus(&focus);
    canvas.AddChild("SelfVoicing").AddComponent<SelfVoicing>().Follow(focus);
    canvas.AddChild("StorageNotice").AddComponent<StorageNotice>();
    GameController& game = canvas.AddChild("GameController").AddComponent<GameController>();
    // The services must be in place before Start uses them. They keep a reference to the context,
    // which therefore has to outlive the game controller.
    game.SetServices(GameServices(context));
    game.Start();
    ConnectEndingTransition();

    // The start reports a content fault through this optional text. The same text goes to the
    // error screen and to the caller, and the objects built so far stay in place.
    if (game.StartupError()) {
        ShowStartupError(canvas, *game.StartupError());
        return engine::Fail(*game.StartupError());
    }
    return {};
}

bool RunGameCommand(const std::vector<std::string>& words, std::ostream& out) {
    // The other command sets are tried in order and the first to accept the words ends the search,
    // so a command they share with the ones below would not get this far.
    if (RunDayFlowCommand(words, out) || RunBannerCommand(words, out) || voice::RunVoiceCommand(words, out))
        return true;
    if (words.size() == 2 && words[0] == "dump" && words[1] == "state") {
        // Prints one line in either case, so a driver reading line by line gets "null" when no
        // story is active.
        if (const PlayerController* story = PlayerController::Active())
            out << DumpJsonLine(GameDataToJson(story->gameData)) << '\n';
        else
            out << "null\n";
        return true;
    }
    if (words.size() == 2 && words[0] == "dump" && words[1] == "stack") {
        // Written by hand as a JSON array from the bottom screen to the top one; without a
        // controller the result is "[]".
        out << '[';
        if (const UIController* controller = UIController::Instance()) {
            bool first = true;
            for (const UIControllerBasic* screen : controller->StackFromBottom()) {
                out << (first ? "" : ", ") << '"' << UITagName(screen->uiTag) << '"';
                first = false;
            }
        }
        out << "]\n";
        return true;
    }
    if (words.size() == 2 && words[0] == "dump" && words[1] == "prefs") {
        // The ordered object keeps the keys in the order the store lists them.
        nlohmann::ordered_json keys = nlohmann::ordered_json::object();
        engine::PreferenceStore& store = engine::EngineContext::Current().Preferences();
        for (const std::string& key : store.Keys()) {
            // Text is tried before integers, and a key that reads as neither is left out. Long
            // values are replaced by their length to keep the line readable: a text of size 2500
            // prints as "<2500 characters>", while one of exactly 60 is printed whole.
            if (auto text = store.GetString(key))
                keys[key] = text->size() > 60 ? "<" + std::to_string(text->size()) + " characters>" : *text;
            else if (auto number = store.GetInt(key))
                keys[key] = *number;
        }
        out << keys.dump() << '\n';
        return true;
    }
    // Both commands share the path through Init. For "reset" the save is removed first, so the
    // start sequence has no record to pick up, and the old screens are cleared before the new pass
    // begins.
    if (words.size() == 1 && (words[0] == "restart" || words[0] == "reset")) {
        if (words[0] == "reset")
            SaveSystem::RemoveRecord();
        if (UIController* controller = UIController::Instance())
            controller->ClearAllUI();
        if (GameController* game = GameController::Instance())
            game->SwitchGameState(GameState::Init);
        return true;
    }
    // Anything else lands here, including a known word with the wrong number of arguments, such as
    // "dump" alone.
    return false;
}

} // namespace game
