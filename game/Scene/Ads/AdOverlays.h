#pragma once

#include "engine/core/Component.h"
#include "game/Scene/Ads/IAdPresentation.h"
#include "rx/Disposable.h"

#include <memory>
#include <string>

namespace Common::UI {
class AnimationPreClickButton;
}
namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Canvas;
class GraphicRaycaster;
class Image;
class RectTransform;
class Text;
}  // namespace Engine::UI

// A full-screen ad over every view: shown while the network has an ad of its format on screen,
// hidden otherwise. The interstitial counts down ("Close in 3") and offers its close button only
// when the countdown ends; the video shows how far it has played, what it pays, and a close
// button that, before the end, forfeits the reward (and says so). Every frame it redraws from
// the presentation, so it never holds a state of its own that could drift from the network's.
class AdOverlay : public Engine::ComponentT<AdOverlay> {
public:
    // The overlay's pieces as built; any may be null except the canvas.
    struct Parts {
        Engine::UI::Canvas* canvas = nullptr;
        Engine::UI::GraphicRaycaster* raycaster = nullptr;  // takes the screen's input while shown
        Engine::UI::Text* network = nullptr;                // the network's name
        Common::UI::AnimationPreClickButton* close = nullptr;
        Engine::UI::Text* countdown = nullptr;  // interstitial: its term's {0} is the seconds left
        Engine::UI::Image* progress = nullptr;  // video: filled from the left as it plays
        Engine::GameObject* forfeit = nullptr;  // video: the warning shown while closing forfeits
        Engine::UI::Text* reward = nullptr;     // video: its term's {0} is the reward
    };

    AdOverlay(AdScreenFormat format, std::shared_ptr<IAdPresentation> presentation, Parts parts)
        : _format(format), _presentation(std::move(presentation)), _parts(parts) {}

    // Draws the network's state now (the frame's late update does it too).
    void Refresh();
    bool Shown() const { return _shown; }
    AdScreenFormat Format() const { return _format; }

    // Whole seconds left of the countdown, rounded up (2.1 s left reads 3), 0 once it has run out:
    // the close button comes exactly when the text would read 0.
    static int SecondsLeft(const AdOnScreen& ad);
    // The share of a video played, 0..1; a video of no length counts as played.
    static float Played(const AdOnScreen& ad);
    // The term's {0} replaced by `value` (only that placeholder: a term is never run as a format).
    static std::string Formatted(const std::string& term, int value);

protected:
    void Awake() override;
    void LateUpdate() override { Refresh(); }
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::LateUpdate; }
    void OnDestroy() override { _closeClicks.Dispose(); }

private:
    void Show(bool shown);
    void Close();

    AdScreenFormat _format;
    std::shared_ptr<IAdPresentation> _presentation;
    Parts _parts;
    std::string _countdownTerm;
    std::string _rewardTerm;
    bool _shown = true;  // so that the first refresh hides a canvas built enabled
    Rx::Disposable _closeClicks;
};

// The banner placeholder at the bottom of the screen: a strip as tall as the banner the network
// reports (screen pixels, drawn at that size whatever the canvas's scale), with its "Ad" badge and
// the network's name; its canvas is off while no banner shows. It takes no input: a tap on the
// strip reaches the board below as it would without ads.
class BannerStrip : public Engine::ComponentT<BannerStrip> {
public:
    BannerStrip(std::shared_ptr<IAdPresentation> presentation, Engine::UI::Canvas* canvas,
                Engine::UI::RectTransform* strip, Engine::UI::Text* network)
        : _presentation(std::move(presentation)), _canvas(canvas), _strip(strip), _network(network) {}

    void Refresh();
    // The strip's height in its canvas's units; 0 while hidden.
    float Height() const;

protected:
    void LateUpdate() override { Refresh(); }
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::LateUpdate; }

private:
    std::shared_ptr<IAdPresentation> _presentation;
    Engine::UI::Canvas* _canvas = nullptr;
    Engine::UI::RectTransform* _strip = nullptr;
    Engine::UI::Text* _network = nullptr;
};
