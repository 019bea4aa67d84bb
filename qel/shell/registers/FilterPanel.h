#pragma once

#include "qel/shell/registers/RegisterCriteria.h"

#include <QGroupBox>

class CMultiColumnCombo;
class QGridLayout;
struct RegisterDescriptor;

// The filter area of a register window (control 1005): one labelled control per filter of the
// descriptor, laid out in rows in the order of the filters, which is also the tab order. It
// fills its reference combos, refills the localities when a county is chosen, and reads the
// values a search starts from.
class FilterPanel : public QGroupBox {
public:
    FilterPanel(const RegisterDescriptor& descriptor, QWidget* parent);

    // Fills the combos whose source is filled with the list's columns (afterInit false) or
    // after the window's own initialisation (true); a filler that fails shows its message and
    // the next combo is filled all the same.
    void FillCombos(bool afterInit);
    [[nodiscard]] FilterInputs Inputs() const;
    // The filter control with that id, nullptr when the panel has none.
    [[nodiscard]] QWidget* Control(int ctrlId) const;
    [[nodiscard]] CMultiColumnCombo* Combo(int ctrlId) const;
    // Puts a widget on the row of a filter control, after it (a button beside a combo).
    void AddBeside(int ctrlId, QWidget* widget);

private:
    void OnCountyChosen();

    const RegisterDescriptor& descriptor_;
    QGridLayout* grid_;
};
