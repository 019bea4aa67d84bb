#pragma once

#include <QObject>

// While installed on the application, gives the file dialogs that Qt makes itself (the print
// dialog's chooser of the file to print to) what the programs' own file dialog has: dates as
// the program writes them and columns, places and a width that show them whole.
class QtFileDialogFitter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
