#pragma once

#include <sys/types.h>

// What a written file gets: its permission bits, and its owner and group (-1 leaves the
// writer's own).
struct FileAttributes {
    mode_t mode = 0600;
    uid_t owner = static_cast<uid_t>(-1);
    gid_t group = static_cast<gid_t>(-1);
};

// Gives the open file `fd`, a file the caller made, all of `attributes`; false (errno telling
// why) when any of them cannot be given, as for another user's file when the caller may not give
// files away. A file system that keeps no owners or no modes at all (FAT) is no reason to fail:
// the file then has what that file system gives every file.
[[nodiscard]] bool GiveAllAttributes(int fd, const FileAttributes& attributes);

// Gives the open file `fd` as much of `attributes` as the caller may, as a save over a file does:
// the owner and the group where the caller may set them, then the mode where the file system
// holds one. A group that cannot be kept gets no more access than everybody else had, so that the
// writer's own group is not let in where the file's group was.
void GiveAttributesAsAllowed(int fd, const FileAttributes& attributes);
