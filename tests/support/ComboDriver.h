#pragma once

#include "qel/shell/controls/ComboListModel.h"
#include "qel/shell/controls/ComboPopup.h"
#include "qel/shell/controls/MultiColumnCombo.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace tarvo::test {

// The texts of a combo's open list that its columns cut: for each listed row, each column's
// text against the room the row gives it inside the list's viewport.
inline std::vector<std::string> CutTexts(const CMultiColumnCombo& combo)
{
    const ComboPopup& popup = combo.Popup();
    const QScrollBar* bar = popup.verticalScrollBar();
    const int scrollBar = bar->isVisible() ? bar->width() : 0;
    const QFontMetrics metrics = popup.fontMetrics();
    std::vector<std::string> cut;
    for (int row = 0; row < combo.GetCount(); ++row) {
        const ComboEntry* entry = combo.State().EntryAt(row);
        const QRect rect = popup.visualRect(combo.ListModel().index(row, 0));
        const int right = std::min(rect.right() + 1, popup.viewport()->width());
        for (const ComboColumnSpan& span : combo.State().LayoutColumns(rect.left(), right, scrollBar)) {
            const std::string& text = entry->texts[static_cast<std::size_t>(span.column)];
            if (metrics.horizontalAdvance(QString::fromStdString(text)) > span.textRight - span.textLeft)
                cut.push_back(text);
        }
    }
    return cut;
}

}  // namespace tarvo::test
