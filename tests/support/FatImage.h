#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace tarvo::test {

// A small FAT file system mounted in a folder of its own, as the USB stick a package travels on:
// mounted by the kernel (mount -o loop, for root) where it can be, else through FUSE (fusefat).
// When neither works, Folder() is empty and WhyNot() tells why.
class FatImage {
public:
    FatImage()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-fat-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            why_ = "no temporary folder";
            return;
        }
        root_ = pattern;
        const std::string image = root_ + "/stick.img";
        const std::string folder = root_ + "/stick";
        std::filesystem::create_directory(folder);
        std::string output;
        if (!Run("truncate -s 16M '" + image + "' && mkfs.vfat '" + image + "'", output)) {
            why_ = "mkfs.vfat (dosfstools) cannot make a FAT image: " + output;
            return;
        }
        std::string kernel;
        if (::geteuid() == 0 && Run("mount -o loop '" + image + "' '" + folder + "'", kernel)) {
            folder_ = folder;
            unmount_ = "umount '" + folder + "'";
            return;
        }
        std::string fuse;
        if (Run("fusefat -o rw+ '" + image + "' '" + folder + "'", fuse) && IsMountPoint(folder)) {
            folder_ = folder;
            unmount_ = "fusermount -u '" + folder + "' || umount '" + folder + "'";
            return;
        }
        why_ = "no FAT file system can be mounted here: mount -o loop: " +
               (::geteuid() == 0 ? kernel : std::string("needs root")) + "; fusefat: " + fuse;
    }
    ~FatImage()
    {
        std::string ignored;
        if (!unmount_.empty())
            Run(unmount_, ignored);
        std::error_code error;
        if (!root_.empty())
            std::filesystem::remove_all(root_, error);
    }
    FatImage(const FatImage&) = delete;
    FatImage& operator=(const FatImage&) = delete;

    [[nodiscard]] const std::string& Folder() const { return folder_; }
    [[nodiscard]] const std::string& WhyNot() const { return why_; }

private:
    // Runs a shell command; true when it succeeded. Its output, trimmed, goes to `output`.
    static bool Run(const std::string& command, std::string& output)
    {
        output.clear();
        std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
        if (pipe == nullptr)
            return false;
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr)
            output += buffer.data();
        while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
            output.pop_back();
        return ::pclose(pipe) == 0;
    }

    static bool IsMountPoint(const std::string& folder)
    {
        std::string ignored;
        return Run("mountpoint -q '" + folder + "'", ignored);
    }

    std::string root_;
    std::string folder_;
    std::string unmount_;
    std::string why_;
};

} // namespace tarvo::test
