// A late-game state for the save benchmarks: 200 posts, 30 conversations of 150 lines each
// with a running 60-node script copy, 300 notifications and 500 flags, with values of the
// sizes real content has (five-digit text ids, account ids, a few tags and picture names).
#pragma once

#include "game/core/GameData.h"

#include <memory>
#include <random>
#include <string>

namespace bench {

// The seed is fixed, so repeated calls in one build give the same content, and save sizes can be
// compared between runs. The draws share one generator: adding or removing a pick shifts the
// values drawn after it.
inline game::GameData LateGameState() {
    std::mt19937 random(2026);
    // Both ends are included, so pick(0, 9) > 0 holds nine times in ten.
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    game::GameData data(41);
    data.PlayerName = "小安 Annie";
    data.PlayerAvatarIndex = 7;
    data.StroyDay = 18;
    data.SaveTime = game::DateTime::FromCivil(2026, 12, 22, 21, 30, 17);
    for (int i = 0; i < 200; ++i) {
        auto post = std::make_shared<game::PostData>();
        post->ID = 100000 + i;
        post->IsRead = pick(0, 9) > 0;
        post->IsLike = pick(0, 3) == 0;
        // A liked post has FirstLike set too. The second draw is made only for posts not liked,
        // and sets it on about one in six of them.
        post->FirstLike = post->IsLike || pick(0, 5) == 0;
        data.PostList.push_back(post);
    }
    for (int c = 0; c < 30; ++c) {
        auto conversation = std::make_shared<game::MessageData>();
        conversation->AccountID = 30001 + c;
        for (int l = 0; l < 150; ++l) {
            game::History line;
            const bool player = pick(0, 2) == 0;
            line.AccountID = player ? 20101 : conversation->AccountID;
            line.isPlayer = player;
            line.MessageContent = 200000 + pick(0, 99999);
            // The last two lines of each conversation, 148 and 149, stay unread.
            line.Read = l < 148;
            line.Frame = l % 40 == 39
                             ? game::MessageFrameType::Period
                             : (l % 25 == 7 ? game::MessageFrameType::Image : game::MessageFrameType::Normal);
            if (line.Frame == game::MessageFrameType::Image)
                line.ImageName = "Chat_Photo_" + std::to_string(pick(100, 999));
            else if (line.Frame == game::MessageFrameType::Period)
                line.ImageName = "";
            if (pick(0, 4) == 0)
                line.Tags = game::IdList{30001 + pick(0, 29)};
            conversation->HistoryMessage.push_back(std::move(line));
        }
        conversation->CurrentCID = 5;
        conversation->CurrentMessageFile = "Day18_Chat_" + std::to_string(c);
        game::MessageJson script;
        script.ID = 50000 + c;
        script.Accounts = game::IdList{conversation->AccountID, 20101};
        // Contents needs a list before the loop below can push nodes through it.
        script.Contents.emplace();
        for (int n = 1; n <= 60; ++n) {
            game::MessageContentData node;
            node.Account = n % 3 == 0 ? 20101 : conversation->AccountID;
            node.NodeID = n;
            node.TID = 200000 + pick(0, 99999);
            node.Links = n == 60 ? game::IdList{} : game::IdList{n + 1, n % 3 == 2 ? n + 2 : n + 1};
            node.Frame = n % 17 == 0 ? "Image" : "Normal";
            // The same test as for Frame, so nodes 17, 34 and 51 are the ones with a picture name.
            if (n % 17 == 0)
                node.ImageName = "Chat_Photo_" + std::to_string(pick(100, 999));
            if (pick(0, 5) == 0)
                node.Tags = game::IdList{30001 + pick(0, 29)};
            node.IsHead = n == 1;
            script.Contents->push_back(std::move(node));
        }
        conversation->messageJson = std::move(script);
        data.MessageList.push_back(conversation);
    }
    for (int i = 0; i < 300; ++i) {
        // Achievement is tested first and takes the multiples of ten out of the even numbers: 30
        // achievements, 150 posts and 120 messages.
        const auto type = i % 10 == 0
                              ? game::NotificationType::Achievement
                              : (i % 2 ? game::NotificationType::Post : game::NotificationType::Message);
        // Each kind fills its own fields. An achievement has an id from 1 to 16, no text id and no
        // id list. Only a Post entry names a post, drawn from 100000 to 100199, the IDs given to
        // PostList above, so it refers to a post that exists.
        auto entry = std::make_shared<game::NotificationData>(
            type, type == game::NotificationType::Achievement ? 1 + i % 16 : 30001 + pick(0, 29),
            type == game::NotificationType::Achievement ? 0 : 200000 + pick(0, 99999),
            type == game::NotificationType::Achievement ? std::nullopt : std::optional(game::IdList{30002}),
            type == game::NotificationType::Post ? 100000 + pick(0, 199) : 0);
        // The last ten entries are unread, and the last five of those are also new.
        entry->IsRead = i < 290;
        entry->IsNew = i >= 295;
        data.Notifications.push_back(entry);
    }
    // Steps of three keep the 500 keys distinct with gaps between them, from 70000 to 71497.
    for (int i = 0; i < 500; ++i)
        data.Flags.Add(70000 + i * 3, true);
    return data;
}

} // namespace bench
