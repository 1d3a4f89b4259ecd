#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstring>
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
// A PNG is decoded at its own size or halved up to this many times.
constexpr int kMaxHalvings = 3;

// The size in a PNG's header, without decoding it.
bool PngSize(std::string_view bytes, int& width, int& height) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || bytes.substr(12, 4) != "IHDR")
        return false;
    const auto be32 = [&bytes](size_t at) {
        return int(uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
                   uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3])));
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

// Whether the PNG has no alpha: a grey or RGB picture (colour types 0 and 2) with no
// transparency chunk before its pixel data.
bool PngOpaque(std::string_view bytes) {
    if (bytes.size() < 33 || (bytes[25] != 0 && bytes[25] != 2))
        return false;
    for (size_t at = 8; at + 8 <= bytes.size();) {
        const uint32_t length = uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
                                uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "tRNS")
            return false;
        if (type == "IDAT")
            return true;
        at += 12 + size_t(length);
    }
    return false;
}

int Halved(int side, int times) {
    for (int i = 0; i < times; ++i)
        side = (side + 1) / 2;
    return side;
}

// Decodes the PNG and halves it until it is width x height; each halving is a linear 2:1
// filter, so a picture drawn small keeps its detail without shimmering.
// Averages each factor x factor block of 8-bit RGB or RGBA pixels (`channels` 3 or 4) into one
// RGBA pixel (blocks at the right and bottom edges may be smaller): the same as halving that
// many times, in one pass and with no full-size RGBA copy.
SDL_Surface* AverageBlocks(const SDL_Surface* from, int channels, int factor, int width, int height) {
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!to)
        return nullptr;
    std::vector<uint32_t> sums(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        const int rowEnd = std::min(from->h, (y + 1) * factor);
        for (int sy = y * factor; sy < rowEnd; ++sy) {
            const uint8_t* row = static_cast<const uint8_t*>(from->pixels) + size_t(sy) * size_t(from->pitch);
            for (int sx = 0; sx < from->w; ++sx) {
                const uint8_t* p = row + size_t(sx) * size_t(channels);
                uint32_t* sum = sums.data() + size_t(sx / factor) * 4;
                sum[0] += p[0];
                sum[1] += p[1];
                sum[2] += p[2];
                sum[3] += channels == 4 ? p[3] : 255u;
            }
        }
        uint8_t* out = static_cast<uint8_t*>(to->pixels) + size_t(y) * size_t(to->pitch);
        const uint32_t rows = uint32_t(rowEnd - y * factor);
        for (int x = 0; x < width; ++x) {
            const uint32_t count = rows * uint32_t(std::min(from->w, (x + 1) * factor) - x * factor);
            for (int c = 0; c < 4; ++c)
                out[size_t(x) * 4 + size_t(c)] =
                    uint8_t((sums[size_t(x) * 4 + size_t(c)] + count / 2) / count);
        }
    }
    return to;
}

SDL_Surface* DecodeHalved(const std::string& bytes, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface || (surface->w == width && surface->h == height))
        return surface;
    const Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_RGB24 || format == SDL_PIXELFORMAT_RGBA32) {
        int halvings = 0;
        while (halvings < kMaxHalvings &&
               (Halved(surface->w, halvings) > width || Halved(surface->h, halvings) > height))
            ++halvings;
        if (Halved(surface->w, halvings) == width && Halved(surface->h, halvings) == height) {
            SDL_Surface* halved =
                AverageBlocks(surface, format == SDL_PIXELFORMAT_RGB24 ? 3 : 4, 1 << halvings, width, height);
            SDL_FreeSurface(surface);
            return halved;
        }
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    while (rgba && (rgba->w > width || rgba->h > height)) {
        SDL_Surface* half =
            SDL_CreateRGBSurfaceWithFormat(0, std::max(width, (rgba->w + 1) / 2),
                                           std::max(height, (rgba->h + 1) / 2), 32, SDL_PIXELFORMAT_RGBA32);
        if (half && SDL_SoftStretchLinear(rgba, nullptr, half, nullptr) != 0) {
            SDL_FreeSurface(half);
            half = nullptr;
        }
        SDL_FreeSurface(rgba);
        rgba = half;
    }
    return rgba;
}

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
    std::string Png; // the file's bytes, for a picture decoded when drawn
    bool PngOpaque = false;
    mutable std::map<int, TextureRef> Halvings;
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
    int width = 0, height = 0;
    if (PngSize(bytes, width, height)) {
        SDL_RWclose(rw);
        sprite.m_Data = std::make_shared<Data>();
        sprite.m_Data->Name = std::move(name);
        sprite.m_Data->Size = {float(width), float(height)};
        sprite.m_Data->Png = std::string(bytes);
        sprite.m_Data->PngOpaque = PngOpaque(bytes);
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
    if (!m_Data->Png.empty()) {
        const int width = int(m_Data->Size.X), height = int(m_Data->Size.Y);
        int halvings = 0;
        while (halvings < kMaxHalvings && float(Halved(width, halvings + 1)) >= pixelSize.X &&
               float(Halved(height, halvings + 1)) >= pixelSize.Y)
            ++halvings;
        TextureRef& texture = m_Data->Halvings[halvings];
        if (!texture) {
            const int w = Halved(width, halvings), h = Halved(height, halvings);
            // The decoder holds the sprite's data weakly: a texture outliving its picture
            // (still on the GPU) never decodes again.
            std::weak_ptr<const Data> data = m_Data;
            texture = Texture::Deferred(w, h, [data, w, h]() -> SDL_Surface* {
                const auto live = data.lock();
                return live ? DecodeHalved(live->Png, w, h) : nullptr;
            });
            if (m_Data->PngOpaque)
                texture->MarkOpaque();
        }
        return texture;
    }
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
