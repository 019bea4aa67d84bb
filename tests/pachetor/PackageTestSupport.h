#pragma once

#include "TempFolder.h"
#include "common/text/TextCodec.h"
#include "common/xml/XmlDocument.h"
#include "pachetor/PackageFile.h"
#include "pachetor/PackagePassword.h"
#include "pachetor/ZipArchive.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pachetor_test {

// Reads a package file back the long way: unzip with the package password, decipher; the text
// as written (windows-1250).
inline bool ReadPackageBytes(const std::string& path, int& branch, std::string& cp1250)
{
    CZipArchive archive;
    if (!archive.Open(path, CZipArchive::OpenMode::Open))
        return false;
    archive.SetPassword(PackagePassword());
    if (archive.GetCount() != 1)
        return false;
    const std::filesystem::path target(path + ".inner");
    if (!archive.ExtractFile(0, target.parent_path().string(), false, target.filename().string()))
        return false;
    const bool decoded = DecodePackageInner(ReadFile(target.string()), branch, cp1250);
    std::filesystem::remove(target);
    return decoded;
}

// As above, the text in UTF-8.
inline bool ReadPackage(const std::string& path, int& branch, std::string& utf8Text)
{
    std::string cp1250;
    if (!ReadPackageBytes(path, branch, cp1250))
        return false;
    utf8Text = Cp1250ToUtf8(cp1250);
    return true;
}

inline std::unique_ptr<CXmlDocument> ParsePackageText(const std::string& text)
{
    auto document = std::make_unique<CXmlDocument>();
    document->SetXml(text);
    if (document->Parse() != XML_SUCCESS || !document->GetRoot())
        return nullptr;
    return document;
}

// Every column value of the rows of a TABELA element, keyed by column name, one map per row.
inline std::vector<std::vector<std::pair<std::string, std::string>>> RowsOf(const CXmlNode& table)
{
    std::vector<std::vector<std::pair<std::string, std::string>>> rows;
    for (const auto& child : table.GetChildren()) {
        if (child->GetName() != "RAND")
            continue;
        std::vector<std::pair<std::string, std::string>> row;
        for (const auto& column : child->GetChildren())
            row.emplace_back(column->GetAttribute("nume"), column->GetText());
        rows.push_back(std::move(row));
    }
    return rows;
}

inline std::string ValueOf(const std::vector<std::pair<std::string, std::string>>& row, const std::string& name)
{
    for (const auto& [column, value] : row)
        if (column == name)
            return value;
    return "<missing>";
}

}  // namespace pachetor_test
