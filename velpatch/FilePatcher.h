#pragma once

#include <functional>
#include <optional>
#include <string>

// Replaces the program files named in a file list with those of the patch folder's "files",
// keeping a copy of each replaced file under its name + "." + version.
class FilePatcher {
public:
    using Log = std::function<void(const std::string&)>;
    // Asks for the installation folder (title, start folder); nothing when cancelled.
    using ChooseFolder = std::function<std::optional<std::string>(const std::string&, const std::string&)>;

    FilePatcher(std::string patchFolder, std::string version, Log log, ChooseFolder choose);

    // Runs the file list `listName` of the patch folder. 1 when every listed file that the patch
    // brings was replaced (or the list had nothing to do), 0 when the run stopped or a file
    // could not be replaced; each problem is logged.
    [[nodiscard]] int PatchFiles(const std::string& listName);

private:
    // The installation folder, "" when none was found or chosen.
    [[nodiscard]] std::string FindInstallFolder() const;
    [[nodiscard]] bool PatchOne(const std::string& installFolder, const std::string& name);

    std::string patchFolder_;
    std::string version_;
    Log log_;
    ChooseFolder choose_;
};
