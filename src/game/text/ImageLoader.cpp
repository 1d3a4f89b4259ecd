#include "game/text/ImageLoader.h"

#include "engine/context/EngineContext.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "game/core/GlobalDefine.h"
#include "game/core/PlayerController.h"
#include "game/text/EmojiConverter.h"

#include <cstdio>

namespace game {
namespace {

std::string Join(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path.append(name);
    return path;
}

} // namespace

std::string ImageLoader::AvatarName(int number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "Avatar%03d", number);
    return buffer;
}

std::string ImageLoader::AchievementName(int number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "Achievement%03d", number);
    return buffer;
}

std::vector<std::string> ImageLoader::AvatarPaths(int accountId, int playerAccountId, int playerAvatarIndex) {
    // The player's own account never shows an account avatar: it is the avatar they chose.
    if (accountId == playerAccountId)
        return PlayerAvatarPaths(playerAvatarIndex);
    return {Join(AvatarIconPath, AvatarName(accountId)), Join(AvatarIconPath, "Default")};
}

std::vector<std::string> ImageLoader::PlayerAvatarPaths(int avatarNumber) {
    // The player avatar folder has no default of its own: the account folder's stands in.
    return {Join(PlayerAvatarIconPath, AvatarName(avatarNumber)), Join(AvatarIconPath, "Default")};
}

std::vector<std::string> ImageLoader::EmojiPaths(std::string_view fileName) {
    return {Join(EmojiImageRoot, fileName), Join(EmojiImageRoot, "Default")};
}

std::vector<std::string> ImageLoader::PostImagePaths(std::string_view fileName, int language) {
    std::vector<std::string> paths;
    if (language == EnglishLanguage)
        paths.push_back(Join(PostImageRoot, fileName) + "_EN");
    paths.push_back(Join(PostImageRoot, fileName));
    paths.push_back(Join(PostImageRoot, "Default"));
    return paths;
}

std::vector<std::string> ImageLoader::MessageImagePaths(std::string_view name, int language) {
    std::vector<std::string> paths;
    // English variants of chat pictures live beside the post pictures.
    if (language == EnglishLanguage)
        paths.push_back(Join(PostImageRoot, name) + "_EN");
    paths.push_back(Join(MessageImageRoot, name));
    paths.push_back(Join(MessageImageRoot, "Default"));
    return paths;
}

std::vector<std::string> ImageLoader::AchievementPaths(int id) {
    return {Join(AchievementIconPath, AchievementName(id)), Join(AchievementIconPath, "Default")};
}

std::optional<std::string> ImageLoader::FirstPicture(const engine::ResourceStore& store,
                                                     const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // A name that ends in the folder ("Post/" for an empty name) is no picture.
        if (path.empty() || path.back() == '/')
            continue;
        // A picture already loaded needs no look at the file system (a chat asks for each
        // bubble's avatar).
        if (store.HasLoadedPicture(path) || store.FindExtension(path, {"png", "svg", "jpg"}))
            return path;
    }
    return std::nullopt;
}

} // namespace game

// The lookups over the live game: the main resource store, the active story engine's state.
namespace game {
namespace {

struct LiveState {
    int AvatarIndex = 0;
    int Language = 10;
};

LiveState Live() {
    LiveState state;
    if (const PlayerController* story = PlayerController::Active()) {
        state.AvatarIndex = story->gameData.PlayerAvatarIndex;
        state.Language = story->gameData.Language;
    }
    return state;
}

engine::Sprite Load(const std::vector<std::string>& paths) {
    engine::ResourceStore& store = engine::EngineContext::Current().Resources();
    const std::optional<std::string> path = ImageLoader::FirstPicture(store, paths);
    return path ? store.LoadSprite(*path) : engine::Sprite();
}

} // namespace

engine::Sprite ImageLoader::GetAvatarByID(int AccountID) {
    return Load(AvatarPaths(AccountID, GlobalDefine::Main().PlayerAccountID, Live().AvatarIndex));
}
engine::Sprite ImageLoader::GetPlayerAvatar() {
    return Load(PlayerAvatarPaths(Live().AvatarIndex));
}
engine::Sprite ImageLoader::GetPlayerAvatar(int id) {
    return Load(PlayerAvatarPaths(id));
}
engine::Sprite ImageLoader::LoadEmojiImage(std::string_view fileName) {
    return Load(EmojiPaths(fileName));
}
engine::Sprite ImageLoader::LoadPostImage(std::string_view fileName) {
    return Load(PostImagePaths(fileName, Live().Language));
}
engine::Sprite ImageLoader::LoadMessageImage(std::string_view name) {
    return Load(MessageImagePaths(name, Live().Language));
}
engine::Sprite ImageLoader::GetAchievementByID(int ID) {
    return Load(AchievementPaths(ID));
}

void ImageLoader::LoadTextEmoji(engine::Object& label) {
    auto* converter = label.GetComponent<EmojiConverter>();
    auto* text = label.GetComponent<engine::Text>();
    if (converter && text)
        converter->ReplaceEmoji(*text);
}

} // namespace game
