// What the text lookups need from the game state: the player's name, the display language and
// the account id that stands for the player. The game state implements it; tests use a fake.
#pragma once

#include "game/base/Enums.h"

#include <cstdint>
#include <string>

namespace game {

class TextContext {
public:
    virtual ~TextContext() = default;
    // The name the player typed; empty before onboarding.
    virtual std::string PlayerName() const = 0;
    // The display language of every text lookup (ChineseTraditional or English).
    virtual SystemLanguage Language() const = 0;
    // The account whose display name is the player's name.
    virtual std::int32_t PlayerAccountID() const { return kDefaultPlayerAccountID; }
};

} // namespace game
