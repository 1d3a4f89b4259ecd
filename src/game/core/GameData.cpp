/*
 * Works out a fresh game's language from the desktop's locale names, and sorts, copies and
 * compares the state of a play-through. One locale name becomes a platform language code, a list
 * of names is reduced to one code, and DefaultLanguageFor folds that code to Traditional Chinese
 * or English. The sort, the clone and the comparison work on the records behind the shared
 * pointers, so they need non-null entries.
 */
#include "game/core/GameData.h"

#include "engine/platform/Locale.h"

#include <algorithm>
#include <utility>

namespace game {

int32_t SystemLanguageFromLocale(std::string_view locale) {
    // language[_Script][_REGION][.encoding][@modifier], with '-' or '_' between the parts.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string_view> parts;
    // The <= lets an empty name still yield one empty part, which keeps parts.front() valid. At
    // the last part find_first_of gives npos, min cuts it to the size, and start then passes the
    // size and ends the loop.
    for (size_t start = 0; start <= locale.size();) {
        const size_t end = std::min(locale.find_first_of("_-", start), locale.size());
        parts.push_back(locale.substr(start, end - start));
        start = end + 1;
    }
    const std::string_view language = parts.front();
    if (language == "zh") {
        // The first part that decides wins, so "zh_Hans_HK" gives 40: Hans is met before HK. A
        // bare "zh" falls through to 6.
        for (size_t i = 1; i < parts.size(); ++i) {
            const std::string_view part = parts[i];
            if (part == "Hant" || part == "TW" || part == "HK" || part == "MO")
                return SystemLanguageCode::ChineseTraditional;
            if (part == "Hans" || part == "CN" || part == "SG")
                return SystemLanguageCode::ChineseSimplified;
        }
        return SystemLanguageCode::Chinese;
    }
    struct Known {
        std::string_view Name;
        int32_t Code;
    };
    // The platform's language codes of the languages a desktop is most often set to.
    static constexpr Known kKnown[] = {{"en", 10}, {"fr", 14}, {"de", 15},   {"it", 21},
                                       {"ja", 22}, {"ko", 23}, {"pt", 28},   {"ru", 30},
                                       {"es", 34}, {"C", 10},  {"POSIX", 10}};
    // Only the language part counts here, with exact case: "en_GB" gives 10 and "nl_NL" gives 42.
    for (const Known& known : kKnown)
        if (language == known.Name)
            return known.Code;
    return SystemLanguageCode::Unknown;
}

int32_t SystemLanguageFromLocales(const std::vector<std::string>& locales) {
    // The first language the game has texts for wins; one it has none for is passed over, so
    // "fr_FR, zh_TW" plays in Chinese.
    for (const std::string& locale : locales) {
        const int32_t code = SystemLanguageFromLocale(locale);
        // English needs its own test because DefaultLanguageFor answers English both for English
        // and for a language without texts. French (14) maps to 10 and is passed over; "zh_TW"
        // (41) maps to 41 and is returned.
        if (code == SystemLanguageCode::English || DefaultLanguageFor(code) != SystemLanguageCode::English)
            return code;
    }
    // With no match the first locale's own code is kept, so "fr_FR, de_DE" gives 14, not 10.
    return locales.empty() ? SystemLanguageCode::English : SystemLanguageFromLocale(locales.front());
}

int32_t DeviceSystemLanguage() {
    // Asked once: the desktop's languages do not change under a running game.
    static const int32_t language = SystemLanguageFromLocales(engine::platform::PreferredLocales());
    return language;
}

int32_t DefaultLanguageFor(int32_t systemLanguage) {
    using namespace SystemLanguageCode;
    return systemLanguage == Chinese || systemLanguage == ChineseSimplified ||
                   systemLanguage == ChineseTraditional
               ? ChineseTraditional
               : English;
}

// A negative result means p1 belongs after p2: SortNewsfeedList swaps on it, which brings unread
// posts before read ones and newer before older.
int32_t GameData::PostDataComparer(const PostData& p1, const PostData& p2) {
    if (p1.IsRead && !p2.IsRead)
        return -1;
    if (!p1.IsRead && p2.IsRead)
        return 1;
    const DateTime t1 = p1.Time();
    const DateTime t2 = p2.Time();
    return t1 < t2 ? -1 : (t1 == t2 ? 0 : 1);
}

void GameData::SortNewsfeedList(bool forward) {
    // The exchange sort as the newsfeed has always run it: j starts at i itself, and ties move
    // only through swaps with a third post, so equal posts keep this loop's order and no other.
    const size_t n = PostList.size();
    // Both tests are strict, so equal posts never swap with each other directly. Running forward
    // over A(5), B(5), C(3), the first pass swaps A with C and gives C, B, A; B and A then stay,
    // so the tie ends up reversed. A stable library sort would give C, A, B.
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i; j < n; ++j) {
            const bool swap = forward ? PostList[i]->Time() > PostList[j]->Time()
                                      : PostDataComparer(*PostList[i], *PostList[j]) < 0;
            if (swap)
                std::swap(PostList[i], PostList[j]);
        }
    }
}

