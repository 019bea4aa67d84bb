#pragma once

#include <QListView>

// The drop-down list of the multi-column combo. It stays open while the user types: keys
// other than the list's own (arrows, pages, Escape) go on to the combo, which filters the list
// as its text changes. Enter takes the highlighted row and goes on to the combo too. Escape
// closes the list and goes no further; Alt closes it and leaves the key to the window.
class ComboPopup : public QListView {
    Q_OBJECT
public:
    // The rows the list shows at most; more rows scroll.
    static constexpr int kVisibleRows = 12;

    explicit ComboPopup(QWidget* combo);

    // Shows the list under the combo (above it when there is no room below), width pixels
    // wide but never wider than the screen, moved left when it would pass the screen's right
    // edge.
    void ShowUnder(QWidget* combo, int width);

signals:
    void Picked(int row);
    // The keyboard moved the current row (arrows, pages, Enter).
    void Highlighted(int row);
    void Cancelled();
    // Closed by any means, a click outside included.
    void Hidden();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* combo_;
};
