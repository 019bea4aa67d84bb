#pragma once

#include "qel/shell/dialogs/ResizeDialogEx.h"

class QWidget;

namespace documents {

// Opens a register list as a picker, zooming from the mouse position; the chosen id, or -1 when
// the list was closed without a choice.
template <class List>
int PickFromRegister(QWidget* parent)
{
    List list(parent);
    list.SetZoomOriginAtCursor();
    list.SetMode(1);
    if (list.exec() != CResizeDialogEx::IdOk)
        return -1;
    return list.GetSelectedId();
}

}  // namespace documents
