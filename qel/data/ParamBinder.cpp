/*
 * Adds named parameters to the wrapped params_ set, each flagged kTemporary, and records every
 * name in names_. The Null forms first add a typed placeholder and then mark it null, so a null
 * parameter still has its type.
 */
#include "qel/data/ParamBinder.h"

namespace {
constexpr int kTemporary = 1;
}

void ParamBinder::Int(const std::string& name, int value, int io)
{
    params_.AddInt(name, value, io, kTemporary);
    names_.push_back(name);
}

void ParamBinder::Text(const std::string& name, const std::string& value)
{
    params_.AddString(name, value, DbParamIo::Input, kTemporary);
    names_.push_back(name);
}

void ParamBinder::Double(const std::string& name, double value)
{
    params_.AddDouble(name, value, DbParamIo::Input, kTemporary);
    names_.push_back(name);
}

void ParamBinder::Date(const std::string& name, const DateTime& value)
{
    params_.AddDate(name, value, DbParamIo::Input, kTemporary);
    names_.push_back(name);
}

void ParamBinder::NullInt(const std::string& name)
{
    Int(name, 0);
    params_.SetNull(name);
}

void ParamBinder::NullText(const std::string& name)
{
    Text(name, {});
    params_.SetNull(name);
}

void ParamBinder::NullDouble(const std::string& name)
{
    Double(name, 0.0);
    params_.SetNull(name);
}

void ParamBinder::NullDate(const std::string& name)
{
    Date(name, DateTime());
    params_.SetNull(name);
}

void ParamBinder::NullBool(const std::string& name)
{
    params_.AddBool(name, 0, DbParamIo::Input, kTemporary);
    names_.push_back(name);
    params_.SetNull(name);
}

// Binds the value and then marks it null when null is true.
void ParamBinder::IntOrNull(const std::string& name, int value, bool null)
{
    Int(name, value);
    if (null)
        params_.SetNull(name);
}

// An invalid date is sent as null instead of its value.
void ParamBinder::DateOrNullIfNotValid(const std::string& name, const DateTime& value)
{
    Date(name, value);
    if (!value.IsValid())
        params_.SetNull(name);
}
