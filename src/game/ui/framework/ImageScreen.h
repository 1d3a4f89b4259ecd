// ImageScreen: a screen that opens on a picture shown elsewhere (the enlarged image pop-up).
// A chat bubble opens it on its picture without knowing the pop-up's class.
#pragma once

namespace engine {
class Image;
}

namespace game {

class ImageScreen {
public:
    virtual ~ImageScreen() = default;
    // Opens the enlarged view of this image element, then shows the screen.
    virtual void Show(engine::Image& picture) = 0;
};

} // namespace game
