#pragma once

#include "common/base/DateTime.h"
#include "common/db/DbParams.h"

#include <string>
#include <vector>

// Binds the parameters of one statement, each as a temporary parameter (inputs are dropped by
// the connection after the statement), and remembers their names in binding order.
class ParamBinder {
public:
    explicit ParamBinder(CDbParams& params) : params_(params) {}

    void Int(const std::string& name, int value, int io = DbParamIo::Input);
    void Text(const std::string& name, const std::string& value);
    void Double(const std::string& name, double value);
    void Date(const std::string& name, const DateTime& value);
    // A NULL of the given kind.
    void NullInt(const std::string& name);
    void NullText(const std::string& name);
    void NullDouble(const std::string& name);
    void NullDate(const std::string& name);
    void NullBool(const std::string& name);
    // The value, or NULL when the condition holds.
    void IntOrNull(const std::string& name, int value, bool null);
    void DateOrNullIfNotValid(const std::string& name, const DateTime& value);

    [[nodiscard]] CDbParams& Params() { return params_; }
    [[nodiscard]] const std::vector<std::string>& Names() const { return names_; }

private:
    CDbParams& params_;
    std::vector<std::string> names_;
};
