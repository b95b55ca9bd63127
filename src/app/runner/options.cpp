/*
 * Turns the command line into an Options value or one error message. A parser object walks the
 * arguments left to right and looks each name up in one of two tables, flags or options with a
 * value, whose handlers write into the parser's Options. Anything wrong throws, which ends the
 * walk at the first problem; parseOptions turns that into the error text. Rules that tie options
 * to each other wait until the last argument is read, so the order on the command line does not
 * matter for them.
 */
#include "app/runner/options.h"

#include <algorithm>
#include <functional>
#include <map>

#include "app/runner/number_parsing.h"
#include "platform/services/capabilities.h"

namespace app {
namespace {

// Carries the message from any depth of the parse up to parseOptions. It does not derive from
// std::exception, so a handler for that type placed in between would not catch it.
struct ParseFailure {
    std::string message;
};

bool hasControlCharacters(std::string_view text) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, count as
    // below 0x20 and get accented file names refused.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// Symbol class names as content allows them: letters, digits, '_', '$', '.' (package
// separators) and ':' (as in "Tamsel2CS6_fla::miss02_681").
bool isClassName(std::string_view text) {
    // 256 characters pass, 257 do not.
    if (text.empty() || text.size() > 256) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        // Ranges are spelled out instead of calling isalnum, whose answer depends on the locale.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
               c == '.' || c == ':';
    });
}

