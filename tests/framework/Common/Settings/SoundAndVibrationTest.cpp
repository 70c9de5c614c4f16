/*
 * Checks how the sound and vibration toggles, the stored preferences, the streams and the device
 * outputs follow one another. Both preferences hold a deviation from the default and not the
 * setting itself: sound is on by default, so a stored 1 means off, and vibration is the stored
 * value XOR the configured default. Tests seed preferences and config before Start, flip a toggle,
 * then compare the store, the fakes and the recorded streams.
 */
#include "SettingsScene.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/Rx/SubjectStream.h"
#include "framework/Common/Settings/IUserUseSoundStream.h"
#include "framework/Common/Settings/IUserUseVibrationStream.h"
#include "framework/Common/Settings/IUserWantsToUseVibration.h"
#include "framework/Common/Settings/UserVibrationController.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

using Common::User::IUserUseSoundStream;
using Common::User::IUserUseVibrationStream;

namespace {

class SoundAndVibrationTest : public Testing::SettingsScene {};

TEST_F(SoundAndVibrationTest, ACleanInstallHasTheSoundOn) {
    Start();
    EXPECT_FALSE(preferences->HasKey("ToggleSound"));
    // The fake toggle is created off and the fake outputs at -1, so these values can only come
    // from start-up.
    EXPECT_TRUE(soundToggle->IsOn());
    EXPECT_EQ(volume->volume, 1.0f);
    EXPECT_EQ(soundAvailability->available, 1);
    EXPECT_EQ(Testing::Record(Get<IUserUseSoundStream>()).Values(), std::vector<bool>{true});
}

TEST_F(SoundAndVibrationTest, SwitchingTheSoundOffStoresAppliesAndTellsEveryListener) {
    Start();
    // Each recorder gets the current value on subscription and the change afterwards, hence {true,
    // false}; one made after the change gets just {false}.
    auto a = Testing::Record(Get<IUserUseSoundStream>());
    auto b = Testing::Record(Get<IUserUseSoundStream>());
    soundToggle->Set(false);
    // The stored flag is inverted: 1 records that the sound was switched off.
    EXPECT_EQ(preferences->GetInt("ToggleSound"), 1);
    EXPECT_EQ(volume->volume, 0.0f);
    EXPECT_EQ(soundAvailability->available, 0);
    EXPECT_EQ(a.Values(), (std::vector<bool>{true, false}));
    EXPECT_EQ(b.Values(), (std::vector<bool>{true, false}));
    EXPECT_EQ(Testing::Record(Get<IUserUseSoundStream>()).Values(), std::vector<bool>{false});

    // The next launch restores it without counting as a change.
    Stop();
    // Reset so that the 0 expected below has to come from the second launch and not from the
    // first.
    volume->volume = -1.0f;
    Start();
    EXPECT_FALSE(soundToggle->IsOn());
    EXPECT_EQ(volume->volume, 0.0f);
    EXPECT_EQ(soundAvailability->available, 0);
    EXPECT_EQ(preferences->GetInt("ToggleSound"), 1);
}

TEST_F(SoundAndVibrationTest, WithoutAudioBindingsTheSettingIsStillStored) {
    Start([](Di::Container&) {});
    Stop();
    // A new toggle starts off and without listeners. Start has to switch it on first, or
    // Set(false) would be no change and nothing would be stored.
    soundToggle = std::make_shared<Testing::FakeToggle>("ToggleSound");
    Start();
    soundToggle->Set(false);
    EXPECT_TRUE(Common::PlayerPrefsStream::GetInstance().GetBoolValue("ToggleSound"));
}

// One row of the truth table: enabled = stored XOR defaultOn, with an absent value counting as
// false. Default on with a stored 1 gives off; default off with a stored 1 gives on.
struct VibrationCase {
    bool defaultOn;
    std::optional<bool> stored;
    bool enabled;
};

class VibrationDefaults : public SoundAndVibrationTest,
                          public ::testing::WithParamInterface<VibrationCase> {};

TEST_P(VibrationDefaults, EnabledIsTheStoredValueXorThePlatformDefault) {
    const auto& c = GetParam();
    config.defaultVibrationOnAndroid = c.defaultOn;
    // With nothing stored the key is left absent, which is a different starting point from a
    // stored 0.
    if (c.stored)
        preferences->SetInt("ToggleVibration", *c.stored ? 1 : 0);
    Start();
    EXPECT_EQ(vibrationToggle->IsOn(), c.enabled);
    EXPECT_EQ(Testing::Record(Get<IUserUseVibrationStream>()).Values(), std::vector<bool>{c.enabled});

    vibrationToggle->Set(!c.enabled);
    // Stored is whether the new setting differs from the default. Default on and nothing stored:
    // enabled is true, switching off gives false != true, so 1. Default on and stored 1: switching
    // on gives true != true, so 0. The fallback of -1 keeps a missing key from passing as 0.
    EXPECT_EQ(preferences->GetInt("ToggleVibration", -1), (!c.enabled != c.defaultOn) ? 1 : 0);
    // A listener that arrives after the change starts from the new setting.
    EXPECT_EQ(Testing::Record(Get<IUserUseVibrationStream>()).Values(), std::vector<bool>{!c.enabled});
}

INSTANTIATE_TEST_SUITE_P(Settings, VibrationDefaults,
                         ::testing::Values(VibrationCase{true, std::nullopt, true},
                                           VibrationCase{false, std::nullopt, false},
                                           VibrationCase{true, true, false}, VibrationCase{false, true, true},
                                           VibrationCase{true, false, true},
                                           VibrationCase{false, false, false}),
                         [](const auto& entry) {
                             // Test names have to be unique and made of letters, digits and
                             // underscores, so the name is built from the default and the stored
                             // state.
                             return std::string(entry.param.defaultOn ? "DefaultOn" : "DefaultOff") +
                                    (!entry.param.stored   ? "_NothingStored"
                                     : *entry.param.stored ? "_Stored1"
                                                           : "_Stored0");
                         });

TEST_F(SoundAndVibrationTest, WithoutHapticFeedbackVibrationIsOffWhateverIsStored) {
    haptics->available = false;
    config.defaultVibrationOnAndroid = true;
    // Default on with a stored 0 would normally mean enabled, so the false below is due to the
    // missing haptics alone. The stream also completes, as no change can follow.
    preferences->SetInt("ToggleVibration", 0);
    Start();
    auto vibration = Testing::Record(Get<IUserUseVibrationStream>());
    EXPECT_EQ(vibration.Values(), std::vector<bool>{false});
    EXPECT_TRUE(vibration.recorder->Completed());
}

// Lets a test push feedback requests through OnNext while the controller sees the interface it is
// bound to. The using-declaration puts SubjectStream's Subscribe in this class's own scope, so
// lookup finds it there first.
class HapticRequests final : public Common::Rx::SubjectStream<Engine::HapticFeedback>,
                             public Common::User::IUserWantsToUseVibration {
public:
    using Common::Rx::SubjectStream<Engine::HapticFeedback>::Subscribe;
};

TEST_F(SoundAndVibrationTest, FeedbackIsPlayedOnlyWhileVibrationIsEnabled) {
    config.defaultVibrationOnAndroid = true;
    auto requests = std::make_shared<HapticRequests>();
    Start([&](Di::Container& container) {
        container.Bind<Common::User::IUserWantsToUseVibration>().FromInstance(
            std::static_pointer_cast<Common::User::IUserWantsToUseVibration>(requests));
        // Nothing resolves the controller, so NonLazy is what gets it created and subscribed when
        // the scene starts.
        container.Bind<Common::User::UserVibrationController>().AsSingle().NonLazy();
    });
    requests->OnNext(Engine::HapticFeedback::LightImpact);
    vibrationToggle->Set(false);
    requests->OnNext(Engine::HapticFeedback::HeavyImpact);
    vibrationToggle->Set(true);
    requests->OnNext(Engine::HapticFeedback::Success);
    // The request made while vibration was off is dropped, not held back: HeavyImpact does not
    // turn up after the toggle is on again.
    EXPECT_EQ(haptics->played, (std::vector<Engine::HapticFeedback>{Engine::HapticFeedback::LightImpact,
                                                                    Engine::HapticFeedback::Success}));
}

}  // namespace
