/*
 * Stores named, typed SQL parameters as heap nodes in a vector and binds them to an ODBC statement
 * by placeholder position. Callers add or overwrite values by name through the Add and Set
 * methods; BindParameters copies each named node into a fresh Binding whose buffers the driver
 * reads and, for outputs, writes; after the statement runs, ReadOutputs copies those buffers back
 * into the nodes, where the Get methods find them. ReadOutputs pairs names and bindings by index,
 * so it must get the same order list as the BindParameters call before it. Every lookup is a
 * linear scan by exact name.
 */
#include "common/db/DbParams.h"

#include "common/db/OdbcHandles.h"
#include "common/db/WideText.h"
#include "common/text/DecimalText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Buffers of one placeholder while a statement is bound: ODBC keeps their addresses until the
// statement has run, so they are owned here and never move.
struct CDbParams::Binding {
    std::string name;
    // Length or NULL marker handed to SQLBindParameter; for outputs the driver overwrites it, and
    // ReadOutputs uses it to tell NULL from a value and how much came back.
    SQLLEN indicator = 0;
    SQLINTEGER intValue = 0;
    unsigned char bitValue = 0;
    float floatValue = 0.0f;
    double doubleValue = 0.0;
    SQL_TIMESTAMP_STRUCT timestamp{};
    SQLGUID guid{};
    std::u16string wide;      // text and the 1-character type
    std::string narrow;       // bytes, currency digits
};

namespace {

// Outputs need room for what the server sends back.
constexpr size_t kOutputTextChars = 4000;
// Output text buffers grow to at least this many UTF-16 units, output byte buffers to at least
// this many bytes.
constexpr size_t kOutputBytes = 8000;

}  // namespace

CDbParams::CDbParams() = default;

CDbParams::~CDbParams() = default;

DbParamNode* CDbParams::FindParam(const std::string& name)
{
    // Returns the first match; names stay unique because AddParam updates an existing name instead
    // of adding a second node.
    for (auto& node : nodes_)
        if (node->name == name)
            return node.get();
    return nullptr;
}

const DbParamNode* CDbParams::FindParam(const std::string& name) const
{
    for (const auto& node : nodes_)
        if (node->name == name)
            return node.get();
    return nullptr;
}

// Copies every value field whatever the type and clears outputNull; name, io, type, temporary and
// nullable stay, so re-adding a name with another type or direction keeps the old ones.
void CDbParams::ApplyValue(DbParamNode& target, const DbParamNode& value)
{
    target.intValue = value.intValue;
    target.doubleValue = value.doubleValue;
    target.floatValue = value.floatValue;
    target.dateValue = value.dateValue;
    target.guidValue = value.guidValue;
    target.data = value.data;
    target.outputNull = false;
}

int CDbParams::AddParam(const std::string& name, int io, int type, int temporary, const DbParamNode& value)
{
    // A re-add returns -1 before the limit check, so it still works when all 100 slots are used.
    if (DbParamNode* existing = FindParam(name)) {
        ApplyValue(*existing, value);
        return -1;
    }
    // The 101st new name is refused with -1; otherwise the result is the new count, e.g. 3 for the
    // third name.
    if (GetCount() >= kMaxParams)
        return -1;
    auto node = std::make_unique<DbParamNode>();
    node->name = name;
    node->io = io;
    node->type = type;
    node->temporary = temporary != 0;
    ApplyValue(*node, value);
    // Only new nodes are judged here (int -1, empty text, invalid or zero OLE date); nothing ever
    // clears nullable afterwards, so a later Set or re-add with a real value still binds NULL.
    if (emptyAsNull_) {
        const bool makeNull = (type == DbTypeInt && value.intValue == -1) || (type == DbTypeString && value.data.empty()) ||
                              (type == DbTypeDate && (!value.dateValue.IsValid() || value.dateValue.ToOleDays() == 0.0));
        node->nullable = makeNull;
    }
    nodes_.push_back(std::move(node));
    return GetCount();
}

int CDbParams::AddInt(const std::string& name, int value, int io, int temporary)
{
    DbParamNode v;
    v.intValue = value;
    return AddParam(name, io, DbTypeInt, temporary, v);
}

int CDbParams::AddBool(const std::string& name, int value, int io, int temporary)
{
    DbParamNode v;
    v.intValue = value;
    return AddParam(name, io, DbTypeBool, temporary, v);
}

int CDbParams::AddString(const std::string& name, const std::string& value, int io, int temporary)
{
    DbParamNode v;
    v.data = value;
    return AddParam(name, io, DbTypeString, temporary, v);
}

