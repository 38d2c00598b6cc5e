/*
 * Declares the whole command line to CLI11, with each option bound to a field of the caller's
 * CliOptions, so that parsing writes the values straight into it. Rules on values (ranges, files
 * that must exist) and on which options may stand together hang on the options themselves, so a
 * bad line is refused inside the parse. The options kept in local pointers are the ones a later
 * rule or the code after the parse refers to. Whether --ad-gap was given and whether `check` was
 * named are asked of the parser afterwards.
 */
#include "app/CliOptions.h"

#include <CLI/CLI.hpp>


namespace {
// The largest 32-bit signed number. --frames takes 0 up to and including it, so the -1 that
// CliOptions starts with cannot be typed and still means that no count was given.
constexpr long long kMaxFrames = 2147483647;
constexpr int kLastAdPlacement = 4;  // the game's ad placements are 0 to 4
// The window also stays within the display; 8192 x 8192 is already 256 MB a frame buffer.
constexpr int kMaxWindowSide = 8192;
}  // namespace

std::optional<int> parseCommandLine(int argc, char** argv, CliOptions& o) {
    CLI::App cli{"Busy Day"};
    cli.set_version_flag("--version", "busyday " BUSYDAY_VERSION);
    // The options of a run go straight into the one GameOptions every kind of run is given.
    GameOptions& g = o.game;
    cli.add_flag("--headless", o.headless, "run without a window, with a fixed frame time");
    auto* seed = cli.add_option("--seed", g.seed, "seed of the run's random generator");
    auto* sceneOption = cli.add_option("--scene", o.scene, "start in this scene");
    auto* framesOption = cli.add_option("--frames", o.frames, "stop after this many frames (headless default: a second of the main menu)")
                             ->check(CLI::Range(0LL, kMaxFrames));
    cli.add_option("--scenes", g.sceneFolders, "scene folder searched before the game's own")->check(CLI::ExistingDirectory);
    auto* play = cli.add_option("--play", o.playFiles, "run playtest scripts")->check(CLI::ExistingFile);
    auto* dataDir = cli.add_option("--data-dir", g.dataDir, "folder of the saved progress");
    // `excludes` takes a pointer to the other option, so --play has to be declared before this.
    // One side is enough: CLI11 then refuses the pair in either order.
    auto* record = cli.add_option("--record", o.recordFile, "write a recording of the run (its start, frame times and inputs) to this file")
                       ->excludes(play);
    // A replay starts as the recording says (its scene folders given again with --scenes) and
    // plays for as long as it lasts.
    cli.add_option("--replay", o.replayFile, "play a recorded run back, headless or in a window")
        ->check(CLI::ExistingFile)
        ->excludes(play, record, seed, sceneOption, dataDir, framesOption);
    // autoplayMode opens its window on Game::kFirstScene and the autoplay keeps its progress in
    // memory, so a scene or a data folder is refused here instead of being ignored.
    auto* autoplayFlag = cli.add_flag("--autoplay", o.autoplay, "play the game from its menu as a player would; exits 0 when every level is won")
                             ->excludes(play, sceneOption, framesOption, dataDir);
    // The range holds for each number after the split: 5,7 gives {5, 7}, while 5,0 is refused
    // whole. Without this option the list stays empty and autoplayMode fills it with 1 up to
    // gameLevelCount.
    cli.add_option("--levels", o.levels, "with --autoplay: play these levels only, in this order, e.g. 5,7")
        ->delimiter(',')
        ->check(CLI::Range(1, 999))
        ->needs(autoplayFlag);
    // A rate above 0 makes autoplayMode skip the window even without --headless; 0 is the same as
    // leaving the option out.
    cli.add_option("--chaos", o.chaos, "with --autoplay, headless: mix random player input in, RATE episodes a second of play (seeded by --seed)")
        ->check(CLI::Range(0.0, 100.0))
        ->needs(autoplayFlag);
    cli.add_flag("--gamepad", o.gamepad, "with --autoplay, headless: play with SDL's virtual game controller alone, as a gamepad's player")
        ->needs(autoplayFlag);
    auto* debugKeys = cli.add_flag("--debug-keys", g.debugKeys, "for developers: releasing 0 fails the level being played, 1 wins it, F2 opens the inspector in a window (playtests always have them)");
    cli.add_flag("--log", o.log, "write the whole log to stderr as it grows (without it a window shows only warnings and errors, playtests and the autoplay nothing)");
    auto* ads = cli.add_option("--ads-available", g.rewardedAvailable, "rewarded ad placements offered from the start, e.g. 2,3")
                    ->delimiter(',')
                    ->check(CLI::Range(0, kLastAdPlacement));
    auto* adGap = cli.add_option("--ad-gap", g.interstitialGap,
                                 "least seconds between two interstitials the ad service shows (a player's window: 180; "
                                 "playtests, window scripts and the autoplay: 0, every one)")
                      ->check(CLI::Range(0, 86400));
    WindowOptions& w = o.window;
    cli.add_flag("--fullscreen", w.fullscreen, "window: fill the screen");
    cli.add_option("--width", w.width, "window: width in pixels")->check(CLI::Range(160, kMaxWindowSide));
    cli.add_option("--height", w.height, "window: height in pixels")->check(CLI::Range(120, kMaxWindowSide));
    cli.add_flag("--no-vsync", o.noVsync, "window: draw as fast as it can");
    cli.add_flag("--mute", o.mute, "window: no sound");
    auto* script = cli.add_option("--script", w.script, "window: play this window script of clicks and keys")->check(CLI::ExistingFile);
    cli.add_option("--screenshot-dir", w.screenshotDir, "window: folder for the script's screenshots")->check(CLI::ExistingDirectory);
    cli.add_option("--frame-report", w.frameReport, "window: write start-up time, frame times and memory to this file");
    // A replay has the debug keys and the interstitials' gap its recording had.
    cli.get_option("--replay")->excludes(ads, adGap, script, autoplayFlag, debugKeys);
    // Options of the main command, such as --scenes, go before the word `check`: by default a
    // CLI11 subcommand does not hand options it lacks back to its parent.
    CLI::App* check = cli.add_subcommand("check", "check the levels of these scene folders (default: the game's own) beyond loading them; exits 1 on an error");
    check->add_option("DIR", o.checkFolders, "a scene folder to check; the game's own are searched after it")->check(CLI::ExistingDirectory);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version arrive here too, as CLI11 throws for them. `exit` prints the text
        // or the error and gives the status: 0 for those two, not 0 for a refused line.
        return cli.exit(e);
    }
    // The gap's value does not tell whether the player chose it. windowRun needs to know, since it
    // puts kPlayersGap in place of a gap nobody asked for.
    o.adGapGiven = adGap->count() > 0;
    o.check = check->parsed();
    return std::nullopt;
}
