#pragma once

#include "di/Access.h"
#include "engine/core/Component.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/Advertising/BannerStreams.h"
#include "rx/Disposable.h"

#include <glm/vec2.hpp>

#include <memory>

namespace Ads {

// Keeps a layout element above the banner: when first enabled it remembers the element's place,
// then, for each banner height fraction, moves it up by that fraction of the canvas's reference
// height, for as long as it exists. A height of 0 returns it to its place.
class BaseBannerRectTransformTool : public Engine::Component {
public:
    // The canvas scaler whose reference resolution gives the units (the scene owns it).
    void SetCanvasScaler(Engine::UI::CanvasScaler* canvasScaler) { _canvasScaler = canvasScaler; }

    virtual void SetBannerHeight(float wantedHeight) = 0;  ///< reference units
    virtual void SaveDefaults() = 0;

protected:
    BaseBannerRectTransformTool() = default;
    BaseBannerRectTransformTool(const BaseBannerRectTransformTool& other);

    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class Di::Access;
    // A scene component may be injected after it was enabled: it starts once it has both.
    void Init(std::shared_ptr<IBannerActuallPercentHeightStream> bannerActuallPercentHeightStream) {
        _bannerActuallPercentHeightStream = std::move(bannerActuallPercentHeightStream);
        TryStart();
    }
    void TryStart();

    std::shared_ptr<IBannerActuallPercentHeightStream> _bannerActuallPercentHeightStream;
    Engine::UI::CanvasScaler* _canvasScaler = nullptr;
    ::Rx::Disposable _subscription;
    bool _enabled = false;
    bool _started = false;
};

// Moves the element's anchored position.
class BannerAnchoredPositionAdd : public BaseBannerRectTransformTool {
public:
    BannerAnchoredPositionAdd() = default;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<BannerAnchoredPositionAdd>(*this);
    }
    void SetBannerHeight(float wantedHeight) override;
    void SaveDefaults() override;

private:
    glm::vec2 _defaultAnchoredPosition{0.0f, 0.0f};
};

// Moves the element's lower-left offset (its bottom edge; the top stays).
class BannerOffsetMinAdd : public BaseBannerRectTransformTool {
public:
    BannerOffsetMinAdd() = default;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<BannerOffsetMinAdd>(*this);
    }
    void SetBannerHeight(float wantedHeight) override;
    void SaveDefaults() override;

private:
    glm::vec2 _defaultOffsetMin{0.0f, 0.0f};
};

}  // namespace Ads
