#pragma once

#include "common/db/DbConnection.h"

// One save's read-committed transaction: rolled back unless the save commits it.
class TransactionGuard {
public:
    // enabled false: a save without a transaction (every call is a no-op).
    TransactionGuard(CDbConnection& connection, bool enabled);
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;
    ~TransactionGuard();

    // False when the transaction was asked for and could not start: the save must not run,
    // or its statements would commit one by one.
    [[nodiscard]] bool Started() const { return started_ || !enabled_; }
    // Commits when ok, else rolls back; 1 only when ok and the commit succeeded.
    [[nodiscard]] int Finish(int ok);

private:
    CDbConnection& connection_;
    bool enabled_;
    bool started_ = false;
};
