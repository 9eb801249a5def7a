/*
 * Checks a user-given file name in steps, from the text alone to what is on disk, and returns at
 * the first failure with the reason in error. Folders are made only as the last step, and only for
 * names that go into the data folder.
 */
#include "engine/platform/OutputPath.h"

namespace eng {

namespace fs = std::filesystem;

std::optional<fs::path> OutputPath::Resolve(const std::string& name, const fs::path& dataDir,
                                            std::string& error) {
    if (name.empty()) {
        error = "no file named";
        return std::nullopt;
    }
    fs::path given(name);
    if (!given.has_filename()) {
        error = name + ": names a folder, not a file";
        return std::nullopt;
    }
    const bool intoData = given.is_relative() && !dataDir.empty();
    if (intoData) {
        // Normalising first means only the net path counts: "shots/../x.png" becomes "x.png" and
        // is accepted, "shots/../../x.png" becomes "../x.png" and is refused.
        const fs::path inside = given.lexically_normal();
        if (inside.empty() || *inside.begin() == "..") {
            error = name + ": a relative name may not lead out of the data folder";
            return std::nullopt;
        }
        given = dataDir / inside;
    }
    std::error_code ec;
    // Also catches names such as ".", which pass the has_filename test.
    if (fs::is_directory(given, ec)) {
        error = given.string() + ": is a directory";
        return std::nullopt;
    }
    const fs::path folder = given.parent_path();
    if (folder.empty()) return given;  // the working folder
    if (fs::is_directory(folder, ec)) return given;
    if (fs::exists(folder, ec)) {
        error = given.string() + ": " + folder.string() + " is not a folder";
        return std::nullopt;
    }
    if (!intoData) {
        error = given.string() + ": the folder " + folder.string() + " does not exist";
        return std::nullopt;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        error = given.string() + ": cannot make the folder " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    return given;
}

}  // namespace eng
