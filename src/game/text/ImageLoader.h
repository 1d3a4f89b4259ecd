// ImageLoader: every picture of the game by path, with each folder's "Default" picture standing
// in for a missing one. This file is also the one list of the game's picture folders. Pictures
// are resource paths without extension (the image widgets load and cache them); a lookup returns
// the first path that the resource store holds, or nothing when even the default is missing.
#pragma once

#include "engine/render/Sprite.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ResourceStore;
class Object;
} // namespace engine

namespace game {

class ImageLoader {
public:
    static constexpr std::string_view AvatarIconPath = "AvatarIcon/";
    static constexpr std::string_view PlayerAvatarIconPath = "PlayerAvatarIcon/";
    static constexpr std::string_view EmojiImageRoot = "Emoji/";
    static constexpr std::string_view PostImageRoot = "Post/";
    static constexpr std::string_view MessageImageRoot = "MessageImage/";
    static constexpr std::string_view AchievementIconPath = "Achievement/";
    // The large avatar pages of the onboarding picker (screen-part templates), numbers 1 to 12.
    static constexpr std::string_view PlayerAvatarPagePath = "PlayerAvatar/";
    static constexpr int EnglishLanguage = 10;

    // "Avatar007", "Avatar20101": the number padded to at least three digits.
    static std::string AvatarName(int number);
    static std::string AchievementName(int number);

    // The paths each lookup tries, in order.
    static std::vector<std::string> AvatarPaths(int accountId, int playerAccountId, int playerAvatarIndex);
    static std::vector<std::string> PlayerAvatarPaths(int avatarNumber);
    static std::vector<std::string> EmojiPaths(std::string_view fileName);
    static std::vector<std::string> PostImagePaths(std::string_view fileName, int language);
    static std::vector<std::string> MessageImagePaths(std::string_view name, int language);
    static std::vector<std::string> AchievementPaths(int id);

    // The first of the paths that the store holds as a picture.
    static std::optional<std::string> FirstPicture(const engine::ResourceStore& store,
                                                   const std::vector<std::string>& paths);

    // The lookups over the main resource store and the live game state.
    static engine::Sprite GetAvatarByID(int AccountID);
    static engine::Sprite GetPlayerAvatar();
    static engine::Sprite GetPlayerAvatar(int id);
    static engine::Sprite LoadEmojiImage(std::string_view fileName);
    static engine::Sprite LoadPostImage(std::string_view fileName);
    static engine::Sprite LoadMessageImage(std::string_view name);
    static engine::Sprite GetAchievementByID(int ID);
    // Starts the emoji conversion of a label that carries an EmojiConverter.
    static void LoadTextEmoji(engine::Object& label);
};

} // namespace game
