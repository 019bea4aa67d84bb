/*
 * Keeps a one-column tree whose items are reached by integer handles. Each created item is
 * appended to m_items and its index is its handle, with the root at 0. The id given with each item
 * is stored in its user-role data and read back for the selection and for SelectById.
 */
#include "qel/shell/controls/TreeCtrl.h"

namespace {

constexpr int kIdRole = Qt::UserRole;

}  // namespace

CTreeCtrl::CTreeCtrl(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Makes the root at once, so m_items is never empty and front() names the root.
    SetRoot("");
}

void CTreeCtrl::SetRoot(const std::string& text)
{
    clear();
    m_items.clear();
    auto* root = new QTreeWidgetItem(this, {QString::fromStdString(text)});
    root->setData(0, kIdRole, -1);
    m_items.push_back(root);
}

TreeSink::Item CTreeCtrl::InsertItem(const std::string& text, int id, Item parent)
{
    const auto at = static_cast<std::size_t>(parent);
    // A negative or unknown parent handle puts the item under the root.
    QTreeWidgetItem* under = parent >= 0 && at < m_items.size() ? m_items[at] : m_items.front();
    auto* item = new QTreeWidgetItem(under, {QString::fromStdString(text)});
    item->setData(0, kIdRole, id);
    m_items.push_back(item);
    return static_cast<Item>(m_items.size() - 1);
}

QTreeWidgetItem* CTreeCtrl::SelectedItem() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // A selected root counts as no selection, so callers get id -1 and "" for it.
    if (selected.isEmpty() || selected.front() == m_items.front())
        return nullptr;
    return selected.front();
}

int CTreeCtrl::GetSelectedId() const
{
    const QTreeWidgetItem* item = SelectedItem();
    return item == nullptr ? -1 : item->data(0, kIdRole).toInt();
}

std::string CTreeCtrl::GetSelectedText() const
{
    const QTreeWidgetItem* item = SelectedItem();
    return item == nullptr ? std::string() : item->text(0).toStdString();
}

bool CTreeCtrl::SelectById(int id)
{
    // Starts at 1 so the root's id -1 is never matched.
    for (std::size_t i = 1; i < m_items.size(); ++i) {
        if (m_items[i]->data(0, kIdRole).toInt() == id) {
            setCurrentItem(m_items[i]);
            scrollToItem(m_items[i]);
            return true;
        }
    }
    return false;
}
