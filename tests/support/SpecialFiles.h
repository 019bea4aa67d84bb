#pragma once

#include "SettingsSaveSteps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tarvo::test {

// What a path given as a settings file may name besides a regular file: each would leave a
// reader that opens and reads it whole waiting for ever or filling memory.
enum class SpecialFile {
    FifoWithoutWriter,
    FifoBeingWritten, // a writer that never stops
    FifoSilentlyHeld, // a writer that holds it open and writes nothing
    EndlessDevice,    // /dev/zero
    Folder,
    LinkToFifo, // a symbolic link to a FIFO without a writer
};

// Makes `kind` in `folder` and gives its path. A FIFO being written gets its writer, a child
// process, in `writer`: it writes until `writer` goes, which kills it.
inline std::string MakeSpecialFile(SpecialFile kind, const std::filesystem::path& folder, OwnedChild& writer)
{
    const std::string fifo = (folder / "fifo.cfg").string();
    switch (kind) {
    case SpecialFile::FifoWithoutWriter:
        return ::mkfifo(fifo.c_str(), 0600) == 0 ? fifo : std::string();
    case SpecialFile::FifoBeingWritten:
    case SpecialFile::FifoSilentlyHeld: {
        // Opened for reading and writing, which does not wait for a reader, before the writer
        // starts: the FIFO has a writer from here on.
        if (::mkfifo(fifo.c_str(), 0600) != 0)
            return {};
        const int fd = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return {};
        if (writer.Fork() == 0) {
            // A read of a FIFO whose writer is silent waits for as long as the writer lives.
            if (kind == SpecialFile::FifoSilentlyHeld)
                for (;;)
                    ::pause();
            const std::string line = "<TARVO><DB><server>fara sfarsit</server></DB></TARVO>\n";
            while (::write(fd, line.data(), line.size()) > 0) {
            }
            ::_exit(0);
        }
        ::close(fd);
        return writer.Pid() > 0 ? fifo : std::string();
    }
    case SpecialFile::EndlessDevice:
        return "/dev/zero";
    case SpecialFile::Folder: {
        const std::filesystem::path sub = folder / "folder.cfg";
        std::filesystem::create_directory(sub);
        return sub.string();
    }
    case SpecialFile::LinkToFifo: {
        const std::string link = (folder / "link-to-fifo.cfg").string();
        if (::mkfifo(fifo.c_str(), 0600) != 0 || ::symlink(fifo.c_str(), link.c_str()) != 0)
            return {};
        return link;
    }
    }
    return {};
}

// A path a settings reader may be given: one of the special files, or (none) a symbolic link to
// a settings file, which is read as the file it names.
struct PathToRead {
    const char* name;
    std::optional<SpecialFile> special;
};

inline constexpr PathToRead kPathsToRead[] = {
    {"FIFO without a writer", SpecialFile::FifoWithoutWriter},
    {"FIFO being written", SpecialFile::FifoBeingWritten},
    {"FIFO held open by a silent writer", SpecialFile::FifoSilentlyHeld},
    {"endless device", SpecialFile::EndlessDevice},
    {"folder", SpecialFile::Folder},
    {"link to a FIFO", SpecialFile::LinkToFifo},
    {"link to a settings file", std::nullopt},
};

// Makes `kind` in a folder of its own below `dir` (as MakeSpecialFile) and gives its path; for a
// link to a settings file, `writeSettings` writes the file at the path it is given. Empty when
// it cannot be made.
inline std::string MakePathToRead(const PathToRead& kind, const std::filesystem::path& dir, OwnedChild& writer,
                                  const std::function<void(const std::string&)>& writeSettings)
{
    const std::filesystem::path folder = dir / kind.name;
    std::filesystem::create_directory(folder);
    if (kind.special)
        return MakeSpecialFile(*kind.special, folder, writer);
    const std::string file = (folder / "Tarvo_Agent.cfg").string();
    writeSettings(file);
    const std::string link = (folder / "link.cfg").string();
    return ::symlink(file.c_str(), link.c_str()) == 0 ? link : std::string();
}

} // namespace tarvo::test
