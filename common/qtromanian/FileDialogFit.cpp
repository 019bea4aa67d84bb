#include "common/qtromanian/FileDialogFit.h"

#include "common/qtromanian/FileDatesProxyModel.h"

#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {

// Qt's file model: name, size, type, modification date.
constexpr int kNameColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
// Characters of a name, of a size ("1023,99 KiB") and of a type ("Dosar", "document text simplu")
// that show whole.
constexpr int kNameChars = 40;
constexpr int kSizeChars = 12;
constexpr int kTypeChars = 24;

// The list of places beside the folders keeps the width of the last file dialog too: it gets the
// room of its widest entry ("Calculator") from the folders' side.
void WidenPlaces(QFileDialog& dialog)
{
    auto* splitter = dialog.findChild<QSplitter*>();
    auto* places = splitter && splitter->count() == 2 ? qobject_cast<QListView*>(splitter->widget(0)) : nullptr;
    if (!places || !places->model())
        return;
    int widest = 0;
    for (int row = 0; row < places->model()->rowCount(); ++row)
        widest = std::max(widest, places->sizeHintForIndex(places->model()->index(row, 0)).width());
    const int wanted = widest + 2 * places->frameWidth() + places->fontMetrics().averageCharWidth();
    QList<int> sizes = splitter->sizes();
    if (sizes[0] >= wanted)
        return;
    sizes[1] -= wanted - sizes[0];
    sizes[0] = wanted;
    splitter->setSizes(sizes);
}

void WidenToShowColumns(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QTreeView*>();
    if (!view)
        return;
    const int scrollBar = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const int missing = view->header()->length() + scrollBar - view->viewport()->width();
    if (missing <= 0)
        return;
    int wanted = dialog.width() + missing;
    if (const QScreen* shown = dialog.screen())
        wanted = std::min(wanted, shown->availableGeometry().width());
    dialog.resize(wanted, dialog.height());
}

}  // namespace

void FitFileDialogColumns(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QTreeView*>();
    if (!view)
        return;
    QHeaderView* header = view->header();
    const QFontMetrics metrics = view->fontMetrics();
    const int padding = 2 * metrics.averageCharWidth();
    const auto fit = [&](int column, int textWidth) {
        header->resizeSection(column, std::max(header->sectionSizeHint(column), textWidth + padding));
    };
    fit(kNameColumn, kNameChars * metrics.averageCharWidth());
    fit(kSizeColumn, kSizeChars * metrics.averageCharWidth());
    fit(kTypeColumn, kTypeChars * metrics.averageCharWidth());
    const QString sampleDate = QDateTime(QDate(2000, 12, 28), QTime(20, 58)).toString(FileDatesProxyModel::DateFormat());
    fit(FileDatesProxyModel::DateColumn, metrics.horizontalAdvance(sampleDate));
}

void FitFileDialogWindow(QFileDialog& dialog)
{
    WidenPlaces(dialog);
    WidenToShowColumns(dialog);
}
