#include "qel/shell/app/FileVersionInfo.h"

#include "common/text/FileBytes.h"
#include "qel/shell/app/Version.h"

#include <algorithm>

namespace {

// Block layout: marker, then entries "name \x02 value \x01", ended by \x04. The marker is split
// in the reader so that the reader's own needle never forms a well-formed block.
#define TARVO_VERSION_MARKER "\x01TARVO-VERSION-BLOCK\x01"

[[gnu::used]] const char kVersionBlock[] =
    TARVO_VERSION_MARKER
    "ProductVersion\x02" TARVO_PRODUCT_VERSION "\x01"
    "ProductName\x02" TARVO_PRODUCT_NAME "\x01"
    "FileVersion\x02" TARVO_FILE_VERSION "\x01"
    "FileDescription\x02" TARVO_FILE_DESCRIPTION "\x01"
    "InternalName\x02" TARVO_INTERNAL_NAME "\x01"
    "\x04";

constexpr char kNotFound[] = "<no version info found>";
constexpr char kNameEnd = '\x02';
constexpr char kValueEnd = '\x01';
constexpr char kBlockEnd = '\x04';
constexpr std::size_t kMaxBlock = 4096;

bool IsPrintable(char c)
{
    return static_cast<unsigned char>(c) >= 0x20;
}

// Parses the entries that follow a marker at pos; false when they do not form a block.
bool ParseEntries(const std::string& bytes, std::size_t pos,
                  std::map<std::string, std::string>& out)
{
    std::map<std::string, std::string> strings;
    const std::size_t limit = std::min(bytes.size(), pos + kMaxBlock);
    while (pos < limit) {
        if (bytes[pos] == kBlockEnd) {
            if (strings.empty())
                return false;
            out = std::move(strings);
            return true;
        }
        const std::size_t nameEnd = bytes.find(kNameEnd, pos);
        if (nameEnd == std::string::npos || nameEnd == pos || nameEnd >= limit)
            return false;
        const std::size_t valueEnd = bytes.find(kValueEnd, nameEnd + 1);
        if (valueEnd == std::string::npos || valueEnd >= limit)
            return false;
        std::string name = bytes.substr(pos, nameEnd - pos);
        std::string value = bytes.substr(nameEnd + 1, valueEnd - nameEnd - 1);
        for (char c : name + value) {
            if (!IsPrintable(c))
                return false;
        }
        strings.emplace(std::move(name), std::move(value));
        pos = valueEnd + 1;
    }
    return false;
}

}  // namespace

std::map<std::string, std::string> CFileVersionInfo::ParseBlock(const std::string& bytes,
                                                                bool* found)
{
    const std::string marker = std::string("\x01TARVO-VERSION") + "-BLOCK\x01";
    std::map<std::string, std::string> strings;
    for (std::size_t at = bytes.find(marker); at != std::string::npos;
         at = bytes.find(marker, at + 1)) {
        if (ParseEntries(bytes, at + marker.size(), strings)) {
            if (found)
                *found = true;
            return strings;
        }
    }
    if (found)
        *found = false;
    return {};
}

CFileVersionInfo::CFileVersionInfo()
    : valid_(true)
    , strings_{{"ProductVersion", TARVO_PRODUCT_VERSION}, {"ProductName", TARVO_PRODUCT_NAME},
          {"FileVersion", TARVO_FILE_VERSION}, {"FileDescription", TARVO_FILE_DESCRIPTION},
          {"InternalName", TARVO_INTERNAL_NAME}}
{
    // The running program's strings are the build's own (the block above holds the same), so
    // its file is not read. Keeps the block referenced from code that every user links.
    static_cast<void>(kVersionBlock[0]);
}

CFileVersionInfo::CFileVersionInfo(const std::string& fileName)
{
    std::string bytes;
    if (ReadFileBytes(fileName, bytes))
        strings_ = ParseBlock(bytes, &valid_);
}

std::string CFileVersionInfo::Query(const std::string& name) const
{
    if (!valid_)
        return kNotFound;
    const auto it = strings_.find(name);
    return it == strings_.end() ? std::string() : it->second;
}

std::string CFileVersionInfo::GetProductVersion() const { return Query("ProductVersion"); }
std::string CFileVersionInfo::GetProductName() const { return Query("ProductName"); }
std::string CFileVersionInfo::GetFileVersion() const { return Query("FileVersion"); }
std::string CFileVersionInfo::GetFileDescription() const { return Query("FileDescription"); }
std::string CFileVersionInfo::GetInternalName() const { return Query("InternalName"); }
