#pragma once

#include "common/crypto/BlockCipher.h"
#include "common/xml/XmlDocument.h"

#include <optional>
#include <string>
#include <string_view>

// The enciphered settings file of an agent installation: one XML document (root "TARVO",
// sections such as DB and PERSOANA, one element per key whose text is the value), written as
// windows-1250 bytes, zero-padded to whole blocks and enciphered whole under SettingsKey().
// Values inside the program are UTF-8.
//
// Save reports a failed write, replaces the file through a temporary file so that a crash never
// leaves half a file, and refuses to overwrite a file that Load found but could not read, so that
// a damaged file, or one written under another key, is never replaced by an empty document. Nor
// does it write a text that would not read back as the document holds it, nor a file larger than
// the readers take (kMaxSettingsFileSize): the file then stays as it was. A symbolic link is
// written through to the file it names; a replaced file keeps its owner, group and mode, a new
// one gets mode 0600 (on a file system that holds no modes or owners, such as a FAT stick, the
// file gets those it gives every file); a file the caller could not write in place, or one
// without any write bit (for root as for anyone), is left as it is (see SettingsFileTarget.h).
class CSettingsFile {
public:
    CSettingsFile();
    virtual ~CSettingsFile();
    CSettingsFile(const CSettingsFile&) = delete;
    CSettingsFile& operator=(const CSettingsFile&) = delete;

    // Reads the file at `path` (an empty path makes a fresh document with just the root) and
    // remembers the root name for the queries. A missing file, or one that cannot be read,
    // deciphered or parsed, gives a document with the root (or what was read before the error)
    // and 1; FoundUnreadableFile() then tells an existing unreadable file from a missing one.
    // Only a regular file is read, up to kMaxSettingsFileSize (ReadSettingsFileBytes): a FIFO,
    // a device or a larger file is unreadable, and no read waits on it.
    // A readable file whose root has another name gives 0 and keeps that tree.
    [[nodiscard]] int Load(std::string_view rootName, const std::string& path);

    // Reads the document from the bytes of a settings file, as Load reads a file: 1, or 0 for a
    // readable document whose root has another name (its tree kept). `unreadable` tells bytes
    // that cannot be deciphered or parsed as settings; the document then holds the root (or what
    // was read before the error), and the result is 1.
    [[nodiscard]] int LoadFileBytes(std::string_view rootName, std::string_view fileBytes, bool& unreadable);

    // Writes the whole document in the file's place, under the savers' turn (SettingsFileTurn);
    // 1 on success, 0, with the file left as it was, when it could not be written or must not be
    // replaced, when `path` is the unreadable file that the last Load found, or when
    // EncipheredFile gives nothing (a text that would not read back, a file too large to read).
    // The file is replaced whole: values that other programs saved in it are not kept
    // (UpdateSettingsFile keeps them).
    [[nodiscard]] int Save(const std::string& path);

    // The enciphered bytes of a file that holds the document, or nothing when its text would
    // not read back as the document (no value set, and no value read, may be lost to a save), or
    // when the file would hold more than kMaxSettingsFileSize bytes: the readers refuse such a
    // file, and every value in it would be lost to them.
    [[nodiscard]] std::optional<std::string> EncipheredFile();

    // The value of root/section/key (names ignore case), or the default when there is none.
    [[nodiscard]] std::string GetString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue) const;
    // The decimal value of the text's leading digits (with an optional sign; 0 when there are
    // none), or the default when the key is missing.
    [[nodiscard]] int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

    // Sets the value, appending the section and the key after the existing ones when missing;
    // 1 when set. 0, with nothing changed, before Load has given the document a root or when the
    // section or the key is not a valid element name (SettingsName.h).
    int SetString(std::string_view section, std::string_view key, std::string value);
    int SetInt(std::string_view section, std::string_view key, int value);

    // The file's deciphered windows-1250 text converted to UTF-8, up to the first zero byte or the
    // end of the data; 0 (with an empty text) when the file cannot be read as Load reads it.
    [[nodiscard]] int ReadDecrypted(const std::string& path, std::string& text) const;
    // Converts the text to windows-1250, enciphers it and replaces the file whole as Save does;
    // 1 or 0 (also for a file that would hold more than kMaxSettingsFileSize bytes).
    [[nodiscard]] int WriteEncrypted(const std::string& path, const std::string& text) const;

    // True when the last Load found a file at its path that could not be read as settings.
    [[nodiscard]] bool FoundUnreadableFile() const { return !m_unreadablePath.empty(); }
    [[nodiscard]] int IsModified() const { return m_modified; }
    [[nodiscard]] CXmlDocument& GetDocument() { return m_document; }
    [[nodiscard]] const CXmlDocument& GetDocument() const { return m_document; }

private:
    // The element root/section/key (names ignore case), or nullptr.
    [[nodiscard]] const CXmlNode* FindValue(std::string_view section, std::string_view key) const;
    // The deciphered text of a settings file's bytes, as ReadDecrypted gives it; false (with an
    // empty text) when they cannot be deciphered.
    [[nodiscard]] bool Decipher(std::string_view fileBytes, std::string& text) const;
    // The enciphered bytes of windows-1250 plaintext.
    [[nodiscard]] std::optional<std::string> Encipher(std::string_view plainCp1250) const;

    int m_modified = 0;
    CXmlDocument m_document{true};
    std::string m_rootName;
    CBlockCipher m_cipher;
    std::string m_unreadablePath; // canonical path of the unreadable file, empty when none
};
