/*
 * Connects the series editor of template 172 to the database's series load and save. This fills
 * the two hooks CSerieRangeDlg leaves open; ShowRecord and CompleteRecord keep their defaults.
 */
#include "qel/shell/registers/SeriiAvizeDlg.h"

#include "qel/data/AgentDataAccess.h"

CSeriiAvizeDlg::CSeriiAvizeDlg(QWidget* parent)
    : CSerieRangeDlg(172, "Serii Avize", parent)
{
    ResizeToDialogUnits(200, 95);
}

int CSeriiAvizeDlg::LoadRecord()
{
    return theDb.LoadSerieAviz(&m_record);
}

int CSeriiAvizeDlg::SaveRecord()
{
    return theDb.SaveSerieAviz(&m_record);
}
