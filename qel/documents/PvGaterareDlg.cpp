/*
 * Configures the shared transformation editor as the sawing report.
 */
#include "qel/documents/PvGaterareDlg.h"

CPvGaterareDlg::CPvGaterareDlg(QWidget* parent)
    : CPvTransformareDlg(168, "Proces Verbal de Gaterare", false, parent)
{
}
