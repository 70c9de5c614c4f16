#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ads::Simulation {

enum class AdFormat { Banner, Interstitial, Rewarded };
// What a player, a script or the bot does to a show on screen.
enum class AdAnswer { Complete, Close, Error, NoFill };

const char* ToString(AdFormat format);
const char* ToString(AdAnswer answer);

// How the simulated network serves one format.
struct FormatProfile {
    double fillRate = 1.0;     // chance that a load succeeds
    double loadLatency = 0.5;  // s from the load request to its event
    double errorRate = 0.0;    // chance that a show fails with one of errorCodes
    std::vector<std::string> errorCodes{"Internal Error"};
    double retryDelay = 10.0;           // s before the network itself loads again (interstitials)
    std::vector<std::string> networks;  // mediated network names, in turn
    double length = 0.0;                // s on screen: interstitial countdown, rewarded video
    int height = 0;                     // banner height in screen pixels
};

// The behaviour of the simulated ad network, authored in content/ads/<name>.json.
struct AdProfile {
    std::string name;
    FormatProfile banner{.fillRate = 1.0, .networks = {"SimBanner"}, .height = 150};
    FormatProfile interstitial{.networks = {"SimInterstitial"}, .length = 5.0};
    FormatProfile rewarded{.networks = {"SimRewarded"}, .length = 30.0};

    const FormatProfile& Of(AdFormat format) const;
};

// The code of a load that found no ad.
inline constexpr std::string_view NoFillCode = "No Fill";

// Every member optional (the defaults above), unknown members refused; rates within [0, 1],
// times not negative. The profile's name is the file's stem.
Engine::Result<AdProfile> ParseAdProfile(std::string_view text, std::string_view source);
Engine::Result<AdProfile> LoadAdProfile(const std::string& path);

}  // namespace Ads::Simulation