int CDbParams::AddFloat(const std::string& name, float value, int io, int temporary)
{
    DbParamNode v;
    v.floatValue = value;
    return AddParam(name, io, DbTypeFloat, temporary, v);
}

int CDbParams::AddDouble(const std::string& name, double value, int io, int temporary)
{
    DbParamNode v;
    v.doubleValue = value;
    return AddParam(name, io, DbTypeDouble, temporary, v);
}

int CDbParams::AddChar(const std::string& name, char value, int io, int temporary)
{
    DbParamNode v;
    v.data.assign(1, value);
    return AddParam(name, io, DbTypeChar, temporary, v);
}

int CDbParams::AddBytes(const std::string& name, const void* data, int io, int size, int temporary)
{
    DbParamNode v;
    // A null pointer or a size of 0 or less stores no bytes.
    if (data && size > 0)
        v.data.assign(static_cast<const char*>(data), static_cast<size_t>(size));
    return AddParam(name, io, DbTypeBytes, temporary, v);
}

int CDbParams::AddCurrency(const std::string& name, std::int64_t value, int io, int temporary)
{
    DbParamNode v;
    // Stored already scaled: DoubleToCurrency(12.34) gives 123400.
    v.intValue = value;
    return AddParam(name, io, DbTypeCurrency, temporary, v);
}

int CDbParams::AddGuid(const std::string& name, const DbGuid& value, int io, int temporary)
{
    DbParamNode v;
    v.guidValue = value;
    return AddParam(name, io, DbTypeGuid, temporary, v);
}

int CDbParams::AddDate(const std::string& name, const DateTime& value, int io, int temporary)
{
    DbParamNode v;
    v.dateValue = value;
    return AddParam(name, io, DbTypeDate, temporary, v);
}

void CDbParams::SetInt(const std::string& name, int value)
{
    if (DbParamNode* n = FindParam(name))
        n->intValue = value;
}

void CDbParams::SetBool(const std::string& name, int value)
{
    // Bool values live in intValue, as ints do.
    SetInt(name, value);
}

void CDbParams::SetString(const std::string& name, const std::string& value)
{
    if (DbParamNode* n = FindParam(name))
        n->data = value;
}

void CDbParams::SetFloat(const std::string& name, float value)
{
    if (DbParamNode* n = FindParam(name))
        n->floatValue = value;
}

void CDbParams::SetDouble(const std::string& name, double value)
{
    if (DbParamNode* n = FindParam(name))
        n->doubleValue = value;
}

void CDbParams::SetChar(const std::string& name, char value)
{
    if (DbParamNode* n = FindParam(name))
        n->data.assign(1, value);
}

void CDbParams::SetBytes(const std::string& name, const void* data, int size)
{
    if (DbParamNode* n = FindParam(name)) {
        // A null pointer or non-positive size empties the stored bytes.
        if (data && size > 0)
            n->data.assign(static_cast<const char*>(data), static_cast<size_t>(size));
        else
            n->data.clear();
    }
}

void CDbParams::SetCurrency(const std::string& name, std::int64_t value)
{
    if (DbParamNode* n = FindParam(name))
        n->intValue = value;
}

void CDbParams::SetGuid(const std::string& name, const DbGuid& value)
{
    if (DbParamNode* n = FindParam(name))
        n->guidValue = value;
}

void CDbParams::SetDate(const std::string& name, const DateTime& value)
{
    if (DbParamNode* n = FindParam(name))
        n->dateValue = value;
}

int CDbParams::GetInt(const std::string& name)
{
    DbParamNode* n = FindParam(name);
    if (!n)
        return -1;
    // -1 stands both for an unbound name and for an output that came back NULL; intValue is
    // narrowed to int.
    const int value = n->outputNull ? -1 : static_cast<int>(n->intValue);
    // The value is copied first because RemoveParam destroys the node it came from.
    if (n->temporary)
        RemoveParam(name);
    return value;
}

int CDbParams::GetBool(const std::string& name) const
{
    // Returns the stored value as it stands, without GetInt's NULL check or removal of
    // temporaries.
    const DbParamNode* n = FindParam(name);
    return n ? static_cast<int>(n->intValue) : 0;
}

float CDbParams::GetFloat(const std::string& name) const
{
    const DbParamNode* n = FindParam(name);
    return n ? n->floatValue : 0.0f;
}

double CDbParams::GetDouble(const std::string& name) const
{
    const DbParamNode* n = FindParam(name);
    return n ? n->doubleValue : 0.0;
}

