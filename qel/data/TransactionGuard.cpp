/*
 * Begins a transaction when enabled; the destructor rolls it back unless Finish has ended it.
 */
#include "qel/data/TransactionGuard.h"

TransactionGuard::TransactionGuard(CDbConnection& connection, bool enabled)
    : connection_(connection), enabled_(enabled)
{
    if (enabled_)
        started_ = connection_.BeginTransaction() == 1;
}

TransactionGuard::~TransactionGuard()
{
    if (started_)
        (void)connection_.RollbackTransaction();
}

int TransactionGuard::Finish(int ok)
{
    if (!started_)
        return ok && !enabled_ ? 1 : 0;
    started_ = false;
    if (ok)
        return connection_.CommitTransaction() == 1 ? 1 : 0;
    (void)connection_.RollbackTransaction();
    return 0;
}
