// varnel-tools: the designers' tools over the authored content.
//   validate [DIR]                 every template, platform and the catalogue; exit 0 when clean
//   simulate [--platform NAME | --pool N | --all] [--runs K] [--seed S] [--json] [--record DIR]
//            [--jobs N] [--plot FILE.svg [--html]]
//   new-platform FAMILY            a starting platform of that family, served by the catalogue
//   replay FILE                    re-plays a recorded run and prints its events
//   notifications [--data-dir DIR] the local notifications an install has scheduled
//   analytics [--data-dir DIR]     the analytics event log of a data directory
//   crashes [--data-dir DIR]       the crash reports of a data directory

#include "DifficultyChart.h"
#include "NewPlatform.h"
#include "NotificationsCommand.h"
#include "ServiceReports.h"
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
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Returns 0 when no problem was found and 1 otherwise, which keeps a folder with problems apart
// from a content folder that could not be located, where main returns 2.
int RunValidate(const std::string& directory) {
    // The loaders' own log lines are held back while the content is checked: a problem is
    // printed once, as a line of the report, and only what the report does not say goes to the
    // log afterwards.
    std::vector<std::pair<Engine::LogLevel, std::string>> logged;
    Engine::Log::SetConsoleEnabled(false);
    // The text is copied into a string because it is read again long after the logging call that
    // passed the view has ended.
    const int sink = Engine::Log::AddSink([&logged](Engine::LogLevel level, std::string_view text) {
        logged.emplace_back(level, std::string(text));
    });
    const auto problems = Validator::Validate(directory);
    // The sink has to go before the lines are written out below: Write would otherwise append to
    // logged while the loop walks it. It also holds a reference to that local vector, so it must
    // not outlive this function.
    Engine::Log::RemoveSink(sink);
    Engine::Log::SetConsoleEnabled(true);
    for (const std::string& problem : problems)
        std::cout << problem << '\n';
    // Only an exact match counts as already reported. A log line that differs from a problem by a
    // single character is written as well, at the level it was logged with.
    for (const auto& [level, text] : logged)
        if (std::find(problems.begin(), problems.end(), text) == problems.end())
            Engine::Log::Write(level, text);
    if (problems.empty())
        std::cout << "content is valid: " << directory << '\n';
    return problems.empty() ? 0 : 1;
}

// What simulate is asked for besides the selection.
struct SimulateRequest {
    int runs = 10;
    std::uint64_t seed = 1;
    // 0 means no --balls was given; the option itself accepts 1 to 1000, so a user cannot ask for
    // 0.
    int balls = 0;
    bool json = false;
    std::string recordDir;
    // 0: one job per core. A platform's figures do not depend on the number of jobs.
    int jobs = 0;
    // Empty means no chart is written.
    std::string plot;
    bool html = false;
};

// Replaces the whole file. Binary mode keeps the line ends as they are in the text on every
// platform.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the test below also catches a write that fails only then,
    // such as on a full disk. A file that could not be opened ends up in the same test.
    out.close();
    if (!out) {
        std::cerr << "cannot write " << path.generic_string() << '\n';
        return false;
    }
    return true;
}

// The chart, and beside it (same name, .html) the sortable table when asked.
bool WriteCharts(const SimulateRequest& request, const std::vector<PlatformSummary>& summaries,
                 const std::vector<PoolSummary>& pools) {
    const std::filesystem::path svg = request.plot;
    if (!WriteFile(svg, DifficultyChart::Svg(summaries, pools)))
        return false;
    if (request.html) {
        std::filesystem::path page = svg;
        // With --plot out/chart.svg the page goes to out/chart.html and is given the bare name
        // chart.svg, since both files lie in the same folder.
        page.replace_extension(".html");
        if (!WriteFile(page, DifficultyChart::Html(summaries, pools, svg.filename().generic_string())))
            return false;
    }
    return true;
}

