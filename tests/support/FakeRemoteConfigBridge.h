#pragma once

#include "framework/Firebase/RemoteConfig/IFirebaseRemoteConfigBridge.h"

#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <vector>

namespace Testing {

// A remote-configuration bridge the test drives by hand: it answers GetString from `values`
// (then from the registered defaults), keeps fetch handlers until the test completes them, and
// records what it was asked.
class FakeRemoteConfigBridge final : public Firebase::RemoteConfig::IFirebaseRemoteConfigBridge {
public:
    struct Calls {
        int configure = 0;
        int activate = 0;
        std::vector<std::int64_t> fetchExpirations;  // -1 for a fetch that names none
        std::vector<std::string> readKeys;           // GetString keys, in order
        std::vector<Firebase::RemoteConfig::RemoteConfigDefaults> defaults;
    };

    // The bridge belongs to the service; the test keeps these to look and steer.
    explicit FakeRemoteConfigBridge(Calls& calls, std::map<std::string, std::string>& values)
        : _calls(calls), _values(values) {}

    void Configure(bool) override { ++_calls.configure; }
    bool ActivateFetched() override {
        ++_calls.activate;
        return true;
    }
    void Fetch(std::int64_t seconds, FetchHandler handler) override {
        _calls.fetchExpirations.push_back(seconds);
        _handlers.push_back(std::move(handler));
    }
    void Fetch(FetchHandler handler) override { Fetch(-1, std::move(handler)); }

    bool GetBool(std::string_view key) override { return GetString(key) == "true"; }
    std::vector<std::uint8_t> GetByteArray(std::string_view key) override {
        std::string text = GetString(key);
        return {text.begin(), text.end()};
    }
    double GetDouble(std::string_view key) override {
        const std::string text = GetString(key);
        try {
            return text.empty() ? 0.0 : std::stod(text);
        } catch (const std::exception&) {
            return 0.0;
        }
    }
    std::int64_t GetLong(std::string_view key) override {
        const std::string text = GetString(key);
        try {
            return text.empty() ? 0 : std::stoll(text);
        } catch (const std::exception&) {
            return 0;
        }
    }
    std::string GetString(std::string_view key) override {
        _calls.readKeys.emplace_back(key);
        if (auto it = _values.find(std::string(key)); it != _values.end())
            return it->second;
        if (!_calls.defaults.empty())
            for (const auto& [name, value] : _calls.defaults.back())
                if (name == key)
                    if (const auto* text = std::get_if<std::string>(&value))
                        return *text;
        return {};
    }
    void SetDefaults(Firebase::RemoteConfig::RemoteConfigDefaults defaults) override {
        _calls.defaults.push_back(std::move(defaults));
    }

    // Runs every pending handler with `success`, as the plugin's completion message would.
    void CompleteFetches(bool success) {
        auto handlers = std::move(_handlers);
        _handlers.clear();
        for (auto& handler : handlers)
            handler(success);
    }
    std::size_t PendingFetches() const { return _handlers.size(); }

private:
    Calls& _calls;
    std::map<std::string, std::string>& _values;
    std::vector<FetchHandler> _handlers;
};

}  // namespace Testing
