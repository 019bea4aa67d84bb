#pragma once

#include "common/base/DateTime.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Parameter directions.
struct DbParamIo {
    static constexpr int Input = 1;
    static constexpr int Output = 2;
    static constexpr int InputOutput = 3;
};

// Parameter type codes.
enum DbParamType : int {
    DbTypeShort = 2,
    DbTypeInt = 3,
    DbTypeFloat = 4,
    DbTypeDouble = 5,
    DbTypeCurrency = 6,
    DbTypeBool = 11,
    DbTypeGuid = 72,
    DbTypeBytes = 128,
    DbTypeString = 129,
    DbTypeDate = 135,
    DbTypeChar = 150,
};

struct DbGuid {
    std::array<unsigned char, 16> bytes{};
    bool operator==(const DbGuid&) const = default;
};

// One named parameter. Its value lives in buffers the entry owns, so a statement can bind
// them by address for as long as the entry exists.
struct DbParamNode {
    std::string name;          // without the colon; compared exactly
    int io = DbParamIo::Input;
    int type = DbTypeInt;
    bool nullable = false;     // NULL once SetNull ran (or an empty-as-NULL add)
    bool temporary = false;
    // Fixed-width values (int, bool, float, double, currency, date parts, guid, char).
    std::int64_t intValue = 0;
    double doubleValue = 0.0;
    float floatValue = 0.0f;
    DateTime dateValue;
    DbGuid guidValue;
    // Text (UTF-8) and bytes; also the one character of the 1-character type.
    std::string data;
    // Set by the statement when an output value came back NULL.
    bool outputNull = false;
};

// The named-parameter buffer of one connection: callers bind values by name and type, the SQL
// text refers to them as ":name", and the connection binds the names it finds, in text order.
class CDbParams {
public:
    static constexpr int kMaxParams = 100;

    CDbParams();
    CDbParams(const CDbParams&) = delete;
    CDbParams& operator=(const CDbParams&) = delete;
    virtual ~CDbParams();

    // Each returns the new parameter count; -1 when the name exists (its value is then
    // overwritten, everything else stays) or when the statement's 100 parameters are used up.
    int AddInt(const std::string& name, int value, int io = DbParamIo::Input, int temporary = 0);
    int AddBool(const std::string& name, int value, int io = DbParamIo::Input, int temporary = 0);
    int AddString(const std::string& name, const std::string& value, int io = DbParamIo::Input, int temporary = 0);
    int AddFloat(const std::string& name, float value, int io = DbParamIo::Input, int temporary = 0);
    int AddDouble(const std::string& name, double value, int io = DbParamIo::Input, int temporary = 0);
    int AddChar(const std::string& name, char value, int io = DbParamIo::Input, int temporary = 0);
    int AddBytes(const std::string& name, const void* data, int io, int size, int temporary = 0);
    // value is already scaled by 10000 (see DoubleToCurrency).
    int AddCurrency(const std::string& name, std::int64_t value, int io = DbParamIo::Input, int temporary = 0);
    int AddGuid(const std::string& name, const DbGuid& value, int io = DbParamIo::Input, int temporary = 0);
    int AddDate(const std::string& name, const DateTime& value, int io = DbParamIo::Input, int temporary = 0);

    // Overwrite the value of a bound parameter; nothing for a name that is not bound.
    void SetInt(const std::string& name, int value);
    void SetBool(const std::string& name, int value);
    void SetString(const std::string& name, const std::string& value);
    void SetFloat(const std::string& name, float value);
    void SetDouble(const std::string& name, double value);
    void SetChar(const std::string& name, char value);
    void SetBytes(const std::string& name, const void* data, int size);
    void SetCurrency(const std::string& name, std::int64_t value);
    void SetGuid(const std::string& name, const DbGuid& value);
    void SetDate(const std::string& name, const DateTime& value);

    // GetInt of a temporary parameter removes it (a temporary output is read once).
    // A name that is not bound gives -1.
    [[nodiscard]] int GetInt(const std::string& name);
    [[nodiscard]] int GetLong(const std::string& name) { return GetInt(name); }
    [[nodiscard]] int GetBool(const std::string& name) const;
    [[nodiscard]] float GetFloat(const std::string& name) const;
    [[nodiscard]] double GetDouble(const std::string& name) const;
    [[nodiscard]] char GetChar(const std::string& name) const;
    // The stored value times 0.0001.
    [[nodiscard]] double GetCurrency(const std::string& name) const;
    [[nodiscard]] DbGuid GetGuid(const std::string& name) const;
    // A copy valid until the next GetBytes or Reset; nullptr for a name that is not bound.
    [[nodiscard]] const unsigned char* GetBytes(const std::string& name, int* size = nullptr);
    [[nodiscard]] std::string GetString(const std::string& name) const;
    // Leaves date untouched for a name that is not bound.
    void GetDate(const std::string& name, DateTime& date) const;
    // "%d/%m/%Y", "" for a name that is not bound.
    [[nodiscard]] std::string GetDateText(const std::string& name) const;

    // Makes a parameter NULL; nothing for a name that is not bound or already NULL.
    void SetNull(const std::string& name);
    void SetEmptyAsNull(int flag) { emptyAsNull_ = flag; }
    [[nodiscard]] int GetEmptyAsNull() const { return emptyAsNull_; }

    [[nodiscard]] DbParamNode* FindParam(const std::string& name);
    [[nodiscard]] const DbParamNode* FindParam(const std::string& name) const;
    [[nodiscard]] int HasParam(const std::string& name) const { return FindParam(name) ? 1 : 0; }
    // Address of the parameter's value buffer.
    [[nodiscard]] int GetDataPointer(const std::string& name, void** pointer);
    [[nodiscard]] int GetCount() const { return static_cast<int>(nodes_.size()); }

    void RemoveParam(const std::string& name);
    // Removes the temporary parameters of io kind input; outputs stay to be read.
    void RemoveTemporaryInputs();
    void Reset(int bindings = kMaxParams);
    void Clear() { Reset(GetCount()); }

    // Binds the named parameters, in the given order, to the ODBC statement handle as
    // placeholders 1..n. Returns 1, or 0 when a call failed (the statement's diagnostics
    // then tell why) or a name is not bound.
    [[nodiscard]] int BindParameters(void* statement, const std::vector<std::string>& order);
    // After the statement ran: reads back the output values that the driver wrote into the
    // bound buffers.
    void ReadOutputs(const std::vector<std::string>& order);

private:
    int AddParam(const std::string& name, int io, int type, int temporary, const DbParamNode& value);
    void ApplyValue(DbParamNode& target, const DbParamNode& value);
    struct Binding;

    std::vector<std::unique_ptr<DbParamNode>> nodes_;
    // Per-placeholder buffers of the statement being bound (wide text, lengths, timestamps).
    std::vector<std::unique_ptr<Binding>> bindings_;
    std::vector<unsigned char> scratch_;
    int emptyAsNull_ = 0;
};

// Scales a money amount by 10000 for AddCurrency.
[[nodiscard]] std::int64_t DoubleToCurrency(double value);
