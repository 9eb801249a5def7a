// Where a screenshot or an input record may be written, and which folders are made for it.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/OutputPath.h"
#include "unit/engine/TestEngine.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(OutputPathTest, NamesAreResolvedOrRefusedWithTheirReason) {
    test::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data / "shots");
    std::ofstream(data / "file") << "x";
    const std::string abs = dir.path().string();
    struct Case {
        std::string name;
        bool intoData;       // resolved against the data folder (else no data folder: the working one)
        std::string result;  // the path, or "error: <reason>"
    };
    const Case cases[] = {
        {"x.png", true, (data / "x.png").string()},
        {"shots/x.png", true, (data / "shots/x.png").string()},
        {"new/deeper/x.png", true, (data / "new/deeper/x.png").string()},  // scripts file pictures so
        {"a/../x.png", true, (data / "x.png").string()},
        {abs + "/x.png", true, abs + "/x.png"},
        {"run.script", false, "run.script"},
        {"../outside.png", true,
         "error: ../outside.png: a relative name may not lead out of the data folder"},
        {"a/../../outside.png", true,
         "error: a/../../outside.png: a relative name may not lead out of the data folder"},
        {"shots", true, "error: " + (data / "shots").string() + ": is a directory"},
        {abs, false, "error: " + abs + ": is a directory"},
        {"shots/", true, "error: shots/: names a folder, not a file"},
        {"file/x.png", true,
         "error: " + (data / "file/x.png").string() + ": " + (data / "file").string() + " is not a folder"},
        {abs + "/missing/deeper/x.png", true,
         "error: " + abs + "/missing/deeper/x.png: the folder " + abs + "/missing/deeper does not exist"},
        {"missing/x.script", false, "error: missing/x.script: the folder missing does not exist"},
        {"", true, "error: no file named"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto path = OutputPath::Resolve(c.name, c.intoData ? data : fs::path(), error);
        EXPECT_EQ(path ? path->string() : "error: " + error, c.result);
    }
    // Folders are made only for names inside the data folder.
    EXPECT_TRUE(fs::is_directory(data / "new/deeper"));
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
    EXPECT_FALSE(fs::exists(dir.path() / "outside.png"));
}

}  // namespace
}  // namespace eng
