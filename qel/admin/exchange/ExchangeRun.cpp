/*
 * Guards one exchange run by disabling its commands and setting the running flag until the guard
 * is destroyed.
 */
#include "qel/admin/exchange/ExchangeRun.h"

ExchangeRun::ExchangeRun(bool& running, std::initializer_list<QWidget*> commands)
    : running_(running)
{
    running_ = true;
    for (QWidget* w : commands) {
        // Only widgets that were enabled are disabled and remembered, so the destructor turns on
        // none that were already off.
        if (w != nullptr && w->isEnabled()) {
            w->setEnabled(false);
            disabled_.emplace_back(w);
        }
    }
}

ExchangeRun::~ExchangeRun()
{
    // A QPointer becomes null when its widget is destroyed during the run, and that widget is
    // skipped.
    for (const QPointer<QWidget>& w : disabled_)
        if (w)
            w->setEnabled(true);
    running_ = false;
}
