// ImageScreen: a screen that opens on a picture shown elsewhere (the enlarged image pop-up).
// A chat bubble or a post card opens it on its picture without knowing the pop-up's class.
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

// Opens the image pop-up on this picture; `opener` names the caller in the log line written when
// the pop-up cannot open on a picture.
void OpenImagePopup(engine::Image& picture, const char* opener);

} // namespace game
