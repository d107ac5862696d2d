// The frame of every backend, written once. A backend is the loop's FrameHost: it owns the
// clock, the screen, the input devices, the drawing and the sound, and the loop calls its hooks
// in the frame's order:
//
//   1. the frame's length: the real time since the last frame, at most kMaxFrameSeconds so a
//      stall does not jump the game ahead (the first frame, and the first after the
//      background, last kFirstFrameSeconds);
//   2. beginFrame: the host follows the screen's size and hands over this frame's input;
//   3. the engine steps;
//   4. sound: paused while anything covers the game (a full-screen advert, the background),
//      else brought in line with the engine's audio sources;
//   5. record: the frame's draw list;
//   6. the FrameGate decides whether the frame is drawn (platform/draw/frame_gate.h), and
//      present draws and presents it, or only ends the frame;
//   7. flushStore: the settings store is written out if the frame changed it;
//   8. endFrame: the host's own figures and pacing.
//
// While the app is in the background (setBackground) the host runs no frames, so game time
// stands still; the game counts as covered, the sound pauses and the store is written out.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/input.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/frame_gate.h"

namespace platform {

class Engine;

/// The longest frame the engine is told about, seconds.
constexpr float kMaxFrameSeconds = 0.1f;
/// The length of a frame with none before it, seconds: one refresh of a 60 Hz display.
constexpr float kFirstFrameSeconds = 1.0f / 60.0f;

/// What endFrame is told about the frame that has just run.
struct FrameFacts {
    double start = 0;               // Seconds of real time, on the host's clock.
    std::optional<double> interval; // Seconds since the last frame's start; none for the first.
    bool drawn = false;             // The frame was drawn and presented.
    std::int64_t frames = 0;        // Frames run so far, this one included.
};

/// The backend's half of the frame. Every hook runs on the thread that runs the frames.
class FrameHost {
public:
    /// Seconds of real time on a steady clock.
    virtual double now() const = 0;
    /// Follows the screen's present size, and returns the input of the frame starting at `now`.
    virtual InputState beginFrame(double now) = 0;
    /// Pauses or resumes every sound.
    virtual void pauseAudio(bool paused) = 0;
    /// Brings the sound in line with the engine's audio sources (not while paused).
    virtual void updateAudio() = 0;
    /// Builds the frame's draw list into `list`, at `now`.
    virtual void record(double now, DrawList& list) = 0;
    /// True to draw this frame whatever the gate says (a screenshot waits for it, or every frame
    /// is drawn to measure drawing).
    virtual bool mustDraw() const = 0;
    /// Draws `list` and presents it when `draw`; either way ends the frame's drawing.
    virtual void present(const DrawList& list, bool draw) = 0;
    /// Writes out the settings store if it is dirty (the frame's end, the background).
    virtual void flushStore() = 0;
    /// After everything else in the frame.
    virtual void endFrame(const FrameFacts& facts) { (void)facts; }
    /// The app went to the background or came back, after the loop has done its part.
    virtual void backgroundChanged(bool background) { (void)background; }

protected:
    ~FrameHost() = default;
};

class FrameLoop {
public:
    /// Both must outlive the loop.
    FrameLoop(Engine& engine, FrameHost& host) : engine_(&engine), host_(&host) {}

    /// Runs one frame, as long as the host's clock says (see the file's header).
    void frame();
    /// Runs one frame `seconds` long, whatever the clock says: scripted runs choose their own.
    void frame(float seconds);

    /// The app goes to the background (true) or comes back. Going: the game is covered
    /// (Cover::Background), the sound pauses, the store is written out. Coming back: the time
    /// away is no frame's length.
    void setBackground(bool background);
    bool background() const { return background_; }

    /// The screen's pixels changed outside the draw list: the next frame is drawn.
    void invalidate() { gate_.invalidate(); }

    std::int64_t frames() const { return frames_; }
    /// Frames drawn and presented.
    std::uint64_t drawnFrames() const { return gate_.drawn(); }
    /// Of the last frame drawn: what of the screen differs from the frame drawn before it.
    const Damage& damage() const { return gate_.damage(); }
    /// The last frame's draw list, drawn or not.
    const DrawList& lastList() const { return list_; }
    /// Whether the sound is paused (the game is covered).
    bool audioPaused() const { return audioPaused_; }

private:
    void run(double start, float seconds, std::optional<double> interval);
    void followCover();

    Engine* engine_;
    FrameHost* host_;
    FrameGate gate_;
    DrawList list_; // This frame's, reused.
    std::optional<double> lastStart_;
    std::int64_t frames_ = 0;
    bool background_ = false;
    bool audioPaused_ = false;
};

} // namespace platform
