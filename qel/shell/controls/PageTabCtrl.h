#pragma once

#include "qel/shell/controls/PageTabBook.h"

#include <QWidget>

#include <memory>
#include <string>

class QTabBar;

// A tab control that owns one page widget per tab and shows only the selected tab's page.
class CPageTabCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CPageTabCtrl(QWidget* parent = nullptr);
    ~CPageTabCtrl() override;

    // Appends a tab with the record's title; the control takes the record and its page.
    int AddPage(std::unique_ptr<PageTabItem> item);
    // The same for a page widget, which becomes a child of the control (may be null).
    int AddPage(int key, const std::string& title, QWidget* page);
    void SelectPage(int index);
    [[nodiscard]] PageTabItem* GetPage(int index) const;
    [[nodiscard]] PageTabItem* FindPage(int key) const;
    void LayoutPages();
    [[nodiscard]] int GetCurSel() const;
    [[nodiscard]] QTabBar* TabBar() const { return tabBar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnTabChanged(int index);
    void LayoutTabBar();

    QTabBar* tabBar_;
    PageTabBook book_;
    bool selecting_ = false;
};