// A platform name takes precedence over the pool. Pool -1 is the first level and 0 or more is an
// index into Pools(); main passes -2 together with all when the whole catalogue is wanted. Returns
// 2 when something stops the work and 0 otherwise, however badly the bot played.
int RunSimulate(const std::string& contentDir, const std::string& platformName, int pool, bool all,
                const SimulateRequest& request) {
    // A refusal has been logged, naming the file and the member.
    auto loaded = ContentBundle::Load(contentDir);
    if (!loaded)
        return 2;
    // The selected entries are pointers into this bundle, so loaded has to stay alive until the
    // simulation and its summaries are done.
    const ContentBundle* content = &loaded.Value();
    // The sign is tested before the cast because -1 would turn into a huge unsigned number and be
    // refused. With three pools, 2 passes and 3 does not.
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
            // Bonus platforms are left out of a pool's selection, while the --all branch below
            // keeps them.
            if (entry.bonus)
                continue;
            // For a real pool, membership is looked up in the pool's own levels by comparing
            // platform pointers, not by entry.pool. A platform listed in pools 0 and 2 is thus
            // selected for either, although its entry holds one number.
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
    options.runs = request.runs;
    options.seed = request.seed;
    options.balls = request.balls;
    const std::string& recordDir = request.recordDir;
    const bool json = request.json;
    if (!recordDir.empty()) {
        std::error_code ec;
        // A folder that already exists is no error. This is done before the simulation so that an
        // unusable path is refused before time is spent on runs.
        std::filesystem::create_directories(recordDir, ec);
        if (ec) {
            std::cerr << "cannot create " << recordDir << ": " << ec.message() << '\n';
            return 2;
        }
        options.recordDirectory = recordDir;
    }
    Simulator simulator(*content);
    // hardware_concurrency may return 0 when the core count is unknown, and max turns that into
    // one job. --jobs 4 gives 4 on any machine.
    const int jobs =
        request.jobs > 0 ? request.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Each summary is printed and flushed as it is handed over, which shows progress in a long
    // run. With --json this stays silent, so that standard output holds the one document and
    // nothing else.
    auto simulated = simulator.SimulateAll(selected, options, jobs, [json](const PlatformSummary& summary) {
        if (!json)
            std::cout << Simulator::ToText(summary) << std::endl;
    });
    if (!simulated)
        return 2;  // logged, naming the platform
    const std::vector<PlatformSummary>& summaries = simulated.Value();
    // Pool figures are reported only for the whole catalogue; for a narrower selection the list
    // stays empty in both the text and the JSON.
    const auto pools = all ? simulator.Pools(summaries) : std::vector<PoolSummary>{};
    // The chart needs pool figures whatever was selected, so without all they are worked out here
    // for the chart alone and are not printed.
    if (!request.plot.empty() && !WriteCharts(request, summaries, all ? pools : simulator.Pools(summaries)))
        return 2;
    if (json) {
        std::cout << Simulator::ToJson(summaries, pools);
    } else {
        // clearRate is a fraction: 0.875 is shown as 87.5%.
        for (const PoolSummary& p : pools)
            std::cout << fmt::format("pool {0:>2} [{1}, {2}]  clear {3:>5.1f}%  balls {4:.2f}\n", p.index,
                                     p.first, p.last, 100.0 * p.clearRate, p.meanBalls);
    }
    return 0;
}

int RunNewPlatform(const std::string& contentDir, const std::string& family) {
    auto created = NewPlatform::Create(contentDir, family);
    if (!created) {
        std::cerr << created.Error() << '\n';
        return 2;
    }
    const NewPlatformResult& made = created.Value();
    // The guide is streamed between the two formatted parts instead of passing through a format
    // string, so braces in it would be printed as they are.
    std::cout << fmt::format("wrote {0}, served by the catalogue's {1}\n", made.file.generic_string(),
                             made.servedBy)
              << made.guide
              << fmt::format(
                     "next: varnel --platform {0} --watch, then varnel-tools simulate --platform {0}, "
                     "then varnel-tools validate\n",
                     made.name);
    return 0;
}

