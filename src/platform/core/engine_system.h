// The base of the engine's subsystems: what joins the frame at fixed points, without pulling
// in the engine's services.
#pragma once

namespace platform {

class Engine;

/// A subsystem that joins the frame at fixed points (adverts, interface events, animation,
/// drawing bookkeeping). Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// After the input is latched, before the clock advances: what covers the game
    /// (Engine::setCovered) is decided here, so this frame's game time and input follow it.
    /// `realSeconds` is the frame's length in real time.
    virtual void beginFrame(Engine&, float realSeconds) { (void)realSeconds; }
    /// After the clock has advanced, before any start or per-frame step.
    virtual void earlyUpdate(Engine&) {}
    /// After the sequences have resumed, before destroys and reloads take effect.
    virtual void lateUpdate(Engine&) {}
};

} // namespace platform
