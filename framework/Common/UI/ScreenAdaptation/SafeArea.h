#pragma once

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

#include <memory>

namespace Engine::UI {
class CanvasScaler;
}

namespace Common::UI {

// A screen element that keeps out of the parts of the screen hidden by notches, rounded corners
// and system bars: once, at creation, with the engine's safe area. The insets are converted into
// canvas units with the reference height of `canvasScaler`; without a scaler nothing happens.
class SafeAreaBase : public Engine::Component {
public:
    Engine::UI::CanvasScaler* canvasScaler = nullptr;
    int marginReducer = 0;  // canvas units given back by SafeAreaTopAdd

    // The bottom inset (the safe area's y) and the top one (the screen height less the rounded
    // top of the safe area), in pixels.
    static float BottomInset(const Engine::Rect& safeArea);
    static float TopInset(const Engine::Rect& safeArea, float screenHeight);

    virtual void ApplySafeArea(const Engine::Rect& safeArea) = 0;

protected:
    explicit SafeAreaBase(Engine::UI::CanvasScaler* scaler = nullptr, int margin = 0)
        : canvasScaler(scaler), marginReducer(margin) {}
    SafeAreaBase(const SafeAreaBase&) = default;

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
    // Pixels to canvas units: R / H, or 0 without a scaler.
    float UnitsPerPixel() const;
};

template <class Derived>
class SafeAreaT : public SafeAreaBase {
public:
    explicit SafeAreaT(Engine::UI::CanvasScaler* scaler = nullptr, int margin = 0)
        : SafeAreaBase(scaler, margin) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Moves the element up by the bottom inset.
class SafeAreaBottomAdd : public SafeAreaT<SafeAreaBottomAdd> {
public:
    using SafeAreaT::SafeAreaT;
    void ApplySafeArea(const Engine::Rect& safeArea) override;
};

// Raises the element's bottom edge by the bottom inset: it shrinks.
class SafeAreaBottomReduce : public SafeAreaT<SafeAreaBottomReduce> {
public:
    using SafeAreaT::SafeAreaT;
    void ApplySafeArea(const Engine::Rect& safeArea) override;
};

// Moves the element down by the top inset less marginReducer.
class SafeAreaTopAdd : public SafeAreaT<SafeAreaTopAdd> {
public:
    using SafeAreaT::SafeAreaT;
    void ApplySafeArea(const Engine::Rect& safeArea) override;
};

// Lowers the element's top edge by the top inset: it shrinks.
class SafeAreaTopReduce : public SafeAreaT<SafeAreaTopReduce> {
public:
    using SafeAreaT::SafeAreaT;
    void ApplySafeArea(const Engine::Rect& safeArea) override;
};

// The status bar's style belongs to iOS; on this build both operations do nothing.
class StatusBarCtrl {
public:
    static void StatusBarHide(bool isHide) { (void)isHide; }
    static void StatusBarDark(bool isDark) { (void)isDark; }
};

}  // namespace Common::UI
