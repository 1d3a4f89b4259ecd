/*
 * Registers the file sink before starting its open, and unregisters it before the owning pointer
 * destroys it.
 */
#include "game/base/AnalyticsInit.h"

namespace game {

void AnalyticsInit::Start() {
    if (m_Sink || SinkFile.empty())
        return;
    m_Sink = std::make_unique<AnalyticsFile>(SinkFile);
    Analytics::AddSink(m_Sink.get());
    m_Sink->StartDependencyCheck();
}

AnalyticsInit::~AnalyticsInit() {
    if (m_Sink)
        Analytics::RemoveSink(m_Sink.get());
}

} // namespace game
