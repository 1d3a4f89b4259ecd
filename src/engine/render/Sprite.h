// A picture: a small value handle over a PNG texture or an SVG document. An SVG picture is
// rasterised at the pixel size it is drawn at (so it stays sharp on high-DPI displays) and the
// rasterisations are cached. A PNG keeps its file bytes and is decoded only when first drawn,
// halved as often as its drawn size allows (a 960x720 photo drawn at 390x290 costs a quarter
// of its full pixels). Loaded through the resource store.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Sprite {
public:
    Sprite() = default;
    // A picture over a whole texture (generated pictures, tests).
    static Sprite FromTexture(TextureRef texture, std::string name = {});
    // Decodes PNG (or any format SDL2_image reads) or SVG bytes; an invalid sprite if they do not decode.
    static Sprite Decode(std::string_view bytes, std::string_view extension, std::string name);

    bool IsValid() const { return bool(m_Data); }
    // The resource path it was loaded from (or the name it was given).
    const std::string& Name() const;
    // Natural size in pixels (an SVG's document size).
    Vec2 Size() const;
    bool IsVector() const;
    // The texture to draw at this pixel size (an SVG is rasterised near that size, a PNG
    // decoded at its size halved while that stays at least as large; both cached).
    TextureRef TextureFor(Vec2 pixelSize) const;
    // The texture at the picture's own size.
    TextureRef FullTexture() const { return TextureFor(Size()); }
    bool operator==(const Sprite& other) const { return m_Data == other.m_Data; }

private:
    struct Data;
    std::shared_ptr<Data> m_Data;
};

} // namespace engine
