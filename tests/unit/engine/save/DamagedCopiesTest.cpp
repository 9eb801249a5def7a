// The copies of damaged save files kept beside the save: only the newest few stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/save/DamagedCopies.h"
#include "unit/engine/TestEngine.h"
#include "unit/engine/save/RawSaveFile.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Returns bare file names, not paths, in a set: directory_iterator gives no fixed order, so
// sorting lets the result be compared directly with an expected set.
std::set<std::string> FilesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

TEST(DamagedCopiesTest, OnlyTheNewestCopiesStayWithTheirJournalsAndNothingElseIsTouched) {
    struct Case {
        const char* name;
        std::vector<std::string> files;  // in the folder before
        // Passed to Prune as the copy that must survive even when its stamp sorts as the oldest.
        std::string justMade;
        // Journals are listed here too, and each name should also appear in `files`: erasing an
        // unknown name from the expected set does nothing.
        std::set<std::string> removed;  // the files expected gone afterwards
    };
    const std::string d = "save.db.damaged-";
    const std::vector<Case> cases{
        {"three or fewer: all stay",
         {d + "20241224-100000", d + "20241224-100000-1", d + "20241224-100000-1-journal"},
         d + "20241224-100000-1",
         {}},
        // -10 is newer than -2: the number is compared as a number, not as text.
        {"older seconds and copies within one second go, with their journals",
         {d + "20241224-095959", d + "20241224-095959-journal", d + "20241224-100000",
          d + "20241224-100000-1", d + "20241224-100000-2", d + "20241224-100000-10",
          d + "20241224-100000-10-wal"},
         d + "20241224-100000-10",
         {d + "20241224-095959", d + "20241224-095959-journal", d + "20241224-100000"}},
        {"the copy just made stays when a clock set back makes it look oldest",
         {d + "20991229-000000", d + "20991230-000000", d + "20991231-000000", d + "20241224-100000"},
         d + "20241224-100000",
         {d + "20991229-000000"}},
        {"other files are never copies",
         {"save.db", "save.db-journal", d + "notastamp", d + "2024122-100000", d + "20241224-100000-x",
          "other.db.damaged-20200101-000000", d + "20200101-000000-journal", d + "20241201-000000",
          d + "20241202-000000", d + "20241203-000000", d + "20241204-000000"},
         d + "20241204-000000",
         {d + "20241201-000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so files left by one case cannot count as copies in the
        // next.
        test::TempDir dir;
        for (const std::string& f : c.files) xe_test::WriteBytes(dir.path() / f, f);
        const size_t copiesRemoved = DamagedCopies::Prune(dir.path() / "save.db", dir.path() / c.justMade);

        // Comparing the whole folder catches both a copy that wrongly stayed and an unrelated file
        // that wrongly went.
        std::set<std::string> expected(c.files.begin(), c.files.end());
        for (const std::string& f : c.removed) expected.erase(f);
        EXPECT_EQ(FilesIn(dir.path()), expected);
        size_t copies = 0;
        // Prune's result counts copies, not files, so a journal removed with its copy adds
        // nothing. In the second case three files go, 095959, its journal and 100000, and the
        // expected count is 2.
        for (const std::string& f : c.removed) copies += f.find("-journal") == std::string::npos;
        EXPECT_EQ(copiesRemoved, copies);
    }
}

}  // namespace
}  // namespace eng
