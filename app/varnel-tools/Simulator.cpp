/*
 * Plays catalogue platforms with a seeded bot and turns the runs into rates and means. Simulate
 * plays one platform's runs in a row through one BotSession; SimulateAll calls it for each
 * platform, on the calling thread or on workers, and returns the summaries in input order. Pools
 * then averages those summaries by catalogue pool, and ToJson and ToText format the figures. The
 * workers share the const content and write to separate slots by platform index, so the order in
 * which they finish does not show in the output.
 */
#include "Simulator.h"

#include "engine/core/Log.h"
#include "game/Bot/ReplayFile.h"
#include "game/Level/LevelDefinition.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

std::uint64_t Simulator::RunSeed(std::uint64_t seed, const std::string& platform, int run) {
    // FNV-1a over the name, mixed with the seed and the run: every run of every platform differs,
    // and one run can be repeated alone.
    std::uint64_t h = 1469598103934665603ull ^ seed;
    // The unsigned char matters: a byte above 127 enters as 128 to 255 whether or not plain char
    // is signed, so a name hashes alike on every compiler.
    for (unsigned char c : platform) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // For one name and seed, h is fixed here, so two different run numbers add up to different
    // values and cannot end in the same seed. The sums may wrap, which is well defined for
    // unsigned numbers.
    h ^= static_cast<std::uint64_t>(run) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// The definition is shared with the catalogue, so the flip is made on a copy. It toggles the flag
// instead of setting it: a platform already inverted comes back not inverted.
PlatformPtr Simulator::Mirror(const PlatformPtr& platform) {
    auto mirrored = std::make_shared<LevelDefinition>(*platform);
    mirrored->SetInvert(!platform->Invert());
    return mirrored;
}

PlatformSummary Simulator::Simulate(const CataloguePlatform& platform, const SimulateOptions& options) const {
    PlatformSummary summary;
    summary.name = platform.name;
    summary.pool = platform.pool;
    summary.bonus = platform.bonus;
    // A negative count becomes 0: the loop is skipped, the means stay 0, and Pools leaves the
    // summary out.
    summary.runs = std::max(0, options.runs);
    const int balls = options.balls > 0 ? options.balls : _content.DefaultBalls();
    // The session is local to the call, so platforms simulated on different threads do not share
    // one.
    BotSession session(_content.physicConfig, _content.colorConfig, _content.templates);
    int cleared = 0;
    int strikes = 0;
    double ballsUsed = 0.0;
    double steps = 0.0;
    int shots = 0;
    double score = 0.0;
    for (int run = 0; run < summary.runs; ++run) {
        BotSettings settings;
        // The seed comes from the run's number and not from the total, so run 3 gets the same seed
        // whether 4 or 400 runs are asked for.
        settings.seed = RunSeed(options.seed, platform.name, run);
        Bot bot(settings);
        // Every other run on the mirror image, which the catalogue serves as often as the original.
        const bool mirrored = run % 2 == 1;
        const RunResult result =
            session.Play(mirrored ? Mirror(platform.platform) : platform.platform, balls, bot);
        cleared += result.cleared ? 1 : 0;
        strikes += result.strike ? 1 : 0;
        ballsUsed += result.ballsUsed;
        for (int s : result.stepsPerShot)
            steps += s;
        shots += static_cast<int>(result.stepsPerShot.size());
        score += result.score;
        if (options.recordDirectory) {
            ReplayFile replay;
            replay.platform = platform.name;
            // The derived seed is stored, not options.seed, so the file describes its run without
            // the need to know the run number.
            replay.seed = settings.seed;
            replay.balls = balls;
            replay.mirrored = mirrored;
            replay.screen = session.Settings().screen;
            replay.shots = result.shots;
            std::string file = platform.name;
            // Names are paths under levels/, and a slash would point into a subdirectory: run 3 of
            // "a/b" is written to "a_b-3.json".
            std::replace(file.begin(), file.end(), '/', '_');
            const auto path = *options.recordDirectory / fmt::format("{0}-{1}.json", file, run);
            // A failed save is logged and the runs go on; the summary does not depend on it.
            if (!replay.Save(path))
                Engine::Log::ErrorFormat("cannot write the replay {0}", path.generic_string());
        }
    }
    if (summary.runs > 0) {
        // As a double it keeps the divisions from truncating: 7 cleared of 10 gives 0.7, not 0.
        const double n = summary.runs;
        summary.clearRate = cleared / n;
        summary.strikeRate = strikes / n;
        summary.meanBalls = ballsUsed / n;
        summary.meanScore = score / n;
    }
    // Averaged over all shots, not over runs: one run of 2 shots with 200 steps in total and one
    // of 8 shots with 400 give 600 / 10 = 60.
    summary.meanStepsPerShot = shots > 0 ? steps / shots : 0.0;
    return summary;
}

Engine::Result<std::vector<PlatformSummary>> Simulator::SimulateAll(
    const std::vector<const CataloguePlatform*>& platforms, const SimulateOptions& options, int jobs,
    const SummaryDone& done) const {
    using R = Engine::Result<std::vector<PlatformSummary>>;
    const std::size_t count = platforms.size();
    // Sized up front, so workers can fill different elements without a lock and nothing
    // reallocates. A slot still empty at the end marks a failed platform.
    std::vector<std::optional<PlatformSummary>> results(count);
    std::vector<std::string> failures(count);
    auto simulateOne = [&](std::size_t i) {
        // Nothing thrown may end the process from a worker thread: it becomes this platform's
        // failure, reported with the others.
        try {
            results[i] = Simulate(*platforms[i], options);
        } catch (const std::exception& e) {
            failures[i] = e.what();
        } catch (...) {
            failures[i] = "unknown error";
        }
    };

    std::size_t reported = 0;
    // The cursor moves past each index once, so no platform is reported twice. Failed ones are
    // passed silently, and an empty `done` is not called, since that would throw.
    auto report = [&](std::size_t upTo) {
        for (; reported < upTo; ++reported)
            if (results[reported] && done)
                done(*results[reported]);
    };
    // Clamped before the cast, as a negative job count would turn into a huge unsigned one. 8 jobs
    // for 3 platforms start 3 threads; no platforms at all give 0 and take the serial branch.
    const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), count);
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            simulateOne(i);
            report(i + 1);
        }
    } else {
        // Workers take the next platform in order; this thread reports the finished prefix.
        std::atomic<std::size_t> next{0};
        std::mutex mutex;
        std::condition_variable finishedOne;
        // Guarded by the mutex. Setting a flag under the lock also publishes that platform's
        // result, so this thread may read the slot once it has seen the flag.
        std::vector<char> finished(count, 0);
        std::vector<std::thread> workers;
        workers.reserve(threads);
        for (std::size_t t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                // fetch_add gives each index to exactly one worker; a worker stops when the index
                // it draws is past the end.
                for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
                    simulateOne(i);
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        finished[i] = 1;
                    }
                    finishedOne.notify_one();
                }
            });
        }
        // Number of platforms done without a gap from the start. With 0 and 2 done and 1 still
        // running it is 1; when 1 finishes it jumps to 3.
        std::size_t prefix = 0;
        while (prefix < count) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                // The condition is tested under the lock before sleeping and after each wake-up,
                // so a notification sent early, or for a later platform, does no harm.
                finishedOne.wait(lock, [&] { return finished[prefix] != 0; });
                while (prefix < count && finished[prefix] != 0)
                    ++prefix;
            }
            // Called with the lock released, so a slow callback does not hold up workers marking
            // their results.
            report(prefix);
        }
        // The workers use locals of this block by reference, and destroying a thread that was not
        // joined ends the process.
        for (std::thread& worker : workers)
            worker.join();
    }

    std::vector<PlatformSummary> summaries;
    summaries.reserve(count);
    std::string failure;
    for (std::size_t i = 0; i < count; ++i) {
        if (results[i]) {
            summaries.push_back(std::move(*results[i]));
        } else {
            const std::string line = fmt::format("simulate {0}: {1}", platforms[i]->name, failures[i]);
            Engine::Log::Error(line);
            // Each failure is logged, but the result carries the first in input order. One failure
            // is enough to withhold the summaries of the platforms that succeeded.
            if (failure.empty())
                failure = line;
        }
    }
    if (!failure.empty())
        return R::Failure(failure);
    return R::Success(std::move(summaries));
}