// Narrower than isClassName except for '-', which is allowed here and not there. It checks the
// form alone; whether the device exists is asked afterwards.
bool isDeviceName(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Splits FRAME:FILE and checks both halves. Whether the frame lies within the run cannot be told
// yet, as --frames may come later; finish() compares them.
SnapshotRequest parseSnapshot(std::string_view value) {
    // The first colon divides, so the file name may hold more of them: "10:C:/a.png" gives frame
    // 10 and file "C:/a.png".
    const auto colon = value.find(':');
    if (colon == std::string_view::npos)
        throw ParseFailure{"--snapshot: '" + std::string(value) + "' is not FRAME:FILE"};
    const auto frame = parseInteger<int>(value.substr(0, colon), 1, kMaxFrames);
    if (!frame)
        throw ParseFailure{"--snapshot: frame '" + std::string(value.substr(0, colon)) +
                           "' is not a whole number from 1 to " + std::to_string(kMaxFrames)};
    const auto file = value.substr(colon + 1);
    if (file.empty()) throw ParseFailure{"--snapshot: no file name after '" + std::string(value) + "'"};
    return {*frame, std::string(file)};
}

// Holds the state of one parse: options_ and given_ build up over the arguments and are not reset,
// so each command line needs a new object.
class OptionParser {
public:
    Options parse(std::span<const std::string_view> args) {
        for (std::size_t i = 0; i < args.size(); ++i) {
            std::string_view argument = args[i];
            // Comes before anything that quotes the argument, so the later messages cannot carry
            // control characters or run to great length.
            checkText(argument, "argument");
            if (!argument.starts_with("--"))
                throw ParseFailure{"unexpected argument '" + std::string(argument) + "' (options start with --)"};
            std::string_view name = argument;
            std::optional<std::string_view> inlineValue;
            // Splits at the first '=', so "--input=a=b" has the value "a=b". A value written this
            // way was covered by the check of the whole argument, and its length limit therefore
            // includes the name: "--content=" leaves 4086 of the 4096 characters.
            if (const auto equals = argument.find('='); equals != std::string_view::npos) {
                name = argument.substr(0, equals);
                inlineValue = argument.substr(equals + 1);
            }
            const auto flag = flags().find(std::string(name));
            if (flag != flags().end()) {
                // Tests whether a '=' was there, not what follows it, so "--headless=" is refused
                // too.
                if (inlineValue) throw ParseFailure{std::string(name) + " takes no value"};
                markGiven(name);
                flag->second(*this);
                continue;
            }
            const auto valued = valuedOptions().find(std::string(name));
            if (valued == valuedOptions().end())
                throw ParseFailure{"unknown option '" + std::string(name) + "' (see --help)"};
            std::string_view value;
            if (inlineValue) {
                value = *inlineValue;
            } else {
                if (i + 1 >= args.size()) throw ParseFailure{std::string(name) + " needs a value"};
                // Takes the next argument as the value whatever it looks like, even one that
                // starts with "--", and moves i on so that the loop does not read it again as an
                // option.
                value = args[++i];
                checkText(value, std::string(name));
            }
            // Catches both "--seed=" and a separate empty argument. The handlers rely on it: an
            // empty string in Options stands for an option that was not given.
            if (value.empty()) throw ParseFailure{std::string(name) + " needs a non-empty value"};
            // --snapshot may be repeated, so it stays out of given_; its handler limits the count
            // instead.
            if (name != "--snapshot") markGiven(name);
            valued->second(*this, value);
        }
        return finish();
    }

private:
    using Flag = std::function<void(OptionParser&)>;
    using Valued = std::function<void(OptionParser&, std::string_view)>;

    // Built on first use and shared by all parsers, so the handlers capture nothing and get the
    // parser as an argument. The keys are std::string, which is why lookups convert the name
    // first. A name belongs in one table only: this one is searched first and would hide the
    // other.
    static const std::map<std::string, Flag>& flags() {
        static const std::map<std::string, Flag> table{
            {"--headless", [](OptionParser& p) { p.setMode(RunMode::Headless, "--headless"); }},
            {"--validate-content", [](OptionParser& p) { p.setMode(RunMode::ValidateContent, "--validate-content"); }},
            {"--help", [](OptionParser& p) { p.help_ = true; }},
            {"--check-layout", [](OptionParser& p) { p.options_.checkLayout = true; }},
        };
        return table;
    }

    static const std::map<std::string, Valued>& valuedOptions() {
        static const std::map<std::string, Valued> table{
            {"--content", [](OptionParser& p, std::string_view v) { p.options_.contentDir = v; }},
            {"--frames",
             [](OptionParser& p, std::string_view v) {
                 // The minimum of 1 keeps 0 free to mean "not given", which finish() relies on.
                 const auto frames = parseInteger<int>(v, 1, kMaxFrames);
                 if (!frames)
                     throw ParseFailure{"--frames: '" + std::string(v) + "' is not a whole number from 1 to " +
                                        std::to_string(kMaxFrames)};
                 p.options_.frames = *frames;
             }},
            {"--seed",
             [](OptionParser& p, std::string_view v) {
                 // The full range is allowed, 0 included; an absent seed is told apart by the
                 // optional being empty.
                 const auto seed = parseInteger<std::uint64_t>(v, 0, UINT64_MAX);
                 if (!seed)
                     throw ParseFailure{"--seed: '" + std::string(v) + "' is not a whole number from 0 to " +
                                        std::to_string(UINT64_MAX)};
                 p.options_.seed = *seed;
             }},
            {"--device",
             [](OptionParser& p, std::string_view v) {
                 if (!isDeviceName(v)) throw ParseFailure{"--device: '" + std::string(v) + "' is not a device name"};
                 if (!platform::Capabilities::findDevice(v)) {
                     std::string known;
                     for (const auto& name : platform::Capabilities::deviceNames())
                         known += (known.empty() ? "" : ", ") + name;
                     throw ParseFailure{"--device: unknown device '" + std::string(v) + "' (known: " + known + ")"};
                 }
                 p.options_.device = v;
             }},
            {"--save-dir", [](OptionParser& p, std::string_view v) { p.options_.saveDir = v; }},
            {"--input", [](OptionParser& p, std::string_view v) { p.options_.inputFile = v; }},
            {"--layout-rows", [](OptionParser& p, std::string_view v) { p.options_.layoutRowsFile = v; }},
            {"--snapshot",
             [](OptionParser& p, std::string_view v) {
                 // Checked before adding, so the list stops at exactly kMaxSnapshots entries.
                 if (p.options_.snapshots.size() >= kMaxSnapshots)
                     throw ParseFailure{"--snapshot: at most " + std::to_string(kMaxSnapshots) + " snapshots"};
                 p.options_.snapshots.push_back(parseSnapshot(v));
             }},
            {"--scene",
             [](OptionParser& p, std::string_view v) {
                 if (!isClassName(v)) throw ParseFailure{"--scene: '" + std::string(v) + "' is not a symbol name"};
                 p.options_.scene = v;
             }},
            {"--render-scale",
             [](OptionParser& p, std::string_view v) {
                 // Both bounds are accepted. The message below and usage() spell them out as text,
                 // so they have to change together with the constants.
                 const auto scale = parseFinite(v, kMinRenderScale, kMaxRenderScale);
                 if (!scale)
                     throw ParseFailure{"--render-scale: '" + std::string(v) + "' is not a number from 0.25 to 4"};
                 p.options_.renderScale = *scale;
             }},
        };
        return table;
    }

    // The messages name the source of the text through `what` and leave the text itself out, since
    // it is too long or unprintable.
    static void checkText(std::string_view text, const std::string& what) {
        if (text.size() > kMaxArgumentLength)
            throw ParseFailure{what + ": longer than " + std::to_string(kMaxArgumentLength) + " characters"};
        if (hasControlCharacters(text)) throw ParseFailure{what + ": contains control characters"};
    }

    void markGiven(std::string_view name) {
        if (std::find(given_.begin(), given_.end(), name) != given_.end())
            throw ParseFailure{std::string(name) + " is given twice"};
        given_.emplace_back(name);
    }

    // Answers false for --snapshot at all times, as that name is not recorded; look at
    // options_.snapshots instead.
    bool given(std::string_view name) const { return std::find(given_.begin(), given_.end(), name) != given_.end(); }

    // Remembers which option chose the mode, so that a second, different one is refused with both
    // names in the message, in whichever order they came.
    void setMode(RunMode mode, std::string_view name) {
        if (modeOption_ && *modeOption_ != name)
            throw ParseFailure{std::string(name) + " cannot be combined with " + *modeOption_};
        options_.mode = mode;
        modeOption_ = std::string(name);
    }

    Options finish() {
        // Help skips the rules below, so "--help --frames 5" shows the help. Errors found while
        // reading the arguments, such as an unknown option or two modes, have already thrown.
        if (help_) {
            options_.mode = RunMode::Help;
            return options_;
        }
        const bool headless = options_.mode == RunMode::Headless;
        for (const char* headlessOnly : {"--frames", "--input", "--check-layout"})
            if (given(headlessOnly) && !headless) throw ParseFailure{std::string(headlessOnly) + " needs --headless"};
        if (!options_.snapshots.empty() && !headless) throw ParseFailure{"--snapshot needs --headless"};
        // Needs no test of the mode: --check-layout was held to --headless just above.
        if (given("--layout-rows") && !options_.checkLayout) throw ParseFailure{"--layout-rows needs --check-layout"};
        if (headless && options_.frames == 0) throw ParseFailure{"--headless needs --frames N"};
        // The last frame itself is allowed: with --frames 100, "100:a.png" passes and "101:a.png"
        // fails.
        for (const auto& snapshot : options_.snapshots)
            if (snapshot.frame > options_.frames)
                throw ParseFailure{"--snapshot: frame " + std::to_string(snapshot.frame) + " is after the last frame (" +
                                   std::to_string(options_.frames) + ")"};
        // An allow list, so an option added later is refused here until it is named.
        if (options_.mode == RunMode::ValidateContent)
            for (const auto& name : given_)
                if (name != "--validate-content" && name != "--content")
                    throw ParseFailure{"--validate-content takes only --content, not " + name};
        return options_;
    }

    Options options_;
    std::vector<std::string> given_;
    std::optional<std::string> modeOption_;
    bool help_ = false;
};

}  // namespace

