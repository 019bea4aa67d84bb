/*
 * Lists template 135 and fills the filter panel's combos once the base class has initialised.
 */
#include "qel/shell/registers/UtilajeListDlg.h"

#include "qel/shell/registers/FilterPanel.h"

CUtilajeListDlg::CUtilajeListDlg(QWidget* parent)
    : CListDlg(kTemplateId, parent)
{
}

void CUtilajeListDlg::OnInitDialog()
{
    CListDlg::OnInitDialog();
    Filters().FillCombos(true);
}
