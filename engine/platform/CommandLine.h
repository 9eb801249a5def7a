#pragma once
// The game's command line: the standard options, plus options that game modes register (a
// "--monkey --seed 42" tester, say) before main parses. Anything else is a usage error.
//
//   static const bool kRegistered = (eng::CommandLine::AddOption({"--seed", "N", "seed of the random taps"}),
//   true);
//   ...  if (auto seed = app.options().ExtraValue("--seed")) ...
#include <string>
#include <vector>

#include "engine/platform/App.h"

namespace eng {

struct ExtraOption {
    std::string name;       // "--seed"
    std::string valueName;  // "N" for an option that takes a value; "" for a switch
    std::string help;
};

class CommandLine {
public:
    struct Result {
        AppOptions options;
        bool help = false;  // --help: print Usage() and exit 0
        std::string error;  // a usage error: print it with Usage() and exit 2
    };

    // Registering a name twice, or a standard option's name, is a programming error
    // (std::invalid_argument naming the option).
    static void AddOption(ExtraOption option);
    static const std::vector<ExtraOption>& Options();

    // Arguments without the program name. Content and data folders stay empty when not given.
    static Result Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace eng
