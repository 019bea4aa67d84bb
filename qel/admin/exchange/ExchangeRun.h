#pragma once

#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <vector>

// One export or import of a dialog at a time. The exchange library reports its progress
// through callbacks that let the window's events through; while a run goes on, the dialog's
// commands are disabled, so a second click or key cannot start a run inside the running one.
// The controls get back the state they had when the run ends.
class ExchangeRun {
public:
    // running: the dialog's flag, set for the run's lifetime (it must be false on entry).
    ExchangeRun(bool& running, std::initializer_list<QWidget*> commands);
    ~ExchangeRun();
    ExchangeRun(const ExchangeRun&) = delete;
    ExchangeRun& operator=(const ExchangeRun&) = delete;

private:
    bool& running_;
    std::vector<QPointer<QWidget>> disabled_;
};
