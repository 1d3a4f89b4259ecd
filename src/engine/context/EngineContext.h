// The engine's services for one run: the resource store, the component registry, the template
// loader (over that store and registry), the preference store and the fonts. The app creates
// one and keeps it for the whole run; a test makes its own, so each starts from fresh stores
// without resetting anything by hand.
//
// A context is current from its construction to its destruction; contexts nest, and when the
// inner one goes the outer one is current again. Code that is not handed the context (widgets
// configured from a template, screens, the tables) reaches the current one through Current().
// A program that never makes one (a small tool, a fuzz driver) gets a default that lives to the
// end of the process.
#pragma once

#include <memory>

namespace engine {

class ComponentRegistry;
class FontLibrary;
class PreferenceStore;
class ResourceStore;
class TemplateLoader;

class EngineContext {
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The innermost live context, or the process's default one when there is none.
    static EngineContext& Current();

    ResourceStore& Resources() { return *m_Resources; }
    // Holds the engine's own widget types from the start.
    ComponentRegistry& Components() { return *m_Components; }
    TemplateLoader& Templates() { return *m_Templates; }

    // The store the game saves to: the one installed with UsePreferences, else a store of the
    // context's own that keeps everything in memory.
    PreferenceStore& Preferences();
    // Installs a store the caller owns (null goes back to the in-memory one). A store that is
    // destroyed while installed is taken out again.
    void UsePreferences(PreferenceStore* store) { m_Installed = store; }
    // Called by a preference store as it goes: no live context keeps pointing at it.
    static void ForgetPreferences(const PreferenceStore* store);

    // The fonts, opened on first use; null (the reason logged once) when they cannot be opened.
    FontLibrary* Fonts();

private:
    std::unique_ptr<ResourceStore> m_Resources;
    std::unique_ptr<ComponentRegistry> m_Components;
    std::unique_ptr<TemplateLoader> m_Templates;
    std::unique_ptr<PreferenceStore> m_MemoryPreferences;
    PreferenceStore* m_Installed = nullptr;
    std::unique_ptr<FontLibrary> m_Fonts;
    bool m_FontsTried = false;
    EngineContext* m_Outer = nullptr;
};

} // namespace engine
