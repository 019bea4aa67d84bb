/*
 * Sets each page up to sit inside the tab control as a plain child widget, without animation,
 * painted with the shared gradient.
 */
#include "qel/documents/acts/CalculPage.h"

#include "qel/shell/dialogs/Gradient.h"

CCalculPage::CCalculPage(int templateId, CCalculQelDlg& owner)
    : CDialogEx(templateId, nullptr)
    , m_owner(owner)
{
    setWindowFlags(Qt::Widget);
    SetAnimation(false);
    SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
}
