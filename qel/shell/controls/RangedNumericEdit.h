#pragma once

#include <QLineEdit>

// Edit for whole numbers (mode 1, the default), optionally bounded: a typed digit that would
// take the value out of the range is refused. Mode 0 applies the decimal rules instead.
class CRangedNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CRangedNumericEdit(QWidget* parent = nullptr);

    // Both bounds; -1 for either leaves the field unbounded.
    void SetRange(int min, int max);
    // 1 integer, 0 decimal.
    void SetMode(int mode);
    [[nodiscard]] int GetMode() const { return mode_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int mode_ = 1;
    int max_ = -1;
    int min_ = -1;
};
