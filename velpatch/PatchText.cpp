/*
 * Text helpers for the patch folder. They turn a record's script path into a local path, read a
 * script as text with one line end per line, find a missing script before a run, and parse a list
 * of file names. readFile strips a UTF-8 byte order mark, converts text that is not valid UTF-8
 * from windows-1250, and turns CRLF line ends into LF.
 */
#include "velpatch/PatchText.h"

#include "common/text/FileBytes.h"
#include "common/text/TextCodec.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

bool IsValidUtf8(const std::string& s)
{
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        // Lead bytes C0 and C1 are rejected because they could only encode ASCII in two bytes, and
        // bytes above F4 lie past U+10FFFF; each continuation byte must have the form 10xxxxxx.
        if (c < 0x80)
            extra = 0;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2)
            extra = 1;
        else if ((c & 0xF0) == 0xE0)
            extra = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4)
            extra = 3;
        else
            return false;
        // Example: a lone C3 as the last byte gives i + 1 == size, so the sequence is cut short.
        if (extra > 0 && i + extra >= s.size())
            return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n\f\v");
    return s.substr(first, last - first + 1);
}

bool FileExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string LocalScriptPath(const std::string& patchFolder, const std::string& script)
{
    std::string relative = script;
    // Example: "scripts\ZB_U_ID.sql" in folder "p" becomes "p/scripts/ZB_U_ID.sql"; with an empty
    // folder the path stays relative to the current folder.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return patchFolder.empty() ? relative : patchFolder + "/" + relative;
}

std::string readFile(const std::string& path)
{
    std::string bytes;
    if (!FileExists(path) || !ReadFileBytes(path, bytes))
        return {};
    // The mark is removed before the UTF-8 test so that it never reaches the SQL text.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        bytes.erase(0, 3);
    if (!IsValidUtf8(bytes))
        bytes = Cp1250ToUtf8(bytes);
    // Every line followed by its own line end: joined on one line, a "--" comment would swallow
    // the rest of the script.
    std::string text;
    size_t start = 0;
    // A last line without a line end still gets one. A trailing '\n' adds no empty line, because
    // start then equals the size.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text += line;
        text += '\n';
        start = end + 1;
    }
    return text;
}

std::string MissingScriptMessage(const std::vector<PatchRecord>& table, const std::string& patchFolder)
{
    std::string message;
    for (const PatchRecord& record : table) {
        for (const std::string* script : {&record.goodScript, &record.badScript}) {
            // The message is overwritten at each missing script, so it names the last missing one
            // in table order; scripts of both branches are checked.
            if (!script->empty() && !FileExists(LocalScriptPath(patchFolder, *script)))
                message = "Nu gasesc fisierul : \" " + *script + " \". Nu mai pot continua";
        }
    }
    return message;
}

std::vector<std::string> ParsePatchFileList(const std::string& content)
{
    std::vector<std::string> names;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(start, end - start);
        start = end + 1;
        // Example: "  a.sql  # old" gives "a.sql", a line holding only a comment is dropped, and
        // Trim also removes a trailing '\r'.
        const auto hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        line = Trim(line);
        if (!line.empty())
            names.push_back(line);
    }
    return names;
}
