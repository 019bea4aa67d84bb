#pragma once

#include "pachetor/ExportTableInfo.h"

#include <memory>
#include <string>
#include <vector>

class CDbConnection;
class CDbRecordset;

namespace pachetor_test {

// The package text as the exporter used to build it: the views walked one "select top 1 ...
// where key > last" per row and one query per dependent table and parent row. Kept as the
// reference the exporter's output is compared with, byte for byte. Reads only; returns false
// when a query fails.
class RowByRowPackageText {
public:
    explicit RowByRowPackageText(CDbConnection& connection) : connection_(connection) {}

    // The whole windows-1250 text of a package for the branch; `date` is the DATA line's value.
    [[nodiscard]] bool Build(int branch, const std::string& date, std::string& text);

private:
    [[nodiscard]] bool LoadExportTables();
    [[nodiscard]] bool LoadTableColumns(CExportTableInfo& table);
    [[nodiscard]] bool ExportTable(CExportTableInfo& table, int parentKey);
    [[nodiscard]] bool ExportRowsByKey(CExportTableInfo& table, int parentKey);
    [[nodiscard]] bool ExportRows(CExportTableInfo& table, const std::string& query, int& lastKey,
        bool withTable, bool withProgress);
    [[nodiscard]] bool ExportDependents(const CExportTableInfo& table, int key);
    [[nodiscard]] bool AppendRow(const CExportTableInfo& table, const CDbRecordset& rs, int& key);
    [[nodiscard]] bool ReadLongText(const CExportTableInfo& table, const CExportColumnInfo& column, int key,
        std::string& value);
    [[nodiscard]] int NextTable(int from, int parentId) const;
    void Append(const std::string& line);

    CDbConnection& connection_;
    std::vector<std::unique_ptr<CExportTableInfo>> tables_;
    std::string text_;
};

}  // namespace pachetor_test
