/*
 * Puts a QTabBar over a tab-widget frame and keeps it in step with a PageTabBook: the book decides
 * which page widget is visible, the bar shows the titles. Programmatic changes set selecting_
 * around each bar call, so that the bar's currentChanged signal does not select in the book a
 * second time; only user switches reach the book through OnTabChanged. Page widgets are children
 * of the control, laid out below the single tab row.
 */
#include "qel/shell/controls/PageTabCtrl.h"

#include <QPainter>
#include <QPointer>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace {

// A page widget handed to the tab control; deleting the record deletes the widget.
class WidgetTabPage : public TabPage {
public:
    explicit WidgetTabPage(QWidget* widget) : widget_(widget) {}
    ~WidgetTabPage() override { delete widget_.data(); }
    WidgetTabPage(const WidgetTabPage&) = delete;
    WidgetTabPage& operator=(const WidgetTabPage&) = delete;

    void SetVisible(bool visible) override
    {
        if (QWidget* widget = widget_.data())
            widget->setVisible(visible);
    }
    void SetBounds(const PageRect& bounds) override
    {
        if (QWidget* widget = widget_.data())
            widget->setGeometry(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    }
    void Focus() override
    {
        if (QWidget* widget = widget_.data()) {
            widget->update();
            widget->setFocus();
        }
    }

private:
    // Guarded pointer: once the widget is deleted elsewhere it reads null, so the calls above do
    // nothing and the destructor's delete has no effect.
    QPointer<QWidget> widget_;
};

} // namespace

CPageTabCtrl::CPageTabCtrl(QWidget* parent) : QWidget(parent), tabBar_(new QTabBar(this))
{
    tabBar_->setDrawBase(false);
    tabBar_->setExpanding(false);
    connect(tabBar_, &QTabBar::currentChanged, this, &CPageTabCtrl::OnTabChanged);
}

CPageTabCtrl::~CPageTabCtrl()
{
    // Pages go before the tab bar and the widget base, each exactly once.
    book_.DeleteAllPages();
}

int CPageTabCtrl::AddPage(std::unique_ptr<PageTabItem> item)
{
    if (!item)
        return -1;
    const QString title = QString::fromStdString(item->title);
    // Adding the first tab to an empty bar makes it current and emits currentChanged; the flag
    // keeps that from selecting in the book before the record is there.
    selecting_ = true;
    tabBar_->addTab(title);
    selecting_ = false;
    const int index = book_.AddPage(std::move(item));
    LayoutTabBar();
    LayoutPages();
    selecting_ = true;
    // The book has already made the new page current; this only moves the bar's highlight to
    // match.
    tabBar_->setCurrentIndex(index);
    selecting_ = false;
    return index;
}

int CPageTabCtrl::AddPage(int key, const std::string& title, QWidget* page)
{
    auto item = std::make_unique<PageTabItem>();
    item->key = key;
    item->title = title;
    if (page != nullptr) {
        // The widget becomes a hidden child of the control; the book shows it once it is current.
        page->setParent(this);
        page->hide();
        item->page = std::make_unique<WidgetTabPage>(page);
    }
    return AddPage(std::move(item));
}

void CPageTabCtrl::SelectPage(int index)
{
    book_.SelectPage(index);
    // The bar is moved only for an existing tab; for -1 the book shows no page and the bar is left
    // as it is.
    if (index >= 0 && index < tabBar_->count()) {
        selecting_ = true;
        tabBar_->setCurrentIndex(index);
        selecting_ = false;
    }
}

PageTabItem* CPageTabCtrl::GetPage(int index) const
{
    return book_.GetPage(index);
}

PageTabItem* CPageTabCtrl::FindPage(int key) const
{
    return book_.FindPage(key);
}

int CPageTabCtrl::GetCurSel() const
{
    return book_.GetCurrentIndex();
}

void CPageTabCtrl::LayoutPages()
{
    // The tabs stand in one row; with no tab yet, the bar's size hint gives the height.
    const int tabHeight = tabBar_->count() > 0 ? tabBar_->tabRect(0).height() : tabBar_->sizeHint().height();
    book_.LayoutPages(PageTabBook::PageArea({0, 0, width(), height()}, tabHeight, 1));
}

void CPageTabCtrl::OnTabChanged(int index)
{
    // Reached only when the user switches tabs, since programmatic changes have already updated
    // the book.
    if (!selecting_)
        book_.SelectPage(index);
}

void CPageTabCtrl::LayoutTabBar()
{
    // The bar's height follows its tabs, so it is set again whenever one is added.
    tabBar_->setGeometry(0, 0, width(), tabBar_->sizeHint().height());
}

void CPageTabCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutTabBar();
    LayoutPages();
}

void CPageTabCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame starts below the bar, whose height LayoutTabBar set.
    const int top = tabBar_->height();
    frame.rect = QRect(0, top, width(), height() - top);
    frame.tabBarSize = tabBar_->sizeHint();
    frame.shape = QTabBar::RoundedNorth;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}
