#include "engine/context/EngineContext.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/text/FontLibrary.h"

#include <string>

namespace engine {
namespace {
EngineContext* g_Innermost = nullptr;
EngineContext* g_Fallback = nullptr;
} // namespace

EngineContext::EngineContext()
    : m_Resources(std::make_unique<ResourceStore>()), m_Components(std::make_unique<ComponentRegistry>()),
      m_Templates(std::make_unique<TemplateLoader>(*m_Resources, *m_Components)), m_Outer(g_Innermost) {
    RegisterEngineComponents(*m_Components);
    g_Innermost = this;
}

EngineContext::~EngineContext() {
    // Contexts end in the reverse order of their making; one that ends out of turn is unlinked
    // wherever it sits.
    if (g_Innermost == this) {
        g_Innermost = m_Outer;
    } else {
        for (EngineContext* c = g_Innermost; c; c = c->m_Outer)
            if (c->m_Outer == this) {
                c->m_Outer = m_Outer;
                break;
            }
    }
}

EngineContext& EngineContext::Current() {
    if (g_Innermost)
        return *g_Innermost;
    // Made on first use and never destroyed: whatever runs during the process's exit still
    // finds its services.
    static EngineContext* fallback = [] {
        auto* context = new EngineContext;
        // The default is no one's inner context.
        g_Innermost = context->m_Outer;
        g_Fallback = context;
        return context;
    }();
    return *fallback;
}

PreferenceStore& EngineContext::Preferences() {
    if (m_Installed)
        return *m_Installed;
    if (!m_MemoryPreferences)
        m_MemoryPreferences = std::make_unique<PreferenceStore>();
    return *m_MemoryPreferences;
}

void EngineContext::ForgetPreferences(const PreferenceStore* store) {
    for (EngineContext* c = g_Innermost; c; c = c->m_Outer)
        if (c->m_Installed == store)
            c->m_Installed = nullptr;
    if (g_Fallback && g_Fallback->m_Installed == store)
        g_Fallback->m_Installed = nullptr;
}

FontLibrary* EngineContext::Fonts() {
    if (!m_FontsTried) {
        m_FontsTried = true;
        Result<std::unique_ptr<FontLibrary>> fonts = FontLibrary::Open();
        if (fonts)
            m_Fonts = std::move(*fonts);
        else
            LogError("Text: " + fonts.Error());
    }
    return m_Fonts.get();
}

} // namespace engine
