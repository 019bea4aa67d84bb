#pragma once

#include "common/base/DateTime.h"

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

// A value of one search criterion: a 4-byte integer, a text or a date. The empty alternative
// stands for a value of a type that the WHERE builder does not bind.
using CriteriaValue = std::variant<std::monostate, int, std::string, DateTime>;

// The search criteria of one query: per entry a column, an operator ("=" or "LIKE") and a
// value. Column names come from the program's own register descriptors, never from typed text;
// the values are always bound as parameters.
class CCriteriaList {
public:
    std::string name;  // kept for callers that label their criteria; no query reads it

    void Add(std::string column, CriteriaValue value, std::string op);
    // Empties the name and every criterion, so one object serves several queries.
    void Reset();

    [[nodiscard]] std::size_t size() const { return columns_.size(); }
    [[nodiscard]] bool empty() const { return columns_.empty(); }
    [[nodiscard]] const std::string& column(std::size_t i) const { return columns_[i]; }
    [[nodiscard]] const std::string& op(std::size_t i) const { return operators_[i]; }
    [[nodiscard]] const CriteriaValue& value(std::size_t i) const { return values_[i]; }

private:
    std::vector<std::string> columns_;
    std::vector<std::string> operators_;
    std::vector<CriteriaValue> values_;
};
