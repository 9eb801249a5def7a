// The command line: standard options, options registered by game modes, and usage errors.
#include <gtest/gtest.h>

#include "engine/platform/CommandLine.h"

namespace eng {
namespace {

// A game mode's options, registered the way a game file would.
const bool kRegistered = [] {
    // Runs while the program's static objects are set up, before gtest starts any test, so each
    // test here finds both options registered. The second field decides the kind: empty makes a
    // plain flag, a name such as "N" makes an option that takes a value.
    CommandLine::AddOption({"--test-monkey", "", "tap at random"});
    CommandLine::AddOption({"--test-seed", "N", "seed of the random taps"});
    return true;
}();

// The list starts at the first option, with no program name in front, so an empty list stands for
// a launch without arguments.
CommandLine::Result Parse(std::vector<std::string> args) {
    return CommandLine::Parse(args);
}

TEST(CommandLineTest, StandardOptions) {
    auto r = Parse({"--headless", "--script", "play.script", "--data-dir", "/tmp/d", "--content", "c",
                    "--size", "540x960", "--dev-tools"});
    // The options mean something only when parsing succeeded, so a usage error ends the test here.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.script, "play.script");
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.contentRoot, "c");
    EXPECT_EQ(r.options.width, 540);
    EXPECT_EQ(r.options.height, 960);
    EXPECT_TRUE(r.options.devTools);
    // A lone "-" counts as a value, not as an option, and a script may be combined with a window.
    EXPECT_TRUE(Parse({"--script", "-", "--window"}).options.window);
    EXPECT_TRUE(Parse({"--check-content"}).options.checkContent);
    EXPECT_TRUE(Parse({"--help"}).help);
    EXPECT_TRUE(Parse({"-h", "--bogus"}).help);  // help wins over what follows
    EXPECT_EQ(Parse({}).error, "");
}

TEST(CommandLineTest, GameModeOptionsLandInExtra) {
    ASSERT_TRUE(kRegistered);
    auto r = Parse({"--headless", "--test-monkey", "--test-seed", "42"});
    ASSERT_EQ(r.error, "");
    // Names and values stay in one flat list, in the order given; --headless is a standard option
    // and is left out of it.
    EXPECT_EQ(r.options.extra, (std::vector<std::string>{"--test-monkey", "--test-seed", "42"}));
    EXPECT_TRUE(r.options.HasExtra("--test-monkey"));
    EXPECT_EQ(r.options.ExtraValue("--test-seed"), "42");
    EXPECT_EQ(r.options.ExtraValue("--test-other"), std::nullopt);
    EXPECT_NE(CommandLine::Usage().find("--test-seed N"), std::string::npos);
    // A name can be registered once only, whether a game mode (--test-seed, above) or the standard
    // set (--headless) took it first.
    EXPECT_THROW(CommandLine::AddOption({"--test-seed", "", ""}), std::invalid_argument);
    EXPECT_THROW(CommandLine::AddOption({"--headless", "", ""}), std::invalid_argument);
}

TEST(CommandLineTest, UsageErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The messages are compared whole. Among the sizes, "540x960x2" fails for what follows a valid
    // size and "0x960" for its zero width.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"play.script"}, "unknown option 'play.script'"},
        {{"--script"}, "--script needs a value"},
        {{"--script", ""}, "--script needs a file name (or - for standard input)"},
        {{"--data-dir"}, "--data-dir needs a value"},
        // Empty was taken for "not given": the player's own data folder.
        {{"--data-dir", ""}, "the data folder must not be empty"},
        {{"--test-seed"}, "--test-seed needs a value"},
        {{"--size", "540"}, "--size wants WxH (for example 540x960), got 540"},
        {{"--size", "540x960x2"}, "--size wants WxH (for example 540x960), got 540x960x2"},
        {{"--size", "0x960"}, "--size wants WxH (for example 540x960), got 0x960"},
        {{"--headless", "--window"}, "--headless and --window cannot be used together"},
    };
    // Prints the first argument to tell which case failed, so each case needs at least one.
    for (auto& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << c.args[0];
}

}  // namespace
}  // namespace eng
