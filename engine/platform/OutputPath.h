#pragma once
// Files a run writes where its user names them (a screenshot, an input record), checked before
// anything is written, so that a slip in a name fails with its reason instead of writing
// somewhere unexpected or making folders all over the disk.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

class OutputPath {
public:
    // The file to write for `name`, or nullopt with the reason in `error`.
    //  - With a data folder, a relative name goes into it and may not lead out of it ("../x");
    //    its missing sub-folders are made (scripts file their pictures as "shots/x.png").
    //  - An absolute name, or a relative one without a data folder (the working folder's), must
    //    name a file in a folder that exists: no folder is made for it.
    //  - An existing folder, or a name ending in a separator, is refused.
    static std::optional<std::filesystem::path> Resolve(const std::string& name,
                                                        const std::filesystem::path& dataDir,
                                                        std::string& error);
};

}  // namespace eng
