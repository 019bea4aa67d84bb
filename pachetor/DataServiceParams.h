#pragma once

#include "common/base/DateTime.h"

#include <string>
#include <string_view>
#include <vector>

// Parameter type codes of the data service.
struct DataServiceType {
    static constexpr int String = 1;
    static constexpr int Number = 2;
    static constexpr int Date = 12;
};

// The XML parameter list of one data-service request, at most 5120 bytes:
//   <PARAMETRI><PARAMETRU tipio=1 null=0 tip=2 nume="x">value</PARAMETRU>...</PARAMETRI>
// Also the index of the parameters read back from a reply.
class CDataServiceParams {
public:
    static constexpr size_t kMaxText = 5120;
    static constexpr std::string_view kListStart = "<PARAMETRI>";
    static constexpr std::string_view kListEnd = "</PARAMETRI>";
    static constexpr std::string_view kParamEnd = "</PARAMETRU>";

    struct Entry {
        std::string name;
        size_t valuePos = 0;
        size_t valueLength = 0;
        int tipio = 0;
        int tip = 0;
        int null = 0;
    };

    CDataServiceParams() = default;
    virtual ~CDataServiceParams() = default;

    // Each returns 1, or 0 when the list would pass 5120 bytes (the list then stays as it was).
    // Strings are sent with "&", "<" and ">" escaped; doubles as "%f" with a point; dates as
    // "dd-mm-yyyy hh:mm:ss" (empty for a date without a year). With the null flag on, an int or
    // long of -1 and a null or invalid date are sent as null.
    [[nodiscard]] int AddString(const std::string& name, const std::string& value, int tipio = 1, int tip = DataServiceType::String);
    [[nodiscard]] int AddInt(const std::string& name, int value, int tipio = 1, int tip = DataServiceType::Number);
    [[nodiscard]] int AddLong(const std::string& name, long value, int tipio = 1, int tip = DataServiceType::Number);
    [[nodiscard]] int AddDouble(const std::string& name, double value, int tipio = 1, int tip = DataServiceType::Number);
    [[nodiscard]] int AddDate(const std::string& name, const DateTime& value, int tipio = 1, int tip = DataServiceType::Date);
    // Marks the parameter of that name null (its "null" attribute becomes 1).
    void SetNull(const std::string& name);
    void SetNullFlag(bool on) { nullFlag_ = on; }
    [[nodiscard]] bool GetNullFlag() const { return nullFlag_; }

    // The list with its end marker.
    [[nodiscard]] std::string GetText() const;
    [[nodiscard]] bool IsEmpty() const { return text_.empty(); }
    void Clear();

    // Empties the list and takes the reply's parameter list (at most 5120 bytes), indexed.
    void LoadReply(std::string_view reply);
    // Indexes the "<PARAMETRU" elements of the list.
    void IndexParams();

    // The indexed parameters (after LoadReply or IndexParams).
    [[nodiscard]] const std::vector<Entry>& GetEntries() const { return entries_; }
    [[nodiscard]] const Entry* Find(std::string_view name) const;
    // The value with its escapes decoded; "" for a missing parameter.
    [[nodiscard]] std::string GetValue(std::string_view name) const;

private:
    [[nodiscard]] int AddParam(const std::string& name, int tipio, int tip, const std::string& value, bool null);

    std::string text_;  // the list without its end marker
    bool nullFlag_ = false;
    std::vector<Entry> entries_;
};
