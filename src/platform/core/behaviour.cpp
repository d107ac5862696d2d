#include "platform/core/behaviour.h"

#include <algorithm>
#include <optional>

#include "platform/base/contract.h"
#include "platform/core/engine.h"

namespace platform {

Behaviour::~Behaviour() = default;

SettingsStore& Behaviour::store() const {
    return engine().store();
}
Input& Behaviour::input() const {
    return engine().input();
}
GameClock& Behaviour::time() const {
    return engine().time();
}
DebugLog& Behaviour::log() const {
    return engine().log();
}
Assets& Behaviour::assets() const {
    return engine().assets();
}
DeviceServices& Behaviour::device() const {
    return engine().device();
}

SceneObject* Behaviour::findObject(std::string_view nameOrPath) const {
    return engine().scene().find(nameOrPath);
}

// A null `type` means the object itself was not found; otherwise the object exists and the
// component is named by its type table entry, or by the raw typeid name when it has none.
void Behaviour::reportMissing(std::string_view nameOrPath, const std::type_info* type) const {
    std::string line = "'" + object().path() + "' looked for '" + std::string(nameOrPath) + "'";
    if (type) {
        const TypeInfo* info = engine().types().find(std::type_index(*type));
        line += ", which has no " + (info ? info->name : std::string(type->name())) + " component";
    } else {
        line += ", which is not an active object of the scene";
    }
    engine().diagnoseOnce(line);
}

void Behaviour::needFailed(std::string_view nameOrPath, const std::type_info& type) const {
    const TypeInfo* self = engine().types().find(std::type_index(typeid(*this)));
    contractBroken((self ? self->name : typeLabel(typeid(*this))) + " on '" + object().path() +
                   "' needs " +
                   (type == typeid(SceneObject) ? "" : "the " + typeLabel(type) + " ") + "'" +
                   std::string(nameOrPath) + "' active now, and there is none");
}

std::string brokenContract(Behaviour& behaviour) {
    const TypeInfo* type = behaviour.engine().types().find(std::type_index(typeid(behaviour)));
    if (!type || type->requirements.empty())
        return {};
    std::string problems;
    for (const Requirement& r : type->requirements)
        if (std::string problem = r.problem(behaviour); !problem.empty())
            problems += (problems.empty() ? "" : "; ") + problem;
    if (problems.empty())
        return {};
    return type->name + " on '" + behaviour.object().path() + "': " + problems;
}

bool Behaviour::callHandler(std::string_view objectName, std::string_view typeName,
                            std::string_view method) const {
    return invokeHandler(objectName, typeName, method, std::nullopt);
}

bool Behaviour::callHandler(std::string_view objectName, std::string_view typeName,
                            std::string_view method, std::int32_t arg) const {
    return invokeHandler(objectName, typeName, method, arg);
}

bool Behaviour::invokeHandler(std::string_view objectName, std::string_view typeName,
                              std::string_view method, std::optional<std::int32_t> arg) const {
    Engine& e = engine();
    SceneObject* target = e.scene().find(objectName);
    const TypeInfo* type = e.types().find(typeName);
    Component* component = target && type ? type->findOn(*target) : nullptr;
    if (component) {
        auto handler = type->methods.find(method);
        // The handler's form must match the call: one that takes an integer is refused without
        // `arg`, and one that takes none is refused with it, so the 0 passed below is just filler.
        if (handler != type->methods.end() && handler->second.takesInt == arg.has_value()) {
            handler->second.invoke(*component, arg.value_or(0));
            return true;
        }
    }
    e.diagnoseOnce("'" + object().path() + "' could not call " + std::string(typeName) + "." +
                   std::string(method) + " on '" + std::string(objectName) + "'");
    return false;
}

SceneObject* Behaviour::instantiate(const SceneObject& original, Vec3 position) const {
    return &engine().scene().instantiate(original, position);
}

void Behaviour::destroy(SceneObject& target, float delaySeconds) const {
    engine().scene().destroy(target, delaySeconds);
}

void Behaviour::onEnabledChanged() {
    SceneObject& o = object();
    Scene& scene = o.scene();
    if (!o.live_ || o.destroyed())
        return;
    if (enabled()) {
        // While the scene loads nothing is woken here; disabling below has no such exception.
        if (o.activeInHierarchy() && !scene.isLoading_)
            scene.awakeAndEnable(*this);
    } else {
        scene.disable(*this);
    }
}

void Behaviour::startSequence(std::string name, Sequence sequence) {
    if (!sequence.valid())
        return;
    if (!object().activeInHierarchy() || object().destroyed()) {
        engine().diagnostics().report("'" + object().path() + "' cannot start the sequence '" +
                                      name + "' while it is inactive");
        return;
    }
    auto entry = std::make_unique<Running>();
    entry->name = std::move(name);
    entry->sequence = std::move(sequence);
    // The entry lives on the heap, so `r` stays valid if the sequence starts others and the vector
    // grows.
    Running& r = *entry;
    sequences_.push_back(std::move(entry));
    runStep(r);
    compactSequences();
}

void Behaviour::runStep(Running& r) {
    r.running = true;
    ++runningDepth_;
    // The sequence may stop itself or its siblings in here; the raised depth keeps their entries
    // from being freed.
    const float waitSeconds = r.sequence.resume();
    --runningDepth_;
    r.running = false;
    // A negative result means the sequence has ended; a wait of 0 is kept and resumes in a later
    // frame.
    if (waitSeconds < 0.0f) {
        r.stopped = true;
        return;
    }
    const GameClock& clock = engine().time();
    r.wakeTime = clock.time + waitSeconds;
    r.waitFrame = clock.frameCount;
}

void Behaviour::resumeDue(double now, std::int64_t frame) {
    ++runningDepth_;
    // Sequences started while we walk wait for the next frame: walk the ones present now.
    const std::size_t n = sequences_.size();
    for (std::size_t k = 0; k < n; ++k) {
        Running& r = *sequences_[k];
        // The small margin forgives rounding: a wait due at 2.0 is resumed at 1.9999995. The frame
        // test stops a sequence that began its wait in this frame from running again in it.
        if (r.stopped || r.running || r.waitFrame >= frame || now + 1e-6 < r.wakeTime)
            continue;
        runStep(r);
    }
    --runningDepth_;
    compactSequences();
}

void Behaviour::compactSequences() {
    if (runningDepth_ > 0)
        return; // A sequence is on the stack: its frame must outlive this call.
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [](const auto& r) { return r->stopped && !r->running; }),
                     sequences_.end());
}

// A sequence that stops itself still runs on to its next wait, then is not resumed.
void Behaviour::stopSequence(std::string_view name) {
    for (auto& r : sequences_)
        if (r->name == name)
            r->stopped = true;
    compactSequences();
}

void Behaviour::stopAllSequences() {
    for (auto& r : sequences_)
        r->stopped = true;
    compactSequences();
}

bool Behaviour::sequenceRunning(std::string_view name) const {
    return std::any_of(sequences_.begin(), sequences_.end(),
                       [name](const auto& r) { return !r->stopped && r->name == name; });
}

} // namespace platform
