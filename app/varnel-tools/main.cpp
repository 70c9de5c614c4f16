// varnel-tools: the designers' tools over the authored content.
//   validate [DIR]                 every template, platform and the catalogue; exit 0 when clean
//   simulate [--platform NAME | --pool N | --all] [--runs K] [--seed S] [--json] [--record DIR]
//   replay FILE                    re-plays a recorded run and prints its events

#include "Simulator.h"
#include "Validator.h"

#include "app/common/ContentLocation.h"
#include "app/common/Version.h"
#include "engine/core/Log.h"
#include "game/Bot/ReplayFile.h"
#include "game/Scene/ContentBundle.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

int RunValidate(const std::string& directory) {
    // The loaders' own log lines are held back while the content is checked: a problem is
    // printed once, as a line of the report, and only what the report does not say goes to the
    // log afterwards.
    std::vector<std::pair<Engine::LogLevel, std::string>> logged;
    Engine::Log::SetConsoleEnabled(false);
    const int sink = Engine::Log::AddSink([&logged](Engine::LogLevel level, std::string_view text) {
        logged.emplace_back(level, std::string(text));
    });
    const auto problems = Validator::Validate(directory);
    Engine::Log::RemoveSink(sink);
    Engine::Log::SetConsoleEnabled(true);
    for (const std::string& problem : problems)
        std::cout << problem << '\n';
    for (const auto& [level, text] : logged)
        if (std::find(problems.begin(), problems.end(), text) == problems.end())
            Engine::Log::Write(level, text);
    if (problems.empty())
        std::cout << "content is valid: " << directory << '\n';
    return problems.empty() ? 0 : 1;
}

int RunSimulate(const std::string& contentDir, const std::string& platformName, int pool, bool all, int runs,
                std::uint64_t seed, int balls, bool json, const std::string& recordDir) {
    // A refusal has been logged, naming the file and the member.
    auto loaded = ContentBundle::Load(contentDir);
    if (!loaded)
        return 2;
    const ContentBundle* content = &loaded.Value();
    if (pool >= 0 && static_cast<std::size_t>(pool) >= content->catalogue->Pools().size()) {
        std::cerr << "no pool " << pool << " in the catalogue\n";
        return 2;
    }
    std::vector<const CataloguePlatform*> selected;
    if (!platformName.empty()) {
        const CataloguePlatform* found = content->Find(platformName);
        if (found == nullptr) {
            std::cerr << "no platform named " << platformName << " in the catalogue\n";
            return 2;
        }
        selected.push_back(found);
    } else if (pool >= -1 && !all) {
        for (const CataloguePlatform& entry : content->platforms) {
            if (entry.bonus)
                continue;
            const bool inPool =
                pool == -1 ? entry.pool == -1
                           : std::any_of(
                                 content->catalogue->Pools()[static_cast<std::size_t>(pool)].Levels().begin(),
                                 content->catalogue->Pools()[static_cast<std::size_t>(pool)].Levels().end(),
                                 [&](const PlatformPtr& p) { return p == entry.platform; });
            if (inPool)
                selected.push_back(&entry);
        }
    } else {
        for (const CataloguePlatform& entry : content->platforms)
            selected.push_back(&entry);
    }
    SimulateOptions options;
    options.runs = runs;
    options.seed = seed;
    options.balls = balls;
    if (!recordDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(recordDir, ec);
        if (ec) {
            std::cerr << "cannot create " << recordDir << ": " << ec.message() << '\n';
            return 2;
        }
        options.recordDirectory = recordDir;
    }
    Simulator simulator(*content);
    std::vector<PlatformSummary> summaries;
    for (const CataloguePlatform* entry : selected) {
        summaries.push_back(simulator.Simulate(*entry, options));
        if (!json)
            std::cout << Simulator::ToText(summaries.back()) << std::endl;
    }
    const auto pools = all ? simulator.Pools(summaries) : std::vector<PoolSummary>{};
    if (json) {
        std::cout << Simulator::ToJson(summaries, pools);
    } else {
        for (const PoolSummary& p : pools)
            std::cout << fmt::format("pool {0:>2} [{1}, {2}]  clear {3:>5.1f}%  balls {4:.2f}\n", p.index,
                                     p.first, p.last, 100.0 * p.clearRate, p.meanBalls);
    }
    return 0;
}