char CDbParams::GetChar(const std::string& name) const
{
    const DbParamNode* n = FindParam(name);
    return n && !n->data.empty() ? n->data[0] : '\0';
}

double CDbParams::GetCurrency(const std::string& name) const
{
    const DbParamNode* n = FindParam(name);
    // 123400 gives 12.34.
    return n ? static_cast<double>(n->intValue) * 0.0001 : 0.0;
}

DbGuid CDbParams::GetGuid(const std::string& name) const
{
    const DbParamNode* n = FindParam(name);
    return n ? n->guidValue : DbGuid{};
}

const unsigned char* CDbParams::GetBytes(const std::string& name, int* size)
{
    const DbParamNode* n = FindParam(name);
    if (!n) {
        if (size)
            *size = 0;
        return nullptr;
    }
    // The copy gets a trailing zero so text bytes can be read as a C string; the reported size
    // leaves it out.
    scratch_.assign(n->data.begin(), n->data.end());
    scratch_.push_back(0);
    if (size)
        *size = static_cast<int>(n->data.size());
    return scratch_.data();
}

std::string CDbParams::GetString(const std::string& name) const
{
    const DbParamNode* n = FindParam(name);
    // An output that came back NULL reads as an empty string.
    return n && !n->outputNull ? n->data : std::string();
}

void CDbParams::GetDate(const std::string& name, DateTime& date) const
{
    if (const DbParamNode* n = FindParam(name))
        date = n->outputNull ? DateTime::Null() : n->dateValue;
}

std::string CDbParams::GetDateText(const std::string& name) const
{
    const DbParamNode* n = FindParam(name);
    return n ? n->dateValue.Format("%d/%m/%Y") : std::string();
}

void CDbParams::SetNull(const std::string& name)
{
    if (DbParamNode* n = FindParam(name))
        n->nullable = true;
}

int CDbParams::GetDataPointer(const std::string& name, void** pointer)
{
    DbParamNode* n = FindParam(name);
    // Returns 0 for an unbound name or a null out-pointer; for text, bytes and char the pointer is
    // the string's buffer, which changing the value through Set or Add can move.
    if (!n || !pointer)
        return 0;
    switch (n->type) {
    case DbTypeString:
    case DbTypeBytes:
    case DbTypeChar: *pointer = n->data.data(); break;
    case DbTypeFloat: *pointer = &n->floatValue; break;
    case DbTypeDouble: *pointer = &n->doubleValue; break;
    case DbTypeDate: *pointer = &n->dateValue; break;
    case DbTypeGuid: *pointer = &n->guidValue; break;
    // Int, bool, currency, short and any other code point at the 64-bit intValue.
    default: *pointer = &n->intValue;
    }
    return 1;
}

void CDbParams::RemoveParam(const std::string& name)
{
    const auto it = std::find_if(nodes_.begin(), nodes_.end(), [&](const auto& n) { return n->name == name; });
    if (it != nodes_.end())
        nodes_.erase(it);
}

void CDbParams::RemoveTemporaryInputs()
{
    // Temporaries whose io is InputOutput stay, like pure outputs.
    std::erase_if(nodes_, [](const auto& n) { return n->temporary && n->io == DbParamIo::Input; });
}

// The argument is ignored; the bound buffers are freed here, so this must not run while a
// statement still uses its bindings.
void CDbParams::Reset(int)
{
    nodes_.clear();
    bindings_.clear();
    scratch_.clear();
    // Also hands back the memory a large GetBytes copy took.
    scratch_.shrink_to_fit();
}

