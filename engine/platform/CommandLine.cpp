/*
 * Turns the program's arguments into an AppOptions and builds the help text. Extra options are
 * kept in one process-wide list: AddOption fills it, and both Parse and Usage read it, so an
 * option must be registered before either runs to be recognised or listed. Parse reports a usage
 * error as text in the Result instead of throwing, while AddOption throws for a bad registration.
 */
#include "engine/platform/CommandLine.h"

#include <cstdio>
#include <stdexcept>

namespace eng {

namespace {

// Names AddOption refuses. Parse tests the standard options before the registered ones, so an
// extra option with one of these names would never be reached; a new standard option belongs here,
// in Parse and in Usage.
const char* kStandard[] = {"--headless", "--script", "--window",    "--check-content", "--data-dir",
                           "--content",  "--size",   "--dev-tools", "--help",          "-h"};

// A function-local static is built on first use, so AddOption can be called from static
// initialisers in other source files, whatever order those run in.
std::vector<ExtraOption>& Registered() {
    static std::vector<ExtraOption> options;
    return options;
}

// The pointer leads into the vector, so it holds only until the next AddOption, which may move the
// elements.
const ExtraOption* FindExtra(const std::string& name) {
    for (auto& o : Registered())
        if (o.name == name) return &o;
    return nullptr;
}

}  // namespace

void CommandLine::AddOption(ExtraOption option) {
    for (const char* s : kStandard)
        if (option.name == s)
            throw std::invalid_argument("CommandLine::AddOption: '" + option.name + "' is a standard option");
    // rfind with position 0 can match only at the start, which makes it a prefix test. The size
    // check refuses a bare "--".
    if (option.name.rfind("--", 0) != 0 || option.name.size() < 3)
        throw std::invalid_argument("CommandLine::AddOption: option '" + option.name +
                                    "' must start with --");
    if (FindExtra(option.name))
        throw std::invalid_argument("CommandLine::AddOption: option '" + option.name +
                                    "' is registered twice");
    Registered().push_back(std::move(option));
}

const std::vector<ExtraOption>& CommandLine::Options() {
    return Registered();
}

std::string CommandLine::Usage() {
    std::string u =
        "usage: xmas-escape [options]\n"
        "  (no options)        play the game in a window\n"
        "  --headless          run without a window or audio device, fixed step of 1/60 s\n"
        "  --script FILE       run an automation script headless (FILE '-' reads standard input);\n"
        "                      exit 0 when it passes, 1 with \"line N: reason\" when it fails\n"
        "  --window            with --script: play the script in the real window\n"
        "  --check-content     load every scene and template, report every error; exit 1 on any\n"
        "  --data-dir DIR      where saves, the log and screenshots go (default: the user's data folder)\n"
        "  --content DIR       the content root (default: the content next to the executable,\n"
        "                      else the source tree's content/)\n"
        "  --size WxH          window size in pixels\n"
        "  --dev-tools         add the developer tools to every scene\n"
        "  --help              this text\n";
    for (auto& o : Registered()) {
        // Help starts at column 22, in line with the fixed text above. "  --seed N" has 10
        // characters and gets 12 spaces; a head of 22 or more gets two spaces instead, so it never
        // runs into its help.
        std::string head = "  " + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        if (head.size() < 22)
            head.resize(22, ' ');
        else
            head += "  ";
        u += head + o.help + "\n";
    }
    u += "exit codes: 0 done, 1 script or content check failed, 2 usage error, 3 content error,\n"
         "            4 unexpected internal error, 5 the display went away (progress saved first),\n"
         "            130/143 a script, tester or save loop stopped by SIGINT/SIGTERM (playing: 0)\n";
    return u;
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result r;
    AppOptions& opt = r.options;
    // Stops at the first error or at --help, so later arguments are not looked at and the first
    // error is the one reported.
    for (size_t i = 0; i < args.size() && r.error.empty() && !r.help; ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, even one starting with --, and moves i
        // past it so the loop does not read it as an option. On failure it sets r.error and leaves
        // out alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            r.help = true;
        } else if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--window") {
            opt.window = true;
        } else if (a == "--script") {
            if (value(v)) opt.script = v;
            // Catches an empty argument given as the file name. The r.error test keeps the "needs
            // a value" message when there was no argument at all.
            if (r.error.empty() && opt.script.empty())
                r.error = "--script needs a file name (or - for standard input)";
        } else if (a == "--check-content") {
            opt.checkContent = true;
        } else if (a == "--data-dir") {
            // Empty is not "the default": a run meant for a scratch folder would write the
            // player's own saves.
            if (value(v)) opt.dataDir = v;
            if (r.error.empty() && opt.dataDir.empty()) r.error = "the data folder must not be empty";
        } else if (a == "--content") {
            if (value(v)) opt.contentRoot = v;
        } else if (a == "--dev-tools") {
            opt.devTools = true;
        } else if (a == "--size") {
            if (value(v)) {
                int w = 0, h = 0;
                char tail = 0;
                // The extra %c detects trailing text: "540x960" fills two fields and passes,
                // "540x960p" fills three and "540" only one, so both are refused.
                if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0 || w > 16384 ||
                    h > 16384)
                    r.error = "--size wants WxH (for example 540x960), got " + v;
                opt.width = w;
                opt.height = h;
            }
        } else if (const ExtraOption* extra = FindExtra(a)) {
            // Name and value go in as separate neighbouring entries: "--seed 42" adds "--seed" and
            // then "42", a switch adds its name alone.
            opt.extra.push_back(a);
            if (!extra->valueName.empty() && value(v)) opt.extra.push_back(v);
        } else {
            r.error = "unknown option '" + a + "'";
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (r.error.empty() && opt.headless && opt.window)
        r.error = "--headless and --window cannot be used together";
    return r;
}

}  // namespace eng
