// AccountScreen: a screen that opens on one account (the profile screen in its two forms). The
// home screen opens the player's own profile through it without knowing the profile's class.
#pragma once

namespace game {

class AccountScreen {
public:
    virtual ~AccountScreen() = default;
    // Configures the screen for the account, then shows it.
    virtual void Show(int accountID) = 0;
};

} // namespace game
