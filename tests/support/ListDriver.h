#pragma once

#include "qel/shell/controls/ReportListCtrl.h"

#include <QHeaderView>
#include <QtTest/QTest>

namespace tarvo::test {

// A click on the middle of a column's header, which sorts the list by that column.
inline void ClickHeader(CReportListCtrl& list, int column)
{
    QHeaderView* header = list.horizontalHeader();
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

}  // namespace tarvo::test