// Exactly one side of the result is filled. Other exceptions, such as running out of memory, pass
// through to the caller.
ParsedOptions parseOptions(std::span<const std::string_view> args) {
    try {
        return {OptionParser().parse(args), {}};
    } catch (const ParseFailure& failure) {
        return {std::nullopt, failure.message};
    }
}

ParsedOptions parseOptions(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    // Starts at 1 to skip the program name. The views and this vector need to last only for the
    // call, because Options and the error text hold their own copies.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseOptions(args);
}

// Written by hand apart from the tables, so a new option must be added here as well.
std::string usage() {
    return "usage: marksman [options]\n"
           "  (no mode)                 play in a window (F11: full screen; close the window to quit)\n"
           "  --headless --frames N     run N frames without a window, on the virtual clock\n"
           "  --validate-content        check the content package and exit\n"
           "  --help                    this text\n"
           "options:\n"
           "  --content DIR             the content package (default: beside the program, else installed)\n"
           "  --scene SYMBOL            put one content symbol on the stage (LevelN: that level under the shell)\n"
           "  --render-scale S          image scale of the 480x320 stage, 0.25 to 4 (default 2)\n"
           "  --seed S                  seed of Math.random (headless default 0)\n"
           "  --device NAME             device profile (screen resolution)\n"
           "  --save-dir DIR            folder of the saved data\n"
           "headless only:\n"
           "  --input FILE              input script of timed events (see docs/headless.md)\n"
           "  --snapshot FRAME:FILE     write the image of FRAME as PNG (repeatable)\n"
           "  --check-layout            after every frame, check the buttons, panels and texts shown\n"
           "                            (overlaps, the stage edge); each problem once, then exit 1\n"
           "  --layout-rows FILE        with --check-layout: list the declared overlaps only played runs\n"
           "                            match, each marked used or unused by this run\n"
           "exit codes: 0 success; 1 a failure while running (content, scene, input script, snapshot,\n"
           "  no display, a layout problem); 2 a bad command line\n";
}

}  // namespace app
