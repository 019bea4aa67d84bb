/*
 * Keeps three parallel vectors that Add grows together and Reset empties together, so index i
 * names the same criterion in each.
 */
#include "qel/data/CriteriaList.h"

#include <utility>

void CCriteriaList::Add(std::string column, CriteriaValue value, std::string op)
{
    columns_.push_back(std::move(column));
    values_.push_back(std::move(value));
    operators_.push_back(std::move(op));
}

void CCriteriaList::Reset()
{
    name.clear();
    columns_.clear();
    operators_.clear();
    values_.clear();
}
