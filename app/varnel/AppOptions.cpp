#include "app/varnel/AppOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <ostream>

namespace Varnel {

ParsedAppOptions ParseAppOptions(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedAppOptions parsed;
    AppOptions& o = parsed.options;

    CLI::App app("Varnel: knock the structures down, one ball at a time.", "varnel");
    app.add_flag("--headless", o.headless, "Run without a window (tests, bots, tools)");
    const CLI::Validator notNegative(
        [](std::string& text) {
            return !text.empty() && text.front() == '-' ? std::string("must be 0 or more") : std::string();
        },
        "COUNT");
    app.add_option("--frames", o.frames, "Run this many frames, then exit")->check(notNegative);
    app.add_option("--frame-time", o.frameTime, "Seconds per frame, 0.0001 to 1 (default 1/60)")
        ->check(CLI::Range(0.0001, 1.0));
    app.add_option("--seed", o.seed, "Seed of the shared random generator");

    // CLI11 wants the arguments last-first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        parsed.exitCode = app.exit(e, out, err);
    }
    return parsed;
}

}  // namespace Varnel
