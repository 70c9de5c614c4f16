#pragma once

#include <memory>
#include <optional>
#include <string>

// The formats an ad is shown in, as the screens draw them.
enum class AdScreenFormat { Banner, Interstitial, Rewarded };

// How a player leaves a full-screen ad.
enum class AdScreenAnswer {
    Complete,  // the video played to its end: it pays
    Close,     // closed: an interstitial ends, a video ends without its reward
};

// A full-screen ad the player sees now.
struct AdOnScreen {
    AdScreenFormat format = AdScreenFormat::Interstitial;  // Interstitial or Rewarded
    double elapsed = 0.0;                                  // s it has been on screen
    double length = 0.0;  // s: the interstitial's countdown, the video's running time
    int reward = 0;       // credits a video pays when watched to its end; 0: none to tell
};

// What the ad screens read of the ad network and what a player's press answers it: the overlays
// and the banner strip are drawn from this alone, whatever network sits behind it.
class IAdPresentation {
public:
    virtual ~IAdPresentation() = default;
    // The interstitial or video on screen now, if any.
    virtual std::optional<AdOnScreen> Pending() const = 0;
    // Answers the ad on screen; false when there is none.
    virtual bool Answer(AdScreenAnswer answer) = 0;
    // Screen pixels of the banner placed now; 0 while no banner shows.
    virtual int BannerHeightPixels() const = 0;
    // The network that serves (or last served) that format; may be empty.
    virtual std::string NetworkName(AdScreenFormat format) const = 0;
};

// No ad network: nothing on screen, ever.
class NoAdPresentation final : public IAdPresentation {
public:
    std::optional<AdOnScreen> Pending() const override { return std::nullopt; }
    bool Answer(AdScreenAnswer) override { return false; }
    int BannerHeightPixels() const override { return 0; }
    std::string NetworkName(AdScreenFormat) const override { return {}; }
};

// The presentation the screens are built with, whose source the composition may name later (the
// network is made after the screens): until then, and after Use(nullptr), no ad shows.
class AdPresentationSlot final : public IAdPresentation {
public:
    void Use(std::shared_ptr<IAdPresentation> source) { _source = std::move(source); }
    std::optional<AdOnScreen> Pending() const override { return _source ? _source->Pending() : std::nullopt; }
    bool Answer(AdScreenAnswer answer) override { return _source && _source->Answer(answer); }
    int BannerHeightPixels() const override { return _source ? _source->BannerHeightPixels() : 0; }
    std::string NetworkName(AdScreenFormat format) const override {
        return _source ? _source->NetworkName(format) : std::string();
    }

private:
    std::shared_ptr<IAdPresentation> _source;
};
