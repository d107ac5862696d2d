// The music and sound-effect players on the real main scene, headless: their switches in the
// settings store and the music's single player across reloads.
#include <gtest/gtest.h>

#include "platform/world/audio_source.h"
#include "support/game_fixture.h"

using namespace platform;
using test_support::GameFixture;

namespace {

TEST(SoundPlayers, FollowTheirSwitchesWithinAFrameAndTheMusicOutlivesReloads) {
    GameFixture f;
    f.load();
    EXPECT_EQ(f.store().getString("Sound"), "On");
    EXPECT_EQ(f.store().getString("BGMusic"), "On");
    auto* music = f.find("BGSounds")->get<AudioSource>();
    const auto serial = music->playSerial();
    EXPECT_TRUE(music->isPlaying());
    f.store().setString("Sound", "off");
    f.store().setString("BGMusic", "Off");
    f.game().step();
    EXPECT_TRUE(f.find("ObjectHitSounds")->get<AudioSource>()->mute);
    EXPECT_TRUE(music->mute);
    EXPECT_TRUE(music->isPlaying()) << "muted, not stopped";

    f.engine().requestSceneLoad(0);
    f.game().step(2);
    EXPECT_EQ(f.find("BGSounds")->get<AudioSource>(), music) << "the first player survives";
    EXPECT_EQ(music->playSerial(), serial) << "and the music did not restart";
    f.store().setString("BGMusic", "On");
    f.game().step();
    EXPECT_FALSE(music->mute);
}

} // namespace
