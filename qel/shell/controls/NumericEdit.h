#pragma once

#include <QLineEdit>

// Edit for decimal quantities: typed input is limited to digits, one leading '-', one '.'
// (a typed ',' is taken as the point) and two decimals. Text set by the dialog or pasted from
// the context menu is not filtered.
class CNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumericEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