int CDbParams::BindParameters(void* statement, const std::vector<std::string>& order)
{
    const auto stmt = static_cast<SQLHSTMT>(statement);
    // The previous statement's buffers are freed first; placeholders get numbers 1..n in the order
    // given, and a name listed twice gets two Bindings.
    bindings_.clear();
    SQLUSMALLINT number = 0;
    for (const std::string& name : order) {
        const DbParamNode* n = FindParam(name);
        // Returns 0 with the placeholders before it already bound.
        if (!n)
            return 0;
        auto b = std::make_unique<Binding>();
        b->name = name;
        // psqlODBC leaves pure outputs out of the call it builds, so a function's INOUT
        // parameter would miss its argument; SQL Server takes an output with a value as well.
        const SQLSMALLINT io = n->io == DbParamIo::Input ? SQL_PARAM_INPUT : SQL_PARAM_INPUT_OUTPUT;
        const bool output = io != SQL_PARAM_INPUT;
        // These defaults serve int, short and any other type code through the default branch.
        SQLSMALLINT cType = SQL_C_SLONG, sqlType = SQL_INTEGER, digits = 0;
        SQLULEN columnSize = 0;
        SQLPOINTER value = nullptr;
        SQLLEN bufferLength = 0;
        switch (n->type) {
        case DbTypeBool:
            b->bitValue = n->intValue != 0 ? 1 : 0;
            cType = SQL_C_BIT;
            sqlType = SQL_BIT;
            columnSize = 1;
            value = &b->bitValue;
            break;
        case DbTypeFloat:
            b->floatValue = n->floatValue;
            cType = SQL_C_FLOAT;
            sqlType = SQL_REAL;
            columnSize = 7;
            value = &b->floatValue;
            break;
        case DbTypeDouble:
            b->doubleValue = n->doubleValue;
            cType = SQL_C_DOUBLE;
            sqlType = SQL_DOUBLE;
            columnSize = 15;
            value = &b->doubleValue;
            break;
        case DbTypeCurrency: {
            // The scaled value as exact decimal digits: no rounding through a double.
            const std::int64_t v = n->intValue;
            // Negating v+1 before adding 1 keeps INT64_MIN from overflowing. For -123456:
            // magnitude 123456, whole part 12, fraction "3456", text "-12.3456"; for 5 the
            // fraction "5" is padded to "0005", giving "0.0005".
            const std::uint64_t magnitude = v < 0 ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
            std::string frac = std::to_string(magnitude % 10000);
            frac.insert(0, 4 - frac.size(), '0');
            b->narrow = (v < 0 ? "-" : "") + std::to_string(magnitude / 10000) + "." + frac;
            if (output)
                b->narrow.resize(std::max<size_t>(b->narrow.size(), 40), '\0');
            cType = SQL_C_CHAR;
            sqlType = SQL_DECIMAL;
            // Up to 19 digits, 4 of them after the point, matching the scale of 10000.
            columnSize = 19;
            digits = 4;
            value = b->narrow.data();
            bufferLength = static_cast<SQLLEN>(b->narrow.size());
            b->indicator = SQL_NTS;
            break;
        }
        case DbTypeGuid:
            // The 16 stored bytes go into the SQLGUID layout unchanged.
            std::memcpy(&b->guid, n->guidValue.bytes.data(), sizeof b->guid);
            cType = SQL_C_GUID;
            sqlType = SQL_GUID;
            columnSize = 16;
            value = &b->guid;
            bufferLength = sizeof b->guid;
            break;
        case DbTypeDate: {
            const DateTime& d = n->dateValue;
            b->timestamp.year = static_cast<SQLSMALLINT>(d.year());
            b->timestamp.month = static_cast<SQLUSMALLINT>(d.month());
            b->timestamp.day = static_cast<SQLUSMALLINT>(d.day());
            b->timestamp.hour = static_cast<SQLUSMALLINT>(d.hour());
            b->timestamp.minute = static_cast<SQLUSMALLINT>(d.minute());
            b->timestamp.second = static_cast<SQLUSMALLINT>(d.second());
            // The fraction of a second stays zero.
            cType = SQL_C_TYPE_TIMESTAMP;
            sqlType = SQL_TYPE_TIMESTAMP;
            columnSize = 23;
            digits = 3;
            value = &b->timestamp;
            bufferLength = sizeof b->timestamp;
            // A date that is not valid has nothing to send.
            if (!d.IsValid())
                b->indicator = SQL_NULL_DATA;
            break;
        }
        case DbTypeString:
        case DbTypeChar: {
            if (n->type == DbTypeChar)
                b->wide.assign(1, static_cast<char16_t>(static_cast<unsigned char>(n->data.empty() ? '\0' : n->data[0])));
            else
                b->wide = tarvo::db::ToUtf16(n->data);
            const size_t chars = b->wide.size();
            // Bytes of the real text before any padding: "abc" gives 6.
            b->indicator = static_cast<SQLLEN>(chars * sizeof(char16_t));
            if (output)
                b->wide.resize(std::max(chars, kOutputTextChars), u'\0');
            // The terminator counts in bufferLength but not in the column size.
            b->wide.push_back(u'\0');
            cType = SQL_C_WCHAR;
            const size_t size = std::max<size_t>(b->wide.size() - 1, 1);
            // Outputs shorter than 4000 are padded to exactly 4000 and stay SQL_WVARCHAR; an input
            // "abc" binds with column size 3, an empty text with 1, a char with 2.
            sqlType = size > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
            columnSize = n->type == DbTypeChar ? 2 : size;
            value = b->wide.data();
            bufferLength = static_cast<SQLLEN>(b->wide.size() * sizeof(char16_t));
            break;
        }
        case DbTypeBytes: {
            // An input is sent from the parameter's own bytes (a package may be tens of MB);
            // an output gets a buffer with room for the answer.
            const std::string* bytes = &n->data;
            // An input binds the node's own bytes, so the node's data must not change until the
            // statement has run; an output gets zero padding up to 8000 bytes.
            if (output) {
                b->narrow = n->data;
                b->narrow.resize(std::max(n->data.size(), kOutputBytes));
                bytes = &b->narrow;
            }
            // The real length, not the padded buffer size.
            b->indicator = static_cast<SQLLEN>(n->data.size());
            cType = SQL_C_BINARY;
            const size_t size = std::max<size_t>(bytes->size(), 1);
            // Column size 8001 bytes or more switches to the long binary type.
            sqlType = size > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY;
            columnSize = size;
            value = const_cast<char*>(bytes->data());
            bufferLength = static_cast<SQLLEN>(bytes->size());
            break;
        }
        default:
            b->intValue = static_cast<SQLINTEGER>(n->intValue);
            value = &b->intValue;
            columnSize = 10;
        }
        // Overrides any indicator set above, including currency's SQL_NTS.
        if (n->nullable)
            b->indicator = SQL_NULL_DATA;
        ++number;
        const SQLRETURN rc = SQLBindParameter(stmt, number, io, cType, sqlType, columnSize, digits, value, bufferLength,
            &b->indicator);
        // Kept even when binding failed, so the buffer the driver may already point to outlives
        // this call.
        bindings_.push_back(std::move(b));
        if (!SQL_SUCCEEDED(rc))
            return 0;
    }
    return 1;
}

