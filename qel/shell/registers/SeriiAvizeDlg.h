#pragma once

#include "qel/shell/registers/SerieRangeDlg.h"

// Editor of a declared series of transport notes (template 172).
class CSeriiAvizeDlg : public CSerieRangeDlg {
    Q_OBJECT
public:
    explicit CSeriiAvizeDlg(QWidget* parent = nullptr);

protected:
    int LoadRecord() override;
    int SaveRecord() override;
};
