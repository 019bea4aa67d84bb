/*
 * Looks up a report's parameters and data sets by name, ignoring case, by scanning them in
 * declaration order. FindParameter is built on ParameterIndex, so both always resolve a name to
 * the same parameter.
 */
#include "prinvex/ReportDefinition.h"

#include "common/xml/XmlText.h"

namespace prinvex {

const ParamDef* ReportDefinition::FindParameter(const std::string& name) const
{
    const int i = ParameterIndex(name);
    return i < 0 ? nullptr : &parameters[static_cast<size_t>(i)];
}

int ReportDefinition::ParameterIndex(const std::string& name) const
{
    for (size_t i = 0; i < parameters.size(); ++i)
        if (tarvo::xml::EqualsNoCase(parameters[i].name, name))
            return static_cast<int>(i);
    return -1;
}

const DataSetDef* ReportDefinition::FindDataSet(const std::string& name) const
{
    for (const DataSetDef& d : dataSets)
        if (tarvo::xml::EqualsNoCase(d.name, name))
            return &d;
    return nullptr;
}

}  // namespace prinvex
