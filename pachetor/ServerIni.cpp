/*
 * Reads the server and port from an INI-style file. ReadKey scans the whole file line by line for
 * each key, so the file is opened once per value. A missing file, section or key falls back to the
 * built-in defaults.
 */
#include "pachetor/ServerIni.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace {

// Values keep at most 259 bytes, one less than this size.
constexpr size_t kValueBuffer = 260;

std::string Trim(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<std::string> ReadKey(const std::string& path, const std::string& section, const std::string& key)
{
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        const std::string trimmed = Trim(line);
        // Blank lines and lines starting with ';' are skipped as comments.
        if (trimmed.empty() || trimmed.front() == ';')
            continue;
        if (trimmed.front() == '[') {
            const size_t close = trimmed.find(']');
            // Any bracketed line ends the current section, and a line with no ']' counts as no
            // section at all. Only the file's names are lowered here, so the section and key
            // arguments must already be in lower case.
            inSection = close != std::string::npos && Lower(Trim(trimmed.substr(1, close - 1))) == section;
            continue;
        }
        const size_t equals = trimmed.find('=');
        // The first matching key in a matching section wins, and later duplicates are never
        // reached; a section that appears twice is searched in both places.
        if (!inSection || equals == std::string::npos || Lower(Trim(trimmed.substr(0, equals))) != key)
            continue;
        std::string value = Trim(trimmed.substr(equals + 1));
        // Quotes are stripped only when both ends carry the same quote character: 'abc' becomes
        // abc, while 'abc" is kept as it stands.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (value.size() > kValueBuffer - 1)
            value.resize(kValueBuffer - 1);
        return value;
    }
    return std::nullopt;
}

}  // namespace

ServerIniValues ReadServerIni(const std::string& path)
{
    ServerIniValues values;
    values.server = ReadKey(path, "conexiune", "application_server").value_or(kDefaultApplicationServer);
    const std::string port = ReadKey(path, "conexiune", "application_port").value_or(kDefaultApplicationPort);
    // atoi reads the leading digits: "5005x" gives 5005, and "abc" or an empty value gives 0.
    values.port = std::atoi(port.c_str());
    return values;
}
