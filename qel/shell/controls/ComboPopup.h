#pragma once

#include <QListView>

// The drop-down list of the multi-column combo. It stays open while the user types: keys
// other than the list's own (arrows, pages, Escape) go on to the combo, which filters the list
// as its text changes. Enter takes the highlighted row and goes on to the combo too. Escape,
// Alt+Down and Alt+Up close the list and go no further; any other key with Alt closes it and
// leaves the key to the window.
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
    // The Alt key closed the list (a key with Alt follows).
    void ClosedByAltKey();
    // Closed by any means, a click outside included.
    void Hidden();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* combo_;
};