namespace {
template <class T> std::vector<std::shared_ptr<T>> CloneList(const std::vector<std::shared_ptr<T>>& list) {
    std::vector<std::shared_ptr<T>> copy;
    copy.reserve(list.size());
    for (const auto& item : list)
        copy.push_back(std::make_shared<T>(*item));
    return copy;
}

// Compares the records, not the pointers, so a clone equals its original. Order counts.
template <class T>
bool SameList(const std::vector<std::shared_ptr<T>>& a, const std::vector<std::shared_ptr<T>>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(*a[i] == *b[i]))
            return false;
    return true;
}
} // namespace

// Passing Language to the constructor skips the member's default, which would ask for the device's
// language. Fields are copied one by one, so a new field has to be added here and in operator== as
// well.
GameData GameData::Clone() const {
    GameData copy(Language);
    copy.PlayerName = PlayerName;
    copy.PlayerAvatarIndex = PlayerAvatarIndex;
    copy.StroyDay = StroyDay;
    copy.NextDay = NextDay;
    copy.SaveTime = SaveTime;
    copy.PostList = CloneList(PostList);
    copy.MessageList = CloneList(MessageList);
    copy.PlayerPost = CloneList(PlayerPost);
    copy.Notifications = CloneList(Notifications);
    copy.Flags = Flags;
    copy.Music = Music;
    copy.SoundEffect = SoundEffect;
    return copy;
}

void GameData::KeepNewestNotificationsNew(std::size_t keep) {
    std::size_t kept = 0;
    // Walks from the back because the end of the list counts as the newest. With keep = 2 and four
    // new entries, the last two stay new and the first two are cleared; keep = 0 clears them all.
    // Null entries and those no longer new do not use up the allowance.
    for (auto it = Notifications.rbegin(); it != Notifications.rend(); ++it) {
        NotificationData* entry = it->get();
        if (!entry || !entry->IsNew)
            continue;
        if (kept < keep)
            ++kept;
        else
            entry->IsNew = false;
    }
}

bool GameData::operator==(const GameData& other) const {
    // Flags compare in insertion order, so the same ids and values added in another order count as
    // different.
    return PlayerName == other.PlayerName && PlayerAvatarIndex == other.PlayerAvatarIndex &&
           StroyDay == other.StroyDay && NextDay == other.NextDay && SaveTime == other.SaveTime &&
           SameList(PostList, other.PostList) && SameList(MessageList, other.MessageList) &&
           SameList(PlayerPost, other.PlayerPost) && SameList(Notifications, other.Notifications) &&
           Flags == other.Flags && Music == other.Music && SoundEffect == other.SoundEffect &&
           Language == other.Language;
}

} // namespace game