void CDbParams::ReadOutputs(const std::vector<std::string>& order)
{
    // A name bound at two placeholders takes its value from the first.
    std::vector<std::string> done;
    // Stops at the shorter list, so after a bind that ended early only the bound placeholders are
    // read.
    for (size_t i = 0; i < order.size() && i < bindings_.size(); ++i) {
        DbParamNode* n = FindParam(order[i]);
        const Binding& b = *bindings_[i];
        // Inputs are skipped; for outputs only the first placeholder of a name counts.
        if (!n || n->io == DbParamIo::Input || std::find(done.begin(), done.end(), order[i]) != done.end())
            continue;
        done.push_back(order[i]);
        n->outputNull = b.indicator == SQL_NULL_DATA;
        // A NULL output leaves the node's previous value in place; only outputNull marks it.
        if (n->outputNull)
            continue;
        switch (n->type) {
        case DbTypeBool: n->intValue = b.bitValue; break;
        case DbTypeFloat: n->floatValue = b.floatValue; break;
        case DbTypeDouble: n->doubleValue = b.doubleValue; break;
        case DbTypeCurrency: {
            // The driver's decimal text, read as a double, is scaled back and rounded: "12.3456"
            // gives 123456.
            const double v = LeadingDecimal(b.narrow);
            n->intValue = std::llround(v * 10000.0);
            break;
        }
        case DbTypeGuid: std::memcpy(n->guidValue.bytes.data(), &b.guid, sizeof b.guid); break;
        case DbTypeDate: {
            const SQL_TIMESTAMP_STRUCT& t = b.timestamp;
            // Rebuilt from the parts; the fraction of a second is dropped.
            n->dateValue = DateTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
            break;
        }
        case DbTypeString:
        case DbTypeChar: {
            // The indicator is in bytes, so 10 gives 5 UTF-16 units; a negative one falls back to
            // the whole buffer, and the cap keeps the terminator out.
            size_t chars = b.indicator >= 0 ? static_cast<size_t>(b.indicator) / sizeof(char16_t) : b.wide.size();
            chars = std::min(chars, b.wide.size() - 1);
            const std::string text = tarvo::db::ToUtf8(b.wide.data(), chars);
            if (n->type == DbTypeChar)
                n->data.assign(1, text.empty() ? '\0' : text[0]);
            else
                n->data = text;
            break;
        }
        case DbTypeBytes: {
            // Capped to the buffer; a negative indicator yields no bytes.
            const size_t size = b.indicator >= 0 ? std::min(static_cast<size_t>(b.indicator), b.narrow.size()) : 0;
            n->data.assign(b.narrow.data(), size);
            break;
        }
        default: n->intValue = b.intValue;
        }
    }
}

std::int64_t DoubleToCurrency(double value)
{
    // llround rounds halves away from zero: 0.00005 gives 1, -0.00005 gives -1.
    return std::llround(value * 10000.0);
}
