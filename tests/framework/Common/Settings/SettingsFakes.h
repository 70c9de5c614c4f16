/*
 * Test doubles that stand in for widgets and platform services. The button and toggle each hold a
 * subject: a test calls Click or Set, and whatever subscribed to the observable gets the event.
 * The others do no real work and keep what they were given in public members for a test to
 * compare.
 */
#pragma once

#include "engine/platform/IHaptics.h"
#include "engine/platform/IShareSheet.h"
#include "engine/platform/IUrlOpener.h"
#include "framework/Common/Settings/ISoundOutput.h"
#include "framework/Common/UI/IButton.h"
#include "framework/Common/UI/IToggle.h"
#include "rx/Subject.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

// A button the test clicks; like a real one, it ignores clicks while not interactable.
class FakeButton final : public Common::UI::IButton {
public:
    explicit FakeButton(std::string id) : _id(std::move(id)) {}

    const std::string& Id() const override { return _id; }
    Rx::Observable<Rx::Unit> OnClick() override { return _clicks.AsObservable(); }
    bool IsInteractable() const override { return _interactable; }
    void SetInteractable(bool interactable) override { _interactable = interactable; }

    void Click() {
        // The check is made per click, so a subscription made while the button is disabled
        // delivers once it is interactable again.
        if (_interactable)
            _clicks.OnNext(Rx::Unit{});
    }
    bool HasListeners() const { return _clicks.HasObservers(); }

private:
    std::string _id;
    bool _interactable = true;
    Rx::Subject<Rx::Unit> _clicks;
};

class FakeToggle final : public Common::UI::IToggle {
public:
    explicit FakeToggle(std::string id, bool on = false) : _id(std::move(id)), _on(on) {}

    const std::string& Id() const override { return _id; }
    bool IsOn() const override { return _on; }
    // Set(false) on a toggle that is already off emits nothing. The value is stored before the
    // event, so a listener reading IsOn sees the new one.
    void Set(bool on) override {
        if (on == _on)
            return;
        _on = on;
        _changes.OnNext(on);
    }
    void SetWithoutNotify(bool on) override { _on = on; }
    Rx::Observable<bool> OnValueChanged() override { return _changes.AsObservable(); }

private:
    std::string _id;
    bool _on;
    Rx::Subject<bool> _changes;
};

class FakeUrlOpener final : public Engine::IUrlOpener {
public:
    bool OpenUrl(std::string_view url) override {
        // A string_view does not own its text, so a copy is kept for later checks.
        opened.emplace_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class FakeShareSheet final : public Engine::IShareSheet {
public:
    bool ShareText(std::string_view text) override {
        shared.emplace_back(text);
        return true;
    }
    std::vector<std::string> shared;
};

class FakeHaptics final : public Engine::IHaptics {
public:
    explicit FakeHaptics(bool isAvailable) : available(isAvailable) {}
    bool IsAvailable() const override { return available; }
    void Play(Engine::HapticFeedback feedback) override { played.push_back(feedback); }
    bool available;
    std::vector<Engine::HapticFeedback> played;
};

class FakeListenerVolume final : public Common::User::IListenerVolume {
public:
    void SetGlobalVolume(float value) override { volume = value; }
    float volume = -1.0f;  // never set
};

class FakeSoundAvailability final : public Common::User::ISoundAvailability {
public:
    // Three states: -1 before the first call, then 0 or 1, so "set to false" differs from "not
    // set".
    void SetAvailable(bool value) override { available = value ? 1 : 0; }
    int available = -1;  // never set
};

}  // namespace Testing
