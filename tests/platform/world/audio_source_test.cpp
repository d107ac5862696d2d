// Audio sources as the backend sees them: play, restart, stop, mute, clip length, play on awake.
#include "platform/world/audio_source.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/backends/headless/headless_backend.h"
#include "platform/core/scene_file.h"

using namespace platform;

namespace {

// Runs an audio source in a headless game and checks what a backend can read from it: the playing
// flag, the effective volume and a serial that play() raises by one. A backend can tell a restart
// from a clip still running by that serial, since the playing flag stays true in both cases. The
// fixture's members initialise in declaration order, so the game must come first, then the object
// made in its scene, then the source added to that object. Tests change the source, move time with
// step() or run(), and read the state again; the last ones load sources from scene text and copy
// them.
struct Player {
    HeadlessGame game;
    SceneObject& object = game.scene().createObject("ClickSounds");
    AudioSource& source = object.add<AudioSource>();
};

TEST(AudioSource, PlayStartsFromTheBeginningAndAgainWhilePlaying) {
    Player p;
    EXPECT_FALSE(p.source.isPlaying());
    EXPECT_EQ(p.source.playSerial(), 0u);
    p.source.play();
    EXPECT_TRUE(p.source.isPlaying());
    EXPECT_EQ(p.source.playSerial(), 1u);
    p.game.step();
    p.source.play();
    EXPECT_TRUE(p.source.isPlaying());
    EXPECT_EQ(p.source.playSerial(), 2u) << "the backend restarts the clip";
    // Stopping clears the flag but leaves the serial at 2, so the serial counts starts and says
    // nothing about whether sound is playing now.
    p.source.stop();
    EXPECT_FALSE(p.source.isPlaying());
    EXPECT_EQ(p.source.playSerial(), 2u);
}

TEST(AudioSource, MuteSilencesWithoutStopping) {
    Player p;
    p.source.volume = 0.8f;
    p.source.play();
    p.source.mute = true;
    p.game.step(10);
    EXPECT_TRUE(p.source.isPlaying());
    EXPECT_FLOAT_EQ(p.source.effectiveVolume(), 0.0f);
    p.source.mute = false;
    EXPECT_FLOAT_EQ(p.source.effectiveVolume(), 0.8f);
    EXPECT_EQ(p.source.playSerial(), 1u) << "unmuting does not restart";
    // The volume field accepts 3.0, and effectiveVolume() limits the result to 1.0.
    p.source.volume = 3.0f;
    EXPECT_FLOAT_EQ(p.source.effectiveVolume(), 1.0f);
}

TEST(AudioSource, KnownLengthEndsPlaybackInRealTimeUnlessLooping) {
    Player p;
    p.source.clipSeconds = 0.5f;
    p.game.engine().time().timeScale = 0; // A paused game does not pause its sounds.
    p.source.play();
    // At 0.4 s the 0.5 s clip is still running; the next 0.2 s takes it to 0.6 s, past its end.
    p.game.run(0.4f, 0.1f);
    EXPECT_TRUE(p.source.isPlaying());
    p.game.run(0.2f, 0.1f);
    EXPECT_FALSE(p.source.isPlaying());

    p.source.play(); // Restarting measures from the new start.
    // If time still counted from the first start, 1.0 s would have passed here and the clip would
    // be over.
    p.game.run(0.4f, 0.1f);
    EXPECT_TRUE(p.source.isPlaying());

    // Looping is switched on in mid-clip, and 2.4 s after the start the source still plays.
    p.source.loop = true;
    p.game.run(2.0f, 0.1f);
    EXPECT_TRUE(p.source.isPlaying());
}

TEST(AudioSource, UnknownLengthPlaysUntilStopped) {
    Player p;
    p.source.play();
    p.game.run(60.0f, 0.5f);
    EXPECT_TRUE(p.source.isPlaying());
}

TEST(AudioSource, DisablingOrDeactivatingStops) {
    Player p;
    // clipSeconds and loop keep their defaults here, so nothing but the disabling can end the
    // sound.
    p.source.play();
    p.source.setEnabled(false);
    EXPECT_FALSE(p.source.isPlaying());
    p.source.setEnabled(true);
    // Play again, so that the deactivation below has a running source to stop.
    p.source.play();
    p.object.setActive(false);
    EXPECT_FALSE(p.source.isPlaying());
}

TEST(AudioSource, PlayOnAwakeStartsWhenTheObjectFirstBecomesActive) {
    HeadlessGame game;
    auto build = parseScene(R"({"objects": [
        {"name": "BGSounds", "components": [{"type": "AudioSource", "clip": "sounds/music.ogg",
                                             "loop": true, "volume": 0.5, "playOnAwake": true}]},
        {"name": "Later", "active": false,
         "components": [{"type": "AudioSource", "playOnAwake": true}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "mute": true}]}]})",
                            "audio.json", game.engine().types(), game.engine().assets());
    ASSERT_TRUE(build) << build.error();
    game.engine().setBuildScenes({*build});
    game.engine().loadScene(0);
    const AudioSource* music = game.scene().find("BGSounds")->get<AudioSource>();
    EXPECT_EQ(music->clip, "sounds/music.ogg");
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 0.5f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(game.scene().find("Quiet")->get<AudioSource>()->isPlaying());
    EXPECT_TRUE(game.scene().find("Quiet")->get<AudioSource>()->mute);

    SceneObject* later = game.scene().findIncludingInactive("Later");
    AudioSource* source = later->get<AudioSource>();
    EXPECT_FALSE(source->isPlaying());
    later->setActive(true);
    EXPECT_TRUE(source->isPlaying());
    later->setActive(false);
    later->setActive(true);
    EXPECT_FALSE(source->isPlaying()) << "only the first activation plays";
    EXPECT_EQ(source->playSerial(), 1u);
}

TEST(AudioSource, BackendSeesLiveSourcesAndClonesStartSilent) {
    Player p;
    p.source.clip = "sounds/click.wav";
    p.source.play();
    // The original is playing when it is copied, so a clone that took over run-time state would
    // show it below; the clip name is carried over, the flag and serial are not.
    SceneObject& copy = p.game.scene().instantiate(p.object, {});
    const AudioSource* cloned = copy.get<AudioSource>();
    EXPECT_EQ(cloned->clip, "sounds/click.wav");
    EXPECT_FALSE(cloned->isPlaying());
    EXPECT_EQ(cloned->playSerial(), 0u);
    WorldSystem* world = worldOf(p.game.engine());
    EXPECT_EQ(world->audioSources().size(), 2u);
    p.game.scene().destroy(p.object);
    // The list is read after a step, when the destroyed object's source has left it and the
    // clone's remains.
    p.game.step();
    ASSERT_EQ(world->audioSources().size(), 1u);
    EXPECT_EQ(world->audioSources()[0], cloned);
}

} // namespace
