/*
 * Turns the argument list into an AppOptions and supplies the help text. One loop walks the
 * arguments from left to right; an option with a value takes the next argument through a small
 * lambda that also moves the loop on. The first problem puts a message in Error and ends the loop,
 * leaving the options before it set, so a caller has to look at Ok() before using them.
 */
#include "engine/app/CommandLine.h"

#include "engine/core/ParseInteger.h"

#include <charconv>

namespace engine {

namespace {
// Succeeds just when the number uses up the whole text: for "40px" parsing stops at the p and the
// result is false. from_chars ignores the locale, so the decimal sign is a point everywhere.
bool ParseFloat(const std::string& text, float& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}
// out is written on success alone; callers pass uninitialised locals and must test the result
// before reading them.
template <class T> bool ParseInt(const std::string& text, T& out) {
    const std::optional<T> value = ParseInteger<T>(text);
    if (value)
        out = *value;
    return value.has_value();
}
} // namespace

// Nothing ties this text to the parser below or to ScriptRunner::Execute, so a new option or
// script command has to be added here by hand.
std::string CommandLineHelp() {
    return "usage: phonetale [OPTIONS]\n"
           "\n"
           "  --help                 show this help\n"
           "  --version              print the version\n"
           "  --data-dir DIR         keep saves, preferences and logs in DIR\n"
           "                         (default: $XDG_DATA_HOME/phonetale)\n"
           "  --assets DIR|ARCHIVE   read the game's content from here\n"
           "  --windowed             run in a window (default)\n"
           "  --fullscreen           run fullscreen (F11 toggles)\n"
           "  --no-vsync             do not wait for the display between frames\n"
           "  --seed N               seed the random numbers so a run repeats\n"
           "  --size WxH             window (or headless viewport) size in pixels (default 450x800,\n"
           "                         scaled with the screen's density)\n"
           "  --safe-area TOP,BOTTOM\n"
           "                         simulate unsafe margins (a notch) in pixels\n"
           "  --headless             run without a window at a fixed 1/60 s step\n"
           "  --script FILE          run the commands in FILE (- for standard input); implies --headless\n"
           "  --gallery TEMPLATE     show one template instead of the game (e.g. Gallery/Button)\n"
           "  --quit-after-frames N  quit the window after N frames (1: start, first frame, quit)\n"
           "  --watch                reload the content folder's tables, scripts, templates and pictures\n"
           "                         into the running game when they change\n"
           "\n"
           "Script commands: frames N | seconds S | wait S (real time) | tap PATH | type PATH TEXT\n"
           "  | drag PATH DX DY [STEPS] | press PATH | move DX DY [STEPS] | release | wheel PATH NOTCHES\n"
           "  | key NAME | dump tree [PATH] | dump glyphs PATH | mark NAME\n"
           "  | screenshot FILE.png | expect PATH visible|hidden|text=TEXT\n"
           "  (key names: back tab shift+tab up down left right return space 1..9 home end\n"
           "   backspace delete ctrl+a ctrl+c ctrl+x ctrl+v)\n"
           "PATH is a path of names from the root (Canvas/Main/Dock/Button) or SCREEN.FIELD.\n";
}

// args holds the options alone; a program name in front would be reported as unknown. When an
// option is repeated, the last value wins.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    AppOptions& o = result.Options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as it is, even one that starts with dashes: "--script --watch"
        // names a script file "--watch". The ++i keeps the loop from reading the value as an
        // option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.Error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            o.Help = true;
        } else if (arg == "--version") {
            o.Version = true;
        } else if (arg == "--headless") {
            o.Headless = true;
        } else if (arg == "--windowed") {
            o.Fullscreen = false;
        } else if (arg == "--fullscreen") {
            o.Fullscreen = true;
        } else if (arg == "--no-vsync") {
            o.Vsync = false;
        } else if (arg == "--script") {
            if (!value(o.Script))
                break;
            // No option clears Headless again, so --windowed after --script still leaves the run
            // headless.
            o.Headless = true;
        } else if (arg == "--data-dir") {
            if (!value(o.DataDir))
                break;
        } else if (arg == "--assets") {
            if (!value(o.AssetsDir))
                break;
        } else if (arg == "--gallery") {
            if (!value(o.Gallery))
                break;
        } else if (arg == "--seed") {
            if (!value(text))
                break;
            uint32_t seed;
            if (!ParseInt(text, seed)) {
                result.Error = "--seed needs a whole number from 0 to 4294967295, not '" + text + "'";
                break;
            }
            o.Seed = seed;
        } else if (arg == "--size") {
            if (!value(text))
                break;
            // "450x800" splits at index 3 into 450 and 800; "1x2x3" fails since "2x3" is no whole
            // number. The tests short-circuit, so w and h are compared only after both were
            // parsed.
            size_t x = text.find('x');
            int w, h;
            if (x == std::string::npos || !ParseInt(text.substr(0, x), w) ||
                !ParseInt(text.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
                result.Error = "--size needs WIDTHxHEIGHT in pixels (16 to 8192), not '" + text + "'";
                break;
            }
            o.Width = w;
            o.Height = h;
            o.SizeGiven = true;
        } else if (arg == "--watch") {
            o.Watch = true;
        } else if (arg == "--quit-after-frames") {
            if (!value(text))
                break;
            // 0 is the default and means no limit, so it is refused as a given value.
            if (!ParseInt(text, o.QuitAfterFrames) || o.QuitAfterFrames < 1) {
                result.Error =
                    "--quit-after-frames needs a whole number of frames from 1, not '" + text + "'";
                break;
            }
        } else if (arg == "--safe-area") {
            if (!value(text))
                break;
            // "40,20" gives 40 at the top and 20 at the bottom. Zero is allowed, and both numbers
            // must be there even when one margin is unwanted.
            size_t comma = text.find(',');
            float top, bottom;
            if (comma == std::string::npos || !ParseFloat(text.substr(0, comma), top) ||
                !ParseFloat(text.substr(comma + 1), bottom) || top < 0 || bottom < 0) {
                result.Error = "--safe-area needs TOP,BOTTOM in pixels, not '" + text + "'";
                break;
            }
            o.SafeTop = top;
            o.SafeBottom = bottom;
        } else {
            result.Error = "unknown option '" + arg + "' (see --help)";
            break;
        }
    }
    return result;
}

} // namespace engine
