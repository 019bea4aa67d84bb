/*
 * Reads and writes the enciphered XML settings file. Load reads bounded bytes, and LoadFileBytes
 * deciphers and parses them into m_document. The Get and Set methods walk root/section/key
 * elements. Save turns the document into windows-1250 text, checks that it reads back, enciphers
 * it and replaces the file through a flushed temporary file under the savers' turn. Load and Save
 * share m_unreadablePath, which keeps a file that could not be read from being overwritten;
 * m_modified becomes 1 for a fresh or unparsable document and on each Set, and 0 after a good Load
 * or Save.
 */
#include "common/settings/SettingsFile.h"

#include "common/settings/SettingsFileBytes.h"
#include "common/settings/SettingsFileTarget.h"
#include "common/settings/SettingsFileTurn.h"
#include "common/settings/SettingsKey.h"
#include "common/settings/SettingsName.h"
#include "common/settings/SettingsReadBack.h"
#include "common/text/FileBytes.h"
#include "common/text/TempFile.h"
#include "common/text/TextCodec.h"
#include "common/xml/XmlQuery.h"
#include "common/xml/XmlText.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <optional>

namespace {

std::string CanonicalPath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    // When weakly_canonical fails, the path as given is kept, so comparisons still work on the
    // literal text.
    return error ? path : canonical.string();
}

bool Exists(const std::string& path)
{
    std::error_code error;
    // A filesystem error counts as absent rather than throwing.
    return std::filesystem::exists(path, error);
}

// Replaces the settings file at `path` (links followed) whole by one holding `enciphered`,
// through a flushed temporary file, under the savers' turn; 1 or 0.
int ReplaceWholeFile(const std::string& path, std::string_view enciphered)
{
    const std::optional<SettingsFileTarget> target = ResolveSettingsFileTarget(path);
    // With no target, nothing is written and the old file stays.
    if (!target)
        return 0;
    // The turn is taken on the resolved path, so savers through a link and savers of the file
    // itself share one turn.
    const SettingsFileTurn turn(target->path);
    if (turn.NoFolder()) {
        errno = ENOTDIR;
        return 0;
    }
    turn.RemoveAbandonedSaves();
    std::optional<TempFile> temp = WriteFlushedTempFile(target->path, enciphered, target->attributes);
    // When the temporary file cannot be written, no rename happens and the old file stays as it
    // was.
    return temp && temp->RenameOver(target->path) ? 1 : 0;
}

