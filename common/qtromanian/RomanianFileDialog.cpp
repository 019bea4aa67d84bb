#include "common/qtromanian/RomanianFileDialog.h"

#include "common/qtromanian/FileDatesProxyModel.h"

#include <QDateTime>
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

}  // namespace

RomanianFileDialog::RomanianFileDialog(QWidget* parent, const QString& title, const QString& start,
    const QString& filter)
    : QFileDialog(parent, title, start, filter)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setViewMode(QFileDialog::Detail);
    setProxyModel(new FileDatesProxyModel(this));
    SizeColumns();
}

RomanianFolderChooser::RomanianFolderChooser(QWidget* parent, const QString& title, const QString& startFolder)
    : RomanianFileDialog(parent, title, startFolder)
{
    setOption(QFileDialog::ShowDirsOnly);
    setFileMode(QFileDialog::Directory);
}

QString RomanianFolderChooser::Choose(QWidget* parent, const QString& title, const QString& startFolder)
{
    RomanianFolderChooser chooser(parent, title, startFolder);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return {};
    return chooser.selectedFiles().constFirst();
}

void RomanianFileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    WidenPlaces();
    WidenToShowColumns();
}

// The columns get the room of their titles and of their widest texts; the dialog's own widths
// (kept from the last file dialog) would cut the dates.
void RomanianFileDialog::SizeColumns()
{
    auto* view = findChild<QTreeView*>();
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

// The list of places beside the folders keeps the width of the last file dialog too: it gets the
// room of its widest entry ("Calculator") from the folders' side.
void RomanianFileDialog::WidenPlaces()
{
    auto* splitter = findChild<QSplitter*>();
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

// Grows the dialog, as far as the screen allows, until every column shows without scrolling.
void RomanianFileDialog::WidenToShowColumns()
{
    auto* view = findChild<QTreeView*>();
    if (!view)
        return;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const int missing = view->header()->length() + scrollBar - view->viewport()->width();
    if (missing <= 0)
        return;
    int wanted = width() + missing;
    if (const QScreen* shown = screen())
        wanted = std::min(wanted, shown->availableGeometry().width());
    resize(wanted, height());
}
