#include "platform/core/engine.h"

namespace platform {

Engine::Engine(const EngineServices& services)
    : diagnostics_(&services.diagnostics), store_(&services.store),
      ownAssets_(services.assets
                     ? nullptr
                     : std::make_unique<Assets>(services.assetRoot, services.diagnostics)),
      assets_(services.assets ? services.assets : ownAssets_.get()),
      device_(services.device, services.diagnostics, services.seed),
      scene_(std::make_unique<Scene>(*this)) {}

Engine::~Engine() {
    // Behaviours' destroy steps may still use the services: tear the scene down first.
    scene_.reset();
}

void Engine::diagnoseOnce(const std::string& line) {
    if (diagnosed_.insert(line).second)
        diagnostics_->report(line);
}

void Engine::addSystem(std::unique_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
}

void Engine::setBuildScenes(std::vector<SceneBuilder> scenes) {
    buildScenes_ = std::move(scenes);
}

void Engine::loadScene(int buildIndex) {
    // An older request is dropped, or step() would replace this scene at the end of its frame.
    pendingLoad_.reset();
    performLoad(buildIndex);
}

void Engine::requestSceneLoad(int buildIndex) {
    pendingLoad_ = buildIndex;
}

void Engine::performLoad(int buildIndex) {
    // A bad index leaves the current scene and loadedIndex_ as they are.
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildScenes_.size()) {
        diagnostics_->report("there is no scene with build index " + std::to_string(buildIndex));
        return;
    }
    scene_->clearForReload();
    scene_->beginLoad();
    buildScenes_[static_cast<std::size_t>(buildIndex)](*scene_);
    scene_->endLoad();
    loadedIndex_ = buildIndex;
}

void Engine::setCovered(Cover by, bool covered) {
    const auto bit = static_cast<std::uint8_t>(by);
    covers_ = covered ? static_cast<std::uint8_t>(covers_ | bit)
                      : static_cast<std::uint8_t>(covers_ & ~bit);
}

void Engine::step(float seconds, const InputState& input) {
    const float real = seconds < 0.0f ? 0.0f : seconds;
    input_.latch(input);
    for (auto& s : systems_)
        s->beginFrame(*this, real);
    clock_.advance(real, covered());
    if (covered())
        input_.withholdFromGame();
    for (auto& s : systems_)
        s->earlyUpdate(*this);
    scene_->runStarts();
    scene_->runUpdates();
    scene_->runSequences(clock_.time, clock_.frameCount);
    for (auto& s : systems_)
        s->lateUpdate(*this);
    scene_->finishFrame(clock_.time);
    if (pendingLoad_) {
        const int index = *pendingLoad_;
        pendingLoad_.reset();
        performLoad(index);
    }
}

void Engine::flush() {
    if (store_->dirty())
        store_->flush();
}

} // namespace platform