// Example: " -12ab" is trimmed, read as negative, takes the digits 1 and 2, stops at 'a' and gives
// -12; text with no digits gives 0.
int LeadingInt(std::string_view text)
{
    text = tarvo::xml::TrimView(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Stopping past INT_MAX+1 keeps the long long from overflowing; INT_MAX+1 itself passes,
        // so "-2147483648" gives INT_MIN exactly and "+2147483648" clamps to INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    value = negative ? -value : value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

CSettingsFile::CSettingsFile() = default;

CSettingsFile::~CSettingsFile() = default;

int CSettingsFile::Load(std::string_view rootName, const std::string& path)
{
    // An empty path makes a fresh document with just the root, marked modified, with no file read.
    if (path.empty()) {
        m_rootName = std::string(rootName);
        m_unreadablePath.clear();
        m_document.Clear();
        m_document.CreateRoot(m_rootName);
        m_modified = 1;
        return 1;
    }
    std::string bytes;
    const bool read = ReadSettingsFileBytes(path, bytes) == 1;
    bool unreadable = false;
    const int result = LoadFileBytes(rootName, bytes, unreadable);
    // An unreadable file is remembered only when something is there (bytes read or the path
    // exists), so a missing file can still be saved.
    if (unreadable && (read || Exists(path)))
        m_unreadablePath = CanonicalPath(path);
    return result;
}

int CSettingsFile::LoadFileBytes(std::string_view rootName, std::string_view fileBytes, bool& unreadable)
{
    m_rootName = std::string(rootName);
    m_unreadablePath.clear();
    m_document.Clear();
    std::string text;
    (void)Decipher(fileBytes, text); // bytes that cannot be deciphered give an empty text
    m_document.SetXml(std::move(text));
    if (m_document.Parse() == XML_SUCCESS) {
        unreadable = false;
        // A readable file whose root has another name keeps its tree and leaves m_modified as it
        // was.
        if (!tarvo::xml::EqualsNoCase(m_document.GetRoot()->GetName(), m_rootName))
            return 0;
        m_modified = 0;
        return 1;
    }
    // An unparsable text falls back to a document with the root, marked modified.
    unreadable = true;
    m_document.CreateRoot(m_rootName);
    m_modified = 1;
    return 1;
}

int CSettingsFile::Save(const std::string& path)
{
    // Compared by canonical path, so another spelling of the same file is still refused.
    if (!m_unreadablePath.empty() && CanonicalPath(path) == m_unreadablePath)
        return 0;
    const std::optional<std::string> bytes = EncipheredFile();
    if (!bytes || ReplaceWholeFile(path, *bytes) == 0)
        return 0;
    // m_modified clears only once the file has been replaced.
    m_modified = 0;
    return 1;
}

std::optional<std::string> CSettingsFile::EncipheredFile()
{
    const CXmlNode* root = m_document.GetRoot();
    if (root == nullptr)
        return std::nullopt;
    const std::string plain = Utf8ToCp1250(m_document.GetXml());
    // The check runs on the windows-1250 text that will be enciphered, so a value that does not
    // survive the conversion stops the save.
    if (!ReadsBackAs(plain, *root))
        return std::nullopt;
    return Encipher(plain);
}

const CXmlNode* CSettingsFile::FindValue(std::string_view section, std::string_view key) const
{
    CXmlQuery query(m_document.GetRoot());
    std::string path = m_rootName;
    // Example: root "TARVO", section "DB" and key "KEY" give "TARVO/DB/KEY"; only the first match
    // is used.
    path.append("/").append(section).append("/").append(key);
    if (query.Select(path) == 1 && query.GetResultCount() > 0)
        return query.GetResult(0);
    return nullptr;
}

std::string CSettingsFile::GetString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const
{
    const CXmlNode* value = FindValue(section, key);
    return std::string(value ? value->GetText() : defaultValue);
}

int CSettingsFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const CXmlNode* value = FindValue(section, key);
    // A key that is present but empty or non-numeric gives 0, not the default.
    return value ? LeadingInt(value->GetText()) : defaultValue;
}

int CSettingsFile::SetString(std::string_view section, std::string_view key, std::string value)
{
    CXmlNode* root = m_document.GetRoot();
    if (root == nullptr || !IsValidSettingsName(section) || !IsValidSettingsName(key))
        return 0;
    CXmlNode* sectionNode = root->FindChild(section);
    if (sectionNode == nullptr)
        sectionNode = root->AddChild(std::string(section));
    CXmlNode* keyNode = sectionNode->FindChild(key);
    if (keyNode == nullptr)
        keyNode = sectionNode->AddChild(std::string(key));
    // A value's element holds its text only: markup a damaged file left inside goes with the
    // old value, so the saved file reads back the value set.
    keyNode->RemoveAllChildren();
    keyNode->SetText(std::move(value));
    m_modified = 1;
    return 1;
}

int CSettingsFile::SetInt(std::string_view section, std::string_view key, int value)
{
    // std::to_string writes plain decimal, which LeadingInt reads back exactly.
    return SetString(section, key, std::to_string(value));
}

int CSettingsFile::ReadDecrypted(const std::string& path, std::string& text) const
{
    text.clear();
    std::string bytes;
    // The bytes are read under the same bound Load uses, so both refuse the same files.
    if (ReadSettingsFileBytes(path, bytes) == 0)
        return 0;
    return Decipher(bytes, text) ? 1 : 0;
}

bool CSettingsFile::Decipher(std::string_view fileBytes, std::string& text) const
{
    text.clear();
    std::string bytes(fileBytes);
    std::size_t length = bytes.size();
    // Decrypted in place in a copy; `length` comes back as the plaintext length that
    // SettingsTextOf reads.
    if (m_cipher.Decrypt(bytes.data(), bytes.size(), bytes.data(), length, SettingsKey()) == 0)
        return false;
    text = SettingsTextOf(std::string_view(bytes.data(), length));
    return true;
}

int CSettingsFile::WriteEncrypted(const std::string& path, const std::string& text) const
{
    const std::optional<std::string> bytes = Encipher(Utf8ToCp1250(text));
    return bytes ? ReplaceWholeFile(path, *bytes) : 0;
}

std::optional<std::string> CSettingsFile::Encipher(std::string_view plainCp1250) const
{
    // For n plaintext bytes the buffer holds n + kBlockSize, room for the padding to whole blocks;
    // Encrypt sets `length` to the bytes written.
    std::string buffer(plainCp1250.size() + CBlockCipher::kBlockSize, '\0');
    std::size_t length = buffer.size();
    // A file larger than the readers take would read as empty, every value in it hidden.
    if (m_cipher.Encrypt(plainCp1250.data(), plainCp1250.size(), buffer.data(), length, SettingsKey()) == 0 ||
        length > kMaxSettingsFileSize)
        return std::nullopt;
    // Trimmed to the enciphered length, so the file holds no unused buffer bytes.
    buffer.resize(length);
    return buffer;
}
