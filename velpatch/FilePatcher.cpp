/*
 * Copies the files named in a patch's file list from the patch folder's "files" subfolder into the
 * agent's installation folder. PatchFiles reads and parses the list and finds the installation
 * folder: the default one, or else one the user picks through the choose callback. It then calls
 * PatchOne for each name. PatchOne confines the name, keeps a one-time copy of the installed file
 * and writes the new bytes atomically. Every outcome goes to the log callback.
 */
#include "velpatch/FilePatcher.h"

#include "common/text/FileBytes.h"
#include "velpatch/InstallFolder.h"
#include "velpatch/PatchText.h"

#include <sys/stat.h>

namespace {

bool StatFile(const std::string& path, struct stat& st)
{
    // lstat does not follow a link, so a link at the target or copy name is seen as a link and not
    // as the file it points to.
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    // stat follows links, so the result is true only when the path ends at a regular file.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

FilePatcher::FilePatcher(std::string patchFolder, std::string version, Log log, ChooseFolder choose)
    : patchFolder_(std::move(patchFolder)), version_(std::move(version)), log_(std::move(log)),
      choose_(std::move(choose))
{
}

std::string FilePatcher::FindInstallFolder() const
{
    const std::string fallback = DefaultInstallFolder();
    if (IsInstallFolder(fallback))
        return fallback;
    const std::string title = "Alegeti folder instalare TARVO AGENT\rImplicit: \"" + fallback + "\"";
    // With no choose callback, a missing default folder means no folder at all; a chosen folder
    // must also hold the settings file.
    const std::optional<std::string> chosen = choose_ ? choose_(title, fallback) : std::nullopt;
    if (!chosen || !IsInstallFolder(*chosen))
        return {};
    return *chosen;
}

int FilePatcher::PatchFiles(const std::string& listName)
{
    log_("Lista fisiere: " + listName);
    const std::string listPath = patchFolder_ + "/" + listName;
    std::string content;
    if (!IsRegularFile(listPath) || !ReadFileBytes(listPath, content)) {
        log_("Nu gasesc lista fisierelor, patch-ul nu s-a aplicat.");
        return 0;
    }
    const std::vector<std::string> names = ParsePatchFileList(content);
    if (names.empty()) {
        log_("Lista goala, patch-ul nu s-a aplicat.");
        // An empty list counts as success with nothing to do, and it is decided before any folder
        // is asked for.
        return 1;
    }
    const std::string installFolder = FindInstallFolder();
    if (installFolder.empty()) {
        log_("Nu ati ales folderul de instalare corect, patch-ul nu s-a aplicat.");
        return 0;
    }
    int result = 1;
    // Every name is tried even after a failure, and a single failure makes the whole result 0.
    for (const std::string& name : names)
        if (!PatchOne(installFolder, name))
            result = 0;
    return result;
}

bool FilePatcher::PatchOne(const std::string& installFolder, const std::string& name)
{
    // A name that leaves the installation folder would let a patch overwrite any file.
    const std::optional<std::string> relative = SafeRelativePath(name);
    if (!relative) {
        log_("Nume nepermis in lista, fisierul nu s-a actualizat: " + name);
        return false;
    }
    const std::string source = patchFolder_ + "/files/" + *relative;
    // A listed name that the patch does not bring is skipped as a success.
    if (!IsRegularFile(source))
        return true;
    const std::string target = installFolder + "/" + *relative;
    // The relative path has at least one part, so target contains a '/', and its folder is the
    // installation folder or one below it; that folder must already exist, because none is
    // created.
    const std::string targetFolder = target.substr(0, target.rfind('/'));
    struct stat folderStat {};
    if (::stat(targetFolder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) {
        log_("Nu am putut actualiza: " + name);
        return false;
    }
    // Checked only after the folder is known to exist, since ParentStaysInside resolves links and
    // fails on a missing path; it catches a folder link inside the tree that points outside it.
    if (!ParentStaysInside(installFolder, target)) {
        log_("Nume nepermis in lista, fisierul nu s-a actualizat: " + name);
        return false;
    }
    std::string bytes;
    struct stat sourceStat {};
    if (!ReadFileBytes(source, bytes) || ::stat(source.c_str(), &sourceStat) != 0) {
        log_("Nu am putut citi fisierul nou, fisierul nu s-a actualizat: " + name);
        return false;
    }
    // A new file takes the source's permission bits, while an existing one keeps its own, which
    // are also given to the copy.
    mode_t mode = sourceStat.st_mode & 07777;
    struct stat targetStat {};
    if (StatFile(target, targetStat)) {
        // A link or other non-regular target is refused rather than written through.
        if (!S_ISREG(targetStat.st_mode)) {
            log_("Nu am putut actualiza: " + name);
            return false;
        }
        mode = targetStat.st_mode & 07777;
        // The copy is kept from the first run only, so that it holds the file as installed. A
        // file replaced without its copy could not be put back: no copy, no replacement.
        const std::string copy = target + "." + version_;
        struct stat copyStat {};
        // An existing copy, e.g. Qel.bin.5.2 from an earlier run with version "5.2", is left as it
        // is.
        if (!StatFile(copy, copyStat)) {
            std::string old;
            if (!ReadFileBytes(target, old) || !WriteFileAtomically(copy, old, mode)) {
                log_("Nu am putut pastra copia, fisierul nu s-a actualizat: " + name);
                return false;
            }
        }
    }
    if (!WriteFileAtomically(target, bytes, mode)) {
        log_("Nu am putut actualiza: " + name);
        return false;
    }
    log_("s-a actualizat: " + name);
    return true;
}
