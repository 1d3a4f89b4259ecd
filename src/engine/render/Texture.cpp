/*
 * Holds pictures as RGBA32 surfaces in memory, either filled at creation or produced by a decoder
 * the first time their pixels are asked for. A deferred texture has its size and id from the
 * start; the pixel accessors all go through EnsurePixels, which decodes on demand. DecodeTogether
 * does that work ahead of time for a whole list, across threads. ReleasePixels drops decoded
 * pixels again, and the next access decodes them anew.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <atomic>
#include <cassert>
#include <cstring>
#include <thread>

namespace engine {

namespace {
std::atomic<uint64_t> g_NextTextureId{1};
}

namespace {
// Takes ownership of the surface: it is either returned as it is or freed after conversion, so
// callers keep only the result. Null passes through, and a failed conversion also gives null.
SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32)
        return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}
} // namespace

Texture::Texture(SDL_Surface* surface, int width, int height)
    : m_Surface(surface), m_Width(width), m_Height(height), m_Id(g_NextTextureId++) {}

Texture::~Texture() {
    if (m_Surface)
        SDL_FreeSurface(m_Surface);
}

std::shared_ptr<Texture> Texture::Create(int width, int height) {
    assert(width > 0 && height > 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    return std::shared_ptr<Texture>(new Texture(surface, width, height));
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    surface = ToRgba(surface);
    if (!surface)
        return nullptr;
    return std::shared_ptr<Texture>(new Texture(surface, surface->w, surface->h));
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, Decoder decode) {
    assert(width > 0 && height > 0);
    auto texture = std::shared_ptr<Texture>(new Texture(nullptr, width, height));
    texture->m_Decode = std::move(decode);
    return texture;
}

void Texture::EnsurePixels() const {
    if (m_Surface)
        return;
    SDL_Surface* surface = m_Decode ? ToRgba(m_Decode()) : nullptr;
    // The size was promised before decoding and loops such as OneColour's run over it, so a
    // picture of another size is dropped for a blank one.
    if (surface && (surface->w != m_Width || surface->h != m_Height)) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    if (!surface) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, m_Width, m_Height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, 0);
        // The mark described the decoder's picture; the blank standing in for it is transparent.
        m_Opaque = false;
    }
    m_Surface = surface;
}

void Texture::DecodeTogether(const std::vector<Texture*>& textures) {
    std::vector<Texture*> pending;
    for (Texture* texture : textures)
        if (texture && !texture->m_Surface && texture->m_Decode)
            pending.push_back(texture);
    if (pending.size() < 2) {
        for (Texture* texture : pending)
            texture->EnsurePixels();
        return;
    }
    // Each texture is decoded by one thread alone; the decoders share nothing but their
    // read-only file bytes.
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter hands each index to one thread, so a slow picture does not hold up
        // the others.
        for (size_t i = next++; i < pending.size(); i = next++)
            pending[i]->EnsurePixels();
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser build without threads decodes them one after another.
    const size_t helpers = 0;
#else
    // The calling thread works too, hence both subtractions: 5 pending pictures on 4 hardware
    // threads start 3 helpers. An unknown thread count is reported as 0 and gives no helpers.
    const size_t helpers =
        std::min<size_t>(pending.size() - 1, std::max(1u, std::thread::hardware_concurrency()) - 1);
#endif
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
}

void Texture::ReleasePixels() {
    // Without a decoder the pixels could not be made again, so they are kept.
    if (!m_Decode || !m_Surface)
        return;
    SDL_FreeSurface(m_Surface);
    m_Surface = nullptr;
}

std::optional<std::array<uint8_t, 4>> Texture::OneColour() const {
    // Pixels that are not in memory are not decoded for this, and nothing is recorded, so a later
    // call can still scan them.
    if (m_OneColourVersion == m_Version || !m_Surface)
        return m_OneColourVersion == m_Version ? m_OneColour : std::nullopt;
    // Recorded before the scan, so that a mixed picture, which returns early, is remembered as
    // well.
    m_OneColourVersion = m_Version;
    m_OneColour.reset();
    const auto* rows = static_cast<const uint8_t*>(m_Surface->pixels);
    std::array<uint8_t, 4> first;
    std::memcpy(first.data(), rows, 4);
    for (int y = 0; y < m_Height; ++y) {
        const uint8_t* row = rows + size_t(y) * size_t(m_Surface->pitch);
        for (int x = 0; x < m_Width; ++x)
            if (std::memcmp(row + size_t(x) * 4, first.data(), 4) != 0)
                return std::nullopt;
    }
    m_OneColour = first;
    return m_OneColour;
}

bool Texture::KnownOpaque() const {
    if (m_Opaque)
        return true;
    // False means only that opacity is not known: a picture of several opaque colours without the
    // mark also gives false.
    const auto colour = OneColour();
    return colour && (*colour)[3] == 255;
}

SDL_Surface* Texture::Surface() const {
    EnsurePixels();
    return m_Surface;
}
uint8_t* Texture::Pixels() {
    EnsurePixels();
    return static_cast<uint8_t*>(m_Surface->pixels);
}
const uint8_t* Texture::Pixels() const {
    EnsurePixels();
    return static_cast<const uint8_t*>(m_Surface->pixels);
}
int Texture::Pitch() const {
    EnsurePixels();
    return m_Surface->pitch;
}

} // namespace engine
