/*
 * Maps the command line onto AppOptions through CLI11, which writes into fields bound by
 * reference. Checks on single options refuse bad values, and the excludes and needs links refuse
 * bad combinations. What depends on the parsed result, such as splitting the screen size or the
 * default frame count, is settled after the parse. Refusals and help requests both end in
 * exitCode, so a caller has to look at that before it uses the options.
 */
#include "app/varnel/AppOptions.h"

#include "app/common/Version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <system_error>

namespace Varnel {

ParsedAppOptions ParseAppOptions(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedAppOptions parsed;
    // CLI11 keeps references to these fields, so the options land directly in the object that is
    // returned.
    AppOptions& o = parsed.options;

    CLI::App app("Varnel: knock the structures down, one ball at a time.", "varnel");
    app.set_version_flag("--version", "varnel " + VersionText(), "Print the version and exit");
    app.add_flag("--headless", o.headless, "Run without a window (tests, bots, tools)");
    // A CLI11 check returns an empty string to accept a value and the reason to refuse it. This
    // one looks at the leading minus only; text that is no number is left to the conversion.
    const CLI::Validator notNegative(
        [](std::string& text) {
            return !text.empty() && text.front() == '-' ? std::string("must be 0 or more") : std::string();
        },
        "COUNT");
    app.add_option("--frames", o.frames, "Run this many frames, then exit")->check(notNegative);
    app.add_option("--frame-time", o.frameTime, "Seconds per frame, 0.0001 to 1 (default 1/60)")
        ->check(CLI::Range(0.0001, 1.0));
    // Digits only, and no more than fit: a sign or an overflow would otherwise wrap or saturate
    // into some other seed without a word.
    const CLI::Validator seedRange(
        [](std::string& text) {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            // The whole text must be used up: 12x stops at the x, so at differs from end.
            // 18446744073709551616 is one too many and comes back as out of range.
            const auto [at, problem] = std::from_chars(text.data(), end, value);
            if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())) ||
                problem != std::errc() || at != end)
                return std::string("must be an integer from 0 to 18446744073709551615");
            return std::string();
        },
        "SEED");
    app.add_option("--seed", o.seed, "Seed of the shared random generator (0 to 2^64 - 1)")->check(seedRange);
    // One option fills two fields, so its text is held here and split after the parse.
    std::string screen;
    const CLI::Validator screenSize(
        [](std::string& text) {
            int w = 0, h = 0;
            char x = 0, extra = 0;
            // The fourth item is there to catch trailing text. 540x960 reads exactly three items,
            // 540x960p reads four and 540x only two, so both of the latter are refused.
            const int read = std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra);
            if (read != 3 || (x != 'x' && x != 'X') || w < 1 || h < 1 || w > 8192 || h > 8192)
                return std::string("must be WIDTHxHEIGHT in pixels, 1 to 8192 each (e.g. 540x960)");
            return std::string();
        },
        "WxH");
    app.add_option("--screen", screen, "Screen size in pixels (default 540x960)")->check(screenSize);
    // No slash is in the permitted set and a leading dot is refused, so neither a path nor .. can
    // get through. Upper-case letters are refused too.
    const CLI::Validator deviceName(
        [](std::string& text) {
            // A file name under content/devices, never a path: the loader checks the same.
            const bool valid =
                !text.empty() && text.size() <= 64 && text.front() != '.' &&
                std::all_of(text.begin(), text.end(), [](char c) {
                    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
                });
            return valid
                       ? std::string()
                       : std::string("must be a device profile's name: lower-case letters, digits, '-', '.'");
        },
        "NAME");
    app.add_option("--device", o.device,
                   "Pretend to be the device profile NAME (content/devices): its screen size and safe area")
        ->check(deviceName)
        ->excludes(app.get_option("--screen"));
    auto* screenshot = app.add_option("--screenshot", o.screenshot,
                                      "Write a PNG of the last frame (after --frames, default 60) to FILE");
    screenshot->excludes(app.get_option("--headless"));
    app.add_flag("--sample-scene", o.sampleScene, "Show the renderer's sample scene");
    auto* autoplay =
        app.add_option("--autoplay", o.autoplay, "Headless: a bot plays N levels, then prints a JSON summary")
            ->check(CLI::Range(1, 100000));
    app.add_flag("--fast", o.fast, "Fast-forward the game");
    auto* script =
        app.add_option("--script", o.script, "A script FILE drives the game (headless or in a window)")
            ->check(CLI::ExistingFile);
    // Refused without --script, because the events written are those of a script run.
    app.add_option("--events", o.events, "Write every published event of a script run to FILE ('-': stdout)")
        ->needs(script);
    autoplay->excludes(script);
    // Also used for --platform further down, where an empty name is refused in the same way.
    const CLI::Validator notEmpty(
        [](std::string& text) { return text.empty() ? std::string("must not be empty") : std::string(); },
        "DIR");
    app.add_option("--data-dir", o.dataDir, "Directory of the preferences (default $XDG_DATA_HOME/varnel)")
        ->check(notEmpty);
    app.add_option("--content", o.contentDir,
                   "Directory of the authored content (default: $VARNEL_CONTENT, else beside the "
                   "executable, else the installed share/varnel)")
        ->check(CLI::ExistingDirectory);
    app.add_option(
        "--remote-config", o.remoteConfig,
        "http(s) address of the remote configuration (the last good one is cached in the data directory)");
    app.add_option("--analytics-url", o.analyticsUrl,
                   "http(s) address of the analytics collector: the event log is uploaded there");
    app.add_flag("--analytics-log", o.analyticsLog,
                 "Keep the analytics events in the data directory's event log (varnel-tools analytics)");
    // A profile is named, never a path: the name picks a file of the content's ads folder only.
    const CLI::Validator profileName(
        [](std::string& text) {
            // The empty test is needed on its own because all_of is true for an empty range.
            const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
            });
            return plain ? std::string() : std::string("must be a profile name (letters, digits, _ and -)");
        },
        "NAME");
    app.add_option("--ads", o.ads, "Ad network profile NAME: <content>/ads/NAME.json (default 'default')")
        ->check(profileName);
