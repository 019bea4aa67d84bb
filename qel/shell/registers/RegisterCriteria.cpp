/*
 * Turns the values in a register window's filter controls into a criteria list, following the
 * order and rules of its descriptor. Each FilterSpec looks up its own control in the map by id. A
 * control absent from the map reads as an empty input, so it adds no text, number or id criterion.
 */
#include "qel/shell/registers/RegisterCriteria.h"

#include "qel/shell/controls/ReportCompare.h"
#include "qel/shell/registers/RegisterDescriptor.h"

#include <algorithm>

#include <climits>
#include <cstdint>

namespace {

const FilterInput& InputOf(const FilterInputs& inputs, int ctrlId)
{
    static const FilterInput none;
    const auto it = inputs.find(ctrlId);
    return it == inputs.end() ? none : it->second;
}

}  // namespace

int CriterionNumber(std::string_view text)
{
    // Out-of-range values are clamped, not wrapped: "99999999999" gives 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(LeadingInteger(text), INT_MIN, INT_MAX));
}

CCriteriaList BuildRegisterCriteria(const RegisterDescriptor& descriptor, const FilterInputs& inputs,
                                    int agentPersonId)
{
    CCriteriaList criteria;
    if (descriptor.ownerFilter)
        criteria.Add("id_tip_persoana_fj", agentPersonId, "=");
    for (const FixedCriterion& fixed : descriptor.fixed)
        criteria.Add(fixed.column, fixed.value, "=");
    for (const FilterSpec& filter : descriptor.filters) {
        const FilterInput& input = InputOf(inputs, filter.ctrlId);
        switch (filter.value) {
        case FilterValue::Text:
            // A guarded text filter counts only while its guard control holds text. In Persoane
            // Juridice, the CUI prefix list 1018 is ignored until edit 1106 holds text.
            if (filter.guardId != 0 && InputOf(inputs, filter.guardId).text.empty())
                break;
            // With onlyValue set, only that exact text adds a criterion: in list 1018, "RO" does
            // and " - " does not.
            if (filter.onlyValue != nullptr && input.text != filter.onlyValue)
                break;
            if (!input.text.empty())
                criteria.Add(filter.column, input.text, filter.op);
            break;
        case FilterValue::Number:
            if (!input.text.empty())
                criteria.Add(filter.column, CriterionNumber(input.text), filter.op);
            break;
        case FilterValue::Id:
            if (input.id != -1)
                criteria.Add(filter.column, input.id, filter.op);
            break;
        case FilterValue::Date:
            if (input.date.IsValid())
                criteria.Add(filter.column, input.date.DatePart(), filter.op);
            break;
        }
    }
    return criteria;
}
