#include "engine/render/Texture.h"

#include <SDL.h>
#include <atomic>
#include <cassert>

namespace engine {

namespace {
std::atomic<uint64_t> g_NextTextureId{1};
}

Texture::Texture(SDL_Surface* surface)
    : m_Surface(surface), m_Width(surface->w), m_Height(surface->h), m_Id(g_NextTextureId++) {}

Texture::~Texture() {
    SDL_FreeSurface(m_Surface);
}

std::shared_ptr<Texture> Texture::Create(int width, int height) {
    assert(width > 0 && height > 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    return std::shared_ptr<Texture>(new Texture(surface));
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface)
        return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted)
            return nullptr;
        surface = converted;
    }
    return std::shared_ptr<Texture>(new Texture(surface));
}

uint8_t* Texture::Pixels() {
    return static_cast<uint8_t*>(m_Surface->pixels);
}
const uint8_t* Texture::Pixels() const {
    return static_cast<const uint8_t*>(m_Surface->pixels);
}
int Texture::Pitch() const {
    return m_Surface->pitch;
}

} // namespace engine