#ifdef VARNEL_DEBUG_CONSOLE
    // The option is kept in a variable here because --debug-level depends on it; the build without
    // the console has no such option.
    auto* debug = app.add_flag("--debug", o.debug, "More log lines, and the debug console (F1) in a window");
    app.add_option("--debug-level", o.debugLevel,
                   "With --debug: start level N (0 or more, a debug level) on the first frame after login")
        ->check(CLI::NonNegativeNumber)
        ->needs(debug);
#else
    app.add_flag("--debug", o.debug, "More log lines");
#endif

    // Start-up measurements (scripts/startup-time.sh): a window's run that ends by itself.
    app.add_flag("--quit-when-interactive", o.quitWhenInteractive,
                 "In a window: quit once the home screen takes input (the start-up figures are logged)")
        ->excludes(autoplay)
        ->excludes(script);
    app.add_option("--answer-consent", o.answerConsent,
                   "In a window: answer the consent question, when it shows, with accept, refuse or close")
        ->check(CLI::IsMember({"accept", "refuse", "close"}))
        ->excludes(script);
    auto* platform =
        app.add_option("--platform", o.platform,
                       "Playtest NAME (e.g. towers/towers-1) alone: R restart, M mirror, B bot shot")
            ->check(notEmpty);
    platform->excludes(autoplay)->excludes(script);
    app.add_flag("--watch", o.watch, "With --platform: reload when a file under the content folder changes")
        ->needs(platform);

    app.footer(
        "Exit codes: 0 done; 1 the run could not start or finish (data directory, another process on it,\n"
        "window, content, events file, screenshot, a bot run out of game time); 2 a bad command line or a\n"
        "malformed script; 3 a script's tap on no such element; 4 a script's wait timed out.");

    // CLI11 wants the arguments last-first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
        // The check has already accepted the text, so both numbers are present, and %*c skips the
        // x in either case. 540x960 gives width 540 and height 960; without --screen the defaults
        // stay.
        if (!screen.empty())
            std::sscanf(screen.c_str(), "%d%*c%d", &o.screenWidth, &o.screenHeight);
        // Without a frame count the run would go on until asked to quit, and the picture is taken
        // after the last frame. An explicit --frames 0 counts as given and is kept.
        if (o.screenshot && !o.frames)
            o.frames = 60;
        // Thrown inside the try so that this rule is reported and given its exit code just like
        // CLI11's own refusals.
        if (o.autoplay && !o.headless)
            throw CLI::ValidationError("--autoplay", "needs --headless");
    } catch (const CLI::ParseError& e) {
        // CLI11 has a code of its own for each kind of refusal: one code tells them all.
        parsed.exitCode = app.exit(e, out, err) == 0 ? 0 : ExitBadArguments;
    }
    return parsed;
}

}  // namespace Varnel
