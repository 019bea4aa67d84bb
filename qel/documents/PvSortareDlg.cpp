/*
 * Configures the shared transformation editor as the sorting report.
 */
#include "qel/documents/PvSortareDlg.h"

CPvSortareDlg::CPvSortareDlg(QWidget* parent)
    : CPvTransformareDlg(162, "Proces Verbal de Sortare", true, parent)
{
}