int RunReplay(const std::string& contentDir, const std::string& file) {
    auto replay = ReplayFile::FromFile(file);
    if (!replay) {
        std::cerr << replay.Error() << '\n';
        return 2;
    }
    // A refusal has been logged, naming the file and the member.
    auto loaded = ContentBundle::Load(contentDir);
    if (!loaded)
        return 2;
    const ContentBundle* content = &loaded.Value();
    const CataloguePlatform* platform = content->Find(replay.Value().platform);
    if (platform == nullptr) {
        std::cerr << "no platform named " << replay.Value().platform << " in the catalogue\n";
        return 2;
    }
    BotSessionSettings settings;
    settings.screen = replay.Value().screen;
    BotSession session(content->physicConfig, content->colorConfig, content->templates, settings);
    const PlatformPtr played =
        replay.Value().mirrored ? Simulator::Mirror(platform->platform) : platform->platform;
    const RunResult result = session.Replay(played, replay.Value().balls, replay.Value().shots);
    std::cout << fmt::format("replay {0}{1} seed {2} balls {3} shots {4}\n", replay.Value().platform,
                             replay.Value().mirrored ? " (mirrored)" : "", replay.Value().seed,
                             replay.Value().balls, replay.Value().shots.size());
    for (const std::string& line : result.events)
        std::cout << line << '\n';
    std::cout << fmt::format("result cleared={0} strike={1} balls={2} score={3} frames={4}\n", result.cleared,
                             result.strike, result.ballsUsed, result.score, result.frames);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    CLI::App app{"Varnel content tools: validate, simulate, replay", "varnel-tools"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "varnel-tools " + Varnel::VersionText(), "Print the version and exit");
    std::optional<std::string> contentOption;
    app.add_option("--content", contentOption,
                   "Content folder (default: $VARNEL_CONTENT, else beside the executable, else the installed "
                   "share/varnel)")
        ->check(CLI::ExistingDirectory);

    CLI::App* validate = app.add_subcommand("validate", "Check every template, platform and the catalogue");
    std::string validateDir;
    validate->add_option("DIR", validateDir, "Content folder (default: --content)")
        ->check(CLI::ExistingDirectory);

    CLI::App* simulate = app.add_subcommand("simulate", "Let the bot play platforms headless");
    std::string platform;
    int pool = -2;
    bool all = false;
    int runs = 10;
    std::uint64_t seed = 1;
    int balls = 0;
    bool json = false;
    std::string record;
    auto* platformOption = simulate->add_option("--platform", platform, "One platform, by catalogue name");
    auto* poolOption = simulate->add_option("--pool", pool, "The platforms of one pool (-1: the first level)")
                           ->check(CLI::Range(-1, 1000));
    auto* allOption =
        simulate->add_flag("--all", all, "Every platform of the catalogue, with a per-pool summary");
    platformOption->excludes(poolOption)->excludes(allOption);
    poolOption->excludes(allOption);
    simulate->add_option("--runs", runs, "Runs per platform")->check(CLI::Range(1, 100000));
    simulate->add_option("--seed", seed, "Seed of the bot's spread");
    simulate->add_option("--balls", balls, "Ball budget per run (default: the remote configuration's)")
        ->check(CLI::Range(1, 1000));
    simulate->add_flag("--json", json, "Print one JSON document");
    simulate->add_option("--record", record, "Write one replay file per run into this folder");

    CLI::App* replay = app.add_subcommand("replay", "Re-simulate a recorded run and print its events");
    std::string replayFile;
    replay->add_option("FILE", replayFile, "Replay file written by simulate --record")
        ->required()
        ->check(CLI::ExistingFile);

    CLI11_PARSE(app, argc, argv);
    std::string contentDir;
    if (!validate->parsed() || validateDir.empty()) {
        auto found = Varnel::FindContentDirectory(Varnel::ProcessContentSearch(contentOption));
        if (!found) {
            std::cerr << found.Error() << '\n';
            return 2;
        }
        contentDir = found.Value().string();
    }
    if (validate->parsed())
        return RunValidate(validateDir.empty() ? contentDir : validateDir);
    if (simulate->parsed()) {
        const bool everything = all || (platform.empty() && pool == -2);
        return RunSimulate(contentDir, platform, everything ? -2 : pool, everything, runs, seed, balls, json,
                           record);
    }
    return RunReplay(contentDir, replayFile);
}
