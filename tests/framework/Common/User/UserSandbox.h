#pragma once

#include "engine/core/WallClock.h"
#include "engine/platform/MemoryObscuredStore.h"
#include "engine/platform/MemoryPreferencesStore.h"
#include "framework/Common/Config/ApplicationConfig.h"
#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/User/User.h"
#include "framework/Localization/LocalizationManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Testing {

// The obscured store in memory, whose writes can be made to fail the way the real store's do:
// logged there, nothing thrown, the old value kept.
class FlakyObscuredStore final : public Engine::IObscuredStore {
public:
    bool failWrites = false;

    bool HasKey(std::string_view key) const override { return _store.HasKey(key); }
    void Delete(std::string_view key) override { _store.Delete(key); }
    std::vector<std::uint8_t> GetBytes(std::string_view key) const override { return _store.GetBytes(key); }
    void SetBytes(std::string_view key, std::span<const std::uint8_t> value) override {
        if (!failWrites)
            _store.SetBytes(key, value);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        return _store.GetString(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override {
        if (!failWrites)
            _store.SetString(key, value);
    }
    void Flush() override { _store.Flush(); }
    int FlushCount() const { return _store.FlushCount(); }

private:
    Engine::MemoryObscuredStore _store;
};

// Every process-wide service the user model touches, fresh for each test: preferences and
// obscured store in memory, the localisation manager back to English, a fake clock.
class UserSandbox : public ::testing::Test {
protected:
    UserSandbox() {
        Common::PlayerPrefsStream::GetInstance().SetStore(preferences);
        Common::DataStorage::SetObscuredStore(obscured);
        Localization::LocalizationManager::Instance().Reset();
        config.startingCredits = 10;
    }
    ~UserSandbox() override {
        Common::PlayerPrefsStream::GetInstance().Reset();
        Common::DataStorage::Reset();
        Localization::LocalizationManager::Instance().Reset();
    }

    std::optional<Common::User::UserData> Stored(const std::string& guid) const {
        return Common::DataStorage::LoadFromObscuredPref<Common::User::UserData>(guid);
    }

    LogCapture log;
    std::shared_ptr<Engine::MemoryPreferencesStore> preferences =
        std::make_shared<Engine::MemoryPreferencesStore>();
    std::shared_ptr<FlakyObscuredStore> obscured = std::make_shared<FlakyObscuredStore>();
    std::shared_ptr<Engine::FakeWallClock> clock = std::make_shared<Engine::FakeWallClock>();
    Common::ApplicationConfig config;
};

}  // namespace Testing
