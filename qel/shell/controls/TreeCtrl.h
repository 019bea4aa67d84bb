#pragma once

#include "qel/data/TreeSink.h"

#include <QTreeWidget>

#include <string>
#include <vector>

// The program's tree view: one root item given when it is made, items of a text and an id under
// it (filled by the data layer through TreeSink), lines and buttons drawn, no header.
class CTreeCtrl : public QTreeWidget, public TreeSink {
    Q_OBJECT
public:
    explicit CTreeCtrl(QWidget* parent = nullptr);

    // Empties the tree and makes the root item (id -1).
    void SetRoot(const std::string& text);

    [[nodiscard]] Item Root() const override { return 0; }
    Item InsertItem(const std::string& text, int id, Item parent) override;

    // The id and text of the selected item other than the root; id -1 and "" when there is none.
    [[nodiscard]] int GetSelectedId() const;
    [[nodiscard]] std::string GetSelectedText() const;
    // Selects the first item (in insertion order, root excluded) with that id; false when none
    // has it, and the selection stays.
    bool SelectById(int id);

private:
    [[nodiscard]] QTreeWidgetItem* SelectedItem() const;

    // Index = handle; the root is item 0.
    std::vector<QTreeWidgetItem*> m_items;
};
