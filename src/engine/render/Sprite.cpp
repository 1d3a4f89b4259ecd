#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace engine {

namespace {
// Rasterisations are kept per rounded size; a few sizes per picture is all a screen uses,
// so the oldest beyond this are dropped.
constexpr size_t kMaxRasterisations = 6;
constexpr int kSizeStep = 4;
constexpr int kMaxRasterSide = 4096;

int RoundSize(float value) {
    int v = int(std::ceil(value / kSizeStep)) * kSizeStep;
    return std::clamp(v, kSizeStep, kMaxRasterSide);
}
} // namespace

struct Sprite::Data {
    std::string Name;
    Vec2 Size;
    TextureRef Bitmap;
    std::string Svg;
    mutable std::map<std::pair<int, int>, TextureRef> Rasters;
    mutable std::vector<std::pair<int, int>> RasterOrder;
};

Sprite Sprite::FromTexture(TextureRef texture, std::string name) {
    Sprite sprite;
    if (!texture)
        return sprite;
    sprite.m_Data = std::make_shared<Data>();
    sprite.m_Data->Name = std::move(name);
    sprite.m_Data->Size = {float(texture->Width()), float(texture->Height())};
    sprite.m_Data->Bitmap = std::move(texture);
    return sprite;
}

Sprite Sprite::Decode(std::string_view bytes, std::string_view extension, std::string name) {
    Sprite sprite;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw)
        return sprite;
    if (extension == "svg") {
        // Decoded once at its own size to learn the document size and to check it parses.
        SDL_Surface* probe = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        if (!probe)
            return sprite;
        sprite.m_Data = std::make_shared<Data>();
        sprite.m_Data->Name = std::move(name);
        sprite.m_Data->Size = {float(probe->w), float(probe->h)};
        sprite.m_Data->Svg = std::string(bytes);
        auto key = std::pair(RoundSize(float(probe->w)), RoundSize(float(probe->h)));
        if (key.first == probe->w && key.second == probe->h) {
            sprite.m_Data->Rasters[key] = Texture::FromSurface(probe);
            sprite.m_Data->RasterOrder.push_back(key);
        } else {
            SDL_FreeSurface(probe);
        }
        return sprite;
    }
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface)
        return sprite;
    return FromTexture(Texture::FromSurface(surface), std::move(name));
}

const std::string& Sprite::Name() const {
    static const std::string empty;
    return m_Data ? m_Data->Name : empty;
}

Vec2 Sprite::Size() const {
    return m_Data ? m_Data->Size : Vec2{};
}
bool Sprite::IsVector() const {
    return m_Data && !m_Data->Svg.empty();
}

TextureRef Sprite::TextureFor(Vec2 pixelSize) const {
    if (!m_Data)
        return nullptr;
    if (m_Data->Bitmap)
        return m_Data->Bitmap;
    auto key = std::pair(RoundSize(pixelSize.X), RoundSize(pixelSize.Y));
    if (auto it = m_Data->Rasters.find(key); it != m_Data->Rasters.end())
        return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(m_Data->Svg.data(), int(m_Data->Svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, key.first, key.second) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    TextureRef texture = Texture::FromSurface(surface);
    if (!texture)
        return nullptr;
    if (m_Data->RasterOrder.size() >= kMaxRasterisations) {
        m_Data->Rasters.erase(m_Data->RasterOrder.front());
        m_Data->RasterOrder.erase(m_Data->RasterOrder.begin());
    }
    m_Data->RasterOrder.push_back(key);
    return m_Data->Rasters[key] = std::move(texture);
}

} // namespace engine
