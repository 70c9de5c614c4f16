/*
 * Exercises the sound manager in a live scene, with a silent audio device that records which clips
 * were played. The fixture puts two effect sources and one music source on a single object, and
 * the inherited frame driver advances a fake clock so that clips can run out. The tests cover busy
 * sources, the availability switch, the announcements of played sounds, the single instance and
 * the component that plays a sound when enabled.
 */
#include "../Common/Anim/FrameDriver.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "framework/Audio/SoundAnimationPlayer.h"
#include "framework/Audio/SoundManager.h"
#include "support/LogCapture.h"

#include <filesystem>

namespace {

using Audio::SoundManager;
using Testing::FrameDriver;

// The clip takes its name from the file, which is what the play records are compared with. A load
// error is recorded with EXPECT, because ASSERT cannot be used in a function that returns a value;
// the caller then gets null.
std::shared_ptr<const Engine::AudioClip> Sound(const char* name) {
    auto clip = Engine::AudioClip::LoadWav(std::filesystem::path(VARNEL_CONTENT_DIR) / "sounds" /
                                           (std::string(name) + ".wav"));
    EXPECT_TRUE(clip) << clip.Error();
    return clip ? clip.Value() : nullptr;
}

class SoundManagerTest : public FrameDriver {
protected:
    void SetUp() override {
        // The base creates the scene, so it has to run before any object is added.
        FrameDriver::SetUp();
        // The tests count plays from zero, so each one begins with a fresh installation of the
        // device.
        Engine::AudioDevice::Install(nullptr);
        auto& object = scene->CreateGameObject("Sound");
        first = &object.AddComponent<Engine::AudioSource>();
        second = &object.AddComponent<Engine::AudioSource>();
        music = &object.AddComponent<Engine::AudioSource>();
        // The order of the list matters: the manager tries first before second, and music has its
        // own source outside the list.
        manager = &object.AddComponent<SoundManager>(std::vector<Engine::AudioSource*>{first, second}, music);
    }
    void TearDown() override {
        // Destroys the scene, and the sources with it, before the device is replaced.
        FrameDriver::TearDown();
        Engine::AudioDevice::Install(nullptr);
    }
    const std::vector<Engine::SilentAudioDevice::PlayRecord>& Played() const {
        return Engine::AudioDevice::Silent()->Played();
    }

    Engine::AudioSource* first = nullptr;
    Engine::AudioSource* second = nullptr;
    Engine::AudioSource* music = nullptr;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, EffectsTakeTheFirstFreeSourceAndAreDroppedWhenAllAreBusy) {
    ASSERT_EQ(SoundManager::GetInstance(), manager);
    manager->SetAvailable(true);
    auto win = Sound("win");
    Testing::LogCapture log;
    manager->PlaySingle(win);
    manager->PlaySingle(win);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    // Both sources are busy now, so these two calls are dropped with one warning each: four
    // requests, two plays, two warnings.
    manager->PlaySingle(win);
    manager->PlaySingle(win);
    EXPECT_EQ(Played().size(), 2u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Cannot find availabble audioSource, maybe you should add 1"));

    // 30 frames of 0.1 seconds move the fake clock on by 3 seconds.
    Frames(30);  // the win jingle is over
    manager->PlaySingle(Sound("click"));
    EXPECT_EQ(Played().back().clip, "click");
    EXPECT_EQ(first->Clip()->Name(), "click");
}

TEST_F(SoundManagerTest, NothingPlaysUntilSoundIsAvailable) {
    Testing::LogCapture log;
    manager->PlaySingle(Sound("pop"));
    manager->PlayMusic(Sound("win"));
    // Requests made while sound is unavailable are dropped silently, unlike those that find all
    // sources busy, which log a warning.
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(log.Lines().empty());
    manager->SetAvailable(true);
    manager->PlayMusic(Sound("win"));
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(SoundManagerTest, OnlyTheSoundsThatStartAreAnnouncedWithTheirSource) {
    std::vector<std::pair<std::string, std::string>> heard;
    auto subscription = manager->OnPlayed().Subscribe(
        [&heard](const Audio::SoundPlayed& played) { heard.emplace_back(played.clip, played.source); });
    manager->PlaySingle(Sound("pop"));  // not available yet
    manager->SetAvailable(true);
    auto win = Sound("win");
    for (int i = 0; i < 3; ++i)  // the third finds every source busy
        manager->PlaySingle(win);
    manager->PlayMusic(Sound("music"));
    using Heard = std::pair<std::string, std::string>;
    // The source is given by the name of its game object, so effects and music all report "Sound".
    // The early "pop" and the third "win" are missing because they never started.
    EXPECT_EQ(heard, (std::vector<Heard>{{"win", "Sound"}, {"win", "Sound"}, {"music", "Sound"}}));
    // The callback refers to the local list, so it has to be detached before that list goes out of
    // scope.
    subscription.Dispose();
}

TEST_F(SoundManagerTest, ASecondManagerIsRefusedAndTheFirstStaysTheInstance) {
    Testing::LogCapture log;
    auto& other = scene->CreateGameObject("Another").AddComponent<SoundManager>();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Multiple SoundManager not allowed"));
    EXPECT_EQ(SoundManager::GetInstance(), manager);
    EXPECT_TRUE(manager->SurvivesSceneChanges());
    // The refused component stays in the scene, but it is neither the instance nor kept across
    // scene changes.
    EXPECT_FALSE(other.SurvivesSceneChanges());
    Engine::Destroy(manager->GameObject());
    // Destruction is completed at the end of a frame, so the instance is checked after one. It
    // becomes null and does not pass to the second manager.
    Frame();
    EXPECT_EQ(SoundManager::GetInstance(), nullptr);
}

TEST_F(SoundManagerTest, ASoundAnimationPlayerPlaysEachTimeItIsEnabled) {
    manager->SetAvailable(true);
    auto& panel = scene->CreateGameObject("Panel");
    // The object is already active, so adding the component enables it and plays the sound at
    // once.
    panel.AddComponent<Audio::SoundAnimationPlayer>(Sound("pop"));
    ASSERT_EQ(Played().size(), 1u);
    panel.SetActive(false);
    Frames(5);
    panel.SetActive(true);
    EXPECT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played()[1].clip, "pop");

    // Without a manager it plays nothing, quietly.
    Engine::Destroy(manager->GameObject());
    // Lets the destruction finish, so that the player finds no manager when it is enabled again.
    Frame();
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(Played().size(), 2u);
}

}  // namespace
