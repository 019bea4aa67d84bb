#pragma once

#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

#include <cstdio>
#include <ctime>

// Ends the event loop as soon as a main window is shown and exposed, the moment a user would see
// it, and writes that moment to standard output as "shown <seconds>" on the monotonic clock, for
// the benchmark that started the program. Both start-up programs of the benchmark end this way.
inline void QuitWhenMainWindowShown()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<QMainWindow*>(widget);
            if (window && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed()) {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("shown %ld.%09ld\n", static_cast<long>(now.tv_sec), now.tv_nsec);
                std::fflush(stdout);
                timer->stop();
                QCoreApplication::quit();
                return;
            }
        }
    });
    timer->start();
}
