// AnalyticsInit: the scene component that starts the analytics file sink when play begins.
#pragma once

#include "engine/scene/Component.h"
#include "game/base/Analytics.h"

#include <filesystem>
#include <memory>

namespace game {

// AnalyticsInit: prepares the analytics logger when play begins. Its start hook starts the
// dependency check of the analytics sink (the JSON lines file in the data folder), which runs
// on a worker thread; nothing in the game waits for it, and a failure is logged there.
class AnalyticsInit : public engine::Component {
public:
    // Where the events go; set before the component starts.
    std::filesystem::path SinkFile;
    // The sink, once the start hook has made it (the analytics "application handle").
    AnalyticsFile* app() const { return m_Sink.get(); }

    void Start() override;
    ~AnalyticsInit() override;

private:
    std::unique_ptr<AnalyticsFile> m_Sink;
};

} // namespace game
