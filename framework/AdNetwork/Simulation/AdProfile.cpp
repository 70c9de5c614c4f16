/*
 * Reads the behaviour of the simulated ad network from JSON and checks it before anything can use
 * it. LoadAdProfile reads the file and hands its text to ParseAdProfile, which starts from the
 * default profile and lets ParseFormat overwrite one section per ad format. One JsonReader goes
 * through all sections and collects failures, so its state at the end decides between a complete
 * profile and an error. The ToString functions give the names of formats and answers as text.
 */
#include "framework/AdNetwork/Simulation/AdProfile.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/TextFile.h"

#include <filesystem>

namespace Ads::Simulation {

namespace {

using Engine::JsonReader;

// Overwrites the defaults already in out with the members present in node. The banner flag picks
// the one member that differs, so "length" in a banner section is refused, as is "height" in the
// others.
bool ParseFormat(JsonReader& reader, const JsonReader::Json& node, const std::string& path, bool banner,
                 FormatProfile& out) {
    if (!reader.ExpectObject(node, path,
                             {"fillRate", "loadLatency", "errorRate", "errorCodes", "retryDelay", "networks",
                              banner ? "height" : "length"}))
        return false;
    // Work on a copy, so that out changes only after every check has passed.
    FormatProfile p = out;
    // The numbers are read as floats and widened again at the end, so a rate of 0.1 is stored as
    // about 0.1000000015.
    float fillRate = static_cast<float>(p.fillRate);
    float loadLatency = static_cast<float>(p.loadLatency);
    float errorRate = static_cast<float>(p.errorRate);
    float retryDelay = static_cast<float>(p.retryDelay);
    float length = static_cast<float>(p.length);
    reader.Read(node, path, "fillRate", fillRate);
    reader.Read(node, path, "loadLatency", loadLatency);
    reader.Read(node, path, "errorRate", errorRate);
    reader.Read(node, path, "errorCodes", p.errorCodes);
    reader.Read(node, path, "retryDelay", retryDelay);
    reader.Read(node, path, "networks", p.networks);
    if (banner)
        reader.Read(node, path, "height", p.height);
    else
        reader.Read(node, path, "length", length);
    if (!reader.Ok())
        return false;
    auto rate = [&](std::string_view name, float value) {
        // Written as a negated range test so that a NaN, for which every comparison is false, is
        // refused too.
        if (!(value >= 0.0f && value <= 1.0f))
            reader.Fail(JsonReader::Member(path, name), "must be between 0 and 1");
    };
    auto time = [&](std::string_view name, float value) {
        if (!(value >= 0.0f))
            reader.Fail(JsonReader::Member(path, name), "must not be negative");
    };
    rate("fillRate", fillRate);
    rate("errorRate", errorRate);
    time("loadLatency", loadLatency);
    time("retryDelay", retryDelay);
    // Both length and height are checked for every format; the one that was not read still holds
    // its default and passes.
    time("length", length);
    if (p.height < 0)
        reader.Fail(JsonReader::Member(path, "height"), "must not be negative");
    // An explicit empty list is refused, because a failed show picks its code from this list.
    if (p.errorCodes.empty())
        reader.Fail(JsonReader::Member(path, "errorCodes"), "must not be empty");
    if (!reader.Ok())
        return false;
    p.fillRate = fillRate;
    p.loadLatency = loadLatency;
    p.errorRate = errorRate;
    p.retryDelay = retryDelay;
    p.length = length;
    out = std::move(p);
    return true;
}

}  // namespace

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "?";
}

const char* ToString(AdAnswer answer) {
    switch (answer) {
        case AdAnswer::Complete:
            return "complete";
        case AdAnswer::Close:
            return "close";
        case AdAnswer::Error:
            return "error";
        case AdAnswer::NoFill:
            return "nofill";
    }
    return "?";
}

const FormatProfile& AdProfile::Of(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner:
            return banner;
        case AdFormat::Interstitial:
            return interstitial;
        case AdFormat::Rewarded:
            break;
    }
    // Outside the switch, so that every path returns a profile.
    return rewarded;
}

Engine::Result<AdProfile> ParseAdProfile(std::string_view text, std::string_view source) {
    auto document = Engine::ParseJsonDocument(text, source);
    if (!document)
        return Engine::Result<AdProfile>::Failure(document.Error());
    const JsonReader::Json& root = document.Value();
    JsonReader reader{std::string(source)};
    AdProfile profile;
    // For the source "content/ads/demo.json" the name becomes "demo".
    profile.name = std::filesystem::path(source).stem().string();
    if (reader.ExpectObject(root, "", {"banner", "interstitial", "rewarded"})) {
        // A missing section keeps its defaults. ParseFormat's result can be ignored because a
        // failure stays in the reader, which is checked below.
        if (const auto* node = JsonReader::Find(root, "banner"))
            ParseFormat(reader, *node, "banner", true, profile.banner);
        if (const auto* node = JsonReader::Find(root, "interstitial"))
            ParseFormat(reader, *node, "interstitial", false, profile.interstitial);
        if (const auto* node = JsonReader::Find(root, "rewarded"))
            ParseFormat(reader, *node, "rewarded", false, profile.rewarded);
    }
    if (!reader.Ok())
        return Engine::Result<AdProfile>::Failure(reader.Error());
    return Engine::Result<AdProfile>::Success(std::move(profile));
}

Engine::Result<AdProfile> LoadAdProfile(const std::string& path) {
    auto text = Engine::ReadTextFile(path);
    if (!text)
        return Engine::Result<AdProfile>::Failure(text.Error());
    return ParseAdProfile(text.Value(), path);
}

}  // namespace Ads::Simulation