std::vector<PoolSummary> Simulator::Pools(const std::vector<PlatformSummary>& platforms) const {
    std::vector<PoolSummary> out;
    const auto& pools = _content.catalogue->Pools();
    auto summarise = [&](int index, float first, float last, const std::vector<PlatformPtr>& levels) {
        PoolSummary pool{index, first, last, 0.0, 0.0};
        int counted = 0;
        for (const PlatformPtr& level : levels) {
            // The pool's level is matched to its catalogue entry by pointer, so both must hold the
            // same object; the entry's name then finds the summary. A platform listed in two pools
            // counts in both.
            for (const CataloguePlatform& entry : _content.platforms) {
                if (entry.platform != level)
                    continue;
                for (const PlatformSummary& s : platforms) {
                    if (s.name == entry.name && s.runs > 0) {
                        pool.clearRate += s.clearRate;
                        pool.meanBalls += s.meanBalls;
                        ++counted;
                    }
                }
            }
        }
        // Platforms weigh the same whatever their number of runs: rates 0.8 and 0.5 give 0.65. A
        // pool with nothing simulated is left out, so the indices in the output may have gaps.
        if (counted > 0) {
            pool.clearRate /= counted;
            pool.meanBalls /= counted;
            out.push_back(pool);
        }
    };
    summarise(-1, 0.0f, 0.0f, _content.catalogue->FirstDifficulty());
    for (std::size_t i = 0; i < pools.size(); ++i)
        summarise(static_cast<int>(i), pools[i].LevelBounds().x, pools[i].LevelBounds().y, pools[i].Levels());
    return out;
}

