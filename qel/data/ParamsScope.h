#pragma once

#include "common/db/DbParams.h"

// Empties the connection's parameter buffer when the operation returns, on every path, so
// that no parameter leaks into the next statement.
class ParamsScope {
public:
    explicit ParamsScope(CDbParams* params) : params_(params) {}
    ParamsScope(const ParamsScope&) = delete;
    ParamsScope& operator=(const ParamsScope&) = delete;
    ~ParamsScope()
    {
        if (params_ != nullptr)
            params_->Clear();
    }

private:
    CDbParams* params_;
};
