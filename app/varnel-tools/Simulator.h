#pragma once

#include "engine/core/Result.h"
#include "game/Scene/ContentBundle.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SimulateOptions {
    int runs = 10;           // runs per platform
    std::uint64_t seed = 1;  // the bot's seeds derive from it, the platform and the run
    int balls = 0;           // ball budget per run; 0: the content's default
    std::optional<std::filesystem::path> recordDirectory;  // one replay file per run
};

struct PlatformSummary {
    std::string name;
    int pool = -1;  // -1: the first level
    bool bonus = false;
    int runs = 0;
    double clearRate = 0.0;   // 0..1
    double strikeRate = 0.0;  // 0..1
    double meanBalls = 0.0;
    double meanStepsPerShot = 0.0;
    double meanScore = 0.0;
};

struct PoolSummary {
    int index = -1;  // -1: the first level
    float first = 0.0f;
    float last = 0.0f;
    double clearRate = 0.0;
    double meanBalls = 0.0;
};

// Lets the bot play platforms headless at full speed and sums the runs up.
class Simulator {
public:
    explicit Simulator(const ContentBundle& content) : _content(content) {}

    PlatformSummary Simulate(const CataloguePlatform& platform, const SimulateOptions& options) const;
    // Every platform, `jobs` at a time on threads of their own (1: on this thread). A platform's
    // runs depend only on it, the options and its seeds, so the summaries are the same whatever
    // the number of jobs. They come back in the order given; `done` sees each one on this thread,
    // in that order, as soon as it and all before it are done. A platform whose simulation threw
    // is logged and left out, and the result is then a failure.
    using SummaryDone = std::function<void(const PlatformSummary&)>;
    Engine::Result<std::vector<PlatformSummary>> SimulateAll(
        const std::vector<const CataloguePlatform*>& platforms, const SimulateOptions& options, int jobs,
        const SummaryDone& done = {}) const;
    // The difficulty curve: the regular platforms' summaries grouped by the pool that lists them.
    std::vector<PoolSummary> Pools(const std::vector<PlatformSummary>& platforms) const;

    // A copy of the platform played as its mirror image.
    static PlatformPtr Mirror(const PlatformPtr& platform);
    static std::uint64_t RunSeed(std::uint64_t seed, const std::string& platform, int run);
    static std::string ToJson(const std::vector<PlatformSummary>& platforms,
                              const std::vector<PoolSummary>& pools);
    static std::string ToText(const PlatformSummary& summary);

private:
    const ContentBundle& _content;
};
