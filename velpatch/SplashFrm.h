#pragma once

#include <QDialog>

// The window shown while the updater starts.
class TSplashFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSplashFrm(QWidget* parent = nullptr);
};