namespace {

// Rates and means to four decimals, so that the output of two runs compares as text.
double Round(double value) {
    // 0.123456 becomes 1234.56, then 1235, then 0.1235.
    return std::round(value * 10000.0) / 10000.0;
}

}  // namespace

std::string Simulator::ToJson(const std::vector<PlatformSummary>& platforms,
                              const std::vector<PoolSummary>& pools) {
    nlohmann::json doc;
    doc["platforms"] = nlohmann::json::array();
    for (const PlatformSummary& s : platforms)
        doc["platforms"].push_back({{"name", s.name},
                                    {"pool", s.pool},
                                    {"bonus", s.bonus},
                                    {"runs", s.runs},
                                    {"clear_rate", Round(s.clearRate)},
                                    {"strike_rate", Round(s.strikeRate)},
                                    {"mean_balls", Round(s.meanBalls)},
                                    {"mean_steps_per_shot", Round(s.meanStepsPerShot)},
                                    {"mean_score", Round(s.meanScore)}});
    // Without pools the key is absent, not an empty array.
    if (!pools.empty()) {
        doc["pools"] = nlohmann::json::array();
        for (const PoolSummary& p : pools)
            doc["pools"].push_back({{"index", p.index},
                                    {"bounds", {p.first, p.last}},
                                    {"clear_rate", Round(p.clearRate)},
                                    {"mean_balls", Round(p.meanBalls)}});
    }
    return doc.dump(2) + "\n";
}

std::string Simulator::ToText(const PlatformSummary& s) {
    // Rates are held as 0..1 and printed as percentages: 0.85 shows as 85.0%.
    return fmt::format(
        "{0:<28} pool {1:>2}  runs {2:>3}  clear {3:>5.1f}%  strike {4:>5.1f}%  balls {5:>5.2f}  "
        "steps/shot {6:>6.1f}  score {7:>7.1f}{8}",
        s.name, s.pool, s.runs, 100.0 * s.clearRate, 100.0 * s.strikeRate, s.meanBalls, s.meanStepsPerShot,
        s.meanScore, s.bonus ? "  (bonus)" : "");
}
