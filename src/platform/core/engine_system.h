// The base of the engine's subsystems: what joins the frame at fixed points, without pulling
// in the engine's services.
#pragma once

namespace platform {

class Engine;

/// A subsystem that joins the frame at fixed points (interface events, animation, drawing
/// bookkeeping). Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// After the input is latched, before any start or per-frame step.
    virtual void earlyUpdate(Engine&) {}
    /// After the sequences have resumed, before destroys and reloads take effect.
    virtual void lateUpdate(Engine&) {}
};

} // namespace platform
