#pragma once

#include "common/base/DateTime.h"
#include "qel/data/CriteriaList.h"

#include <map>
#include <string>
#include <string_view>

struct RegisterDescriptor;

// What one filter control holds when a search starts.
struct FilterInput {
    std::string text{};  // edit boxes, numeric edits and plain lists: the text shown
    DateTime date{};     // date pickers: null while unchecked
    int id = -1;       // reference combos: the selected entry's id, -1 for none
};

// The filter values by control id.
using FilterInputs = std::map<int, FilterInput>;

// The search criteria of a register window: the owner filter first (the agent's person id), the
// fixed criteria, then one criterion per filter that holds a value, in the descriptor's order.
[[nodiscard]] CCriteriaList BuildRegisterCriteria(const RegisterDescriptor& descriptor,
                                                  const FilterInputs& inputs, int agentPersonId);

// The value of a number filter: the integer at the start of the text (0 when it does not start
// with one), clamped to the 4-byte range the criterion binds.
[[nodiscard]] int CriterionNumber(std::string_view text);