// The replay file is read first, so a malformed one is refused before the content is loaded. The
// result is 0 once the run has been played, whether or not the platform was cleared.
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
    // The recording names its platform and does not carry it, so the shots are played against the
    // content as it is now. A platform edited since the recording may give a different result.
    const CataloguePlatform* platform = content->Find(replay.Value().platform);
    if (platform == nullptr) {
        std::cerr << "no platform named " << replay.Value().platform << " in the catalogue\n";
        return 2;
    }
    BotSessionSettings settings;
    // The screen comes from the recording; the other settings keep their defaults.
    settings.screen = replay.Value().screen;
    BotSession session(content->physicConfig, content->colorConfig, content->templates, settings);
    // The file stores the platform's name and a flag, so the mirroring is done again here. Shots
    // recorded on a mirrored layout would be aimed at the wrong side of the plain one.
    const PlatformPtr played =
        replay.Value().mirrored ? Simulator::Mirror(platform->platform) : platform->platform;
    const RunResult result = session.Replay(played, replay.Value().balls, replay.Value().shots);
    // The seed is printed for reference only: the shots are read from the file and the session is
    // not given the seed.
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
    // Keeps the decimal point a point in the C library's number handling, whatever the user's
    // environment says.
    std::setlocale(LC_ALL, "C");
    CLI::App app{"Varnel tools: validate, simulate, replay, new-platform, analytics, crashes",
                 "varnel-tools"};
    // Exactly one subcommand must be given. The dispatch at the end of main relies on it.
    app.require_subcommand(1);
    app.set_version_flag("--version", "varnel-tools " + Varnel::VersionText(), "Print the version and exit");
    // This option belongs to the program and not to a subcommand, so it goes before the
    // subcommand's name: varnel-tools --content DIR validate.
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
    // -2 stands for no --pool given. The range check starts at -1, so no user value can collide
    // with it.
    int pool = -2;
    bool all = false;
    SimulateRequest request;
    auto* platformOption = simulate->add_option("--platform", platform, "One platform, by catalogue name");
    // The upper bound is only a coarse limit; RunSimulate compares the index with the real number
    // of pools once the catalogue is loaded.
    auto* poolOption = simulate->add_option("--pool", pool, "The platforms of one pool (-1: the first level)")
                           ->check(CLI::Range(-1, 1000));
    auto* allOption =
        simulate->add_flag("--all", all, "Every platform of the catalogue, with a per-pool summary");
    // Together with the next line this allows at most one of --platform, --pool and --all.
    platformOption->excludes(poolOption)->excludes(allOption);
    poolOption->excludes(allOption);
    simulate->add_option("--runs", request.runs, "Runs per platform")->check(CLI::Range(1, 100000));
    simulate->add_option("--seed", request.seed, "Seed of the bot's spread");
    simulate
        ->add_option("--balls", request.balls, "Ball budget per run (default: the remote configuration's)")
        ->check(CLI::Range(1, 1000));
    simulate->add_flag("--json", request.json, "Print one JSON document");
    simulate->add_option("--record", request.recordDir, "Write one replay file per run into this folder");
    simulate
        ->add_option("--jobs", request.jobs,
                     "Platforms simulated at once, on threads (default: one per core)")
        ->check(CLI::Range(1, 1024));
    auto* plotOption = simulate->add_option(
        "--plot", request.plot,
        "Write the difficulty chart (clear rate, mean balls per pool and platform) as SVG");
    simulate
        ->add_flag("--html", request.html,
                   "With --plot: a page with the chart and a sortable table beside it")
        ->needs(plotOption);

    CLI::App* newPlatform = app.add_subcommand(
        "new-platform", "Write a starting platform of a family and serve it in the catalogue");
    std::string family;
    newPlatform->add_option("FAMILY", family, "Family: the folder under levels/ and the name's stem")
        ->required();

    CLI::App* replay = app.add_subcommand("replay", "Re-simulate a recorded run and print its events");
    std::string replayFile;
    replay->add_option("FILE", replayFile, "Replay file written by simulate --record")
        ->required()
        ->check(CLI::ExistingFile);

    CLI::App* notifications =
        app.add_subcommand("notifications", "List the local notifications an install has scheduled");
    std::optional<std::string> notificationsDataDir;
    notifications->add_option("--data-dir", notificationsDataDir,
                              "The install's data directory (default: the game's)");
    // Shared by analytics and crashes, which is possible because only one subcommand is parsed in
    // a run.
    std::optional<std::string> dataDir;
    CLI::App* analytics =
        app.add_subcommand("analytics", "Print the analytics event log of a data directory");
    analytics->add_option("--data-dir", dataDir, "Data directory (default: the game's)");
    CLI::App* crashes = app.add_subcommand("crashes", "List the crash reports of a data directory");
    crashes->add_option("--data-dir", dataDir, "Data directory (default: the game's)");

    // On a parse error, and also for --help and --version, this macro prints the text and returns
    // from main with CLI11's exit code.
    CLI11_PARSE(app, argc, argv);
    // These three commands work on a data directory, so they are handled before the content search
    // and run even where no content folder can be found.
    if (notifications->parsed())
        return RunNotifications(notificationsDataDir, std::cout, std::cerr);
    if (analytics->parsed())
        return ServiceReports::PrintAnalytics(dataDir, std::cout, std::cerr);
    if (crashes->parsed())
        return ServiceReports::PrintCrashes(dataDir, std::cout, std::cerr);
    std::string contentDir;
    // The search is skipped only for validate with a DIR, so a folder can be checked on a machine
    // that has no other content.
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
        // A plain simulate means the same as --all, pool summary included. With --pool -1 or a
        // platform name this is false and the selection is passed on as given.
        const bool everything = all || (platform.empty() && pool == -2);
        return RunSimulate(contentDir, platform, everything ? -2 : pool, everything, request);
    }
    if (newPlatform->parsed())
        return RunNewPlatform(contentDir, family);
    // Replay is the only subcommand left here, as one is required and the others have returned.
    return RunReplay(contentDir, replayFile);
}
