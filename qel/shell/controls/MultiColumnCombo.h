#pragma once

#include "qel/data/ComboSink.h"
#include "qel/shell/controls/ColorRef.h"
#include "qel/shell/controls/MultiColumnComboState.h"

#include <QComboBox>

#include <memory>
#include <string>
#include <vector>

class ComboItemDelegate;
class ComboListModel;
class ComboPopup;

// The combo box of reference data: entries of an id and texts, shown side by side in the
// drop-down list; typing filters the list to the entries that begin with the text and
// completes the first one. Leaving the control reports the choice with SelEndOk (not after
// Escape). Enter, with the list open or closed, takes the highlighted entry (the first listed
// one when none is) and moves to the next control. Escape with the list open only closes the
// list. Down and Up on a closed list step to the next and previous entry; in the open list they
// show the entry in the edit. Alt+Down opens the list; with the list open, Alt+Down and Alt+Up
// close it, keeping what the edit holds. Entering with Tab selects the whole text. Dialogs read
// GetSelectedId (-1: nothing chosen) and select with SelectById.
class CMultiColumnCombo : public QComboBox, public ComboSink {
    Q_OBJECT
    Q_PROPERTY(bool filled READ IsFilled)
public:
    explicit CMultiColumnCombo(QWidget* parent = nullptr);
    ~CMultiColumnCombo() override;

    void SetColumnCount(unsigned n);
    int SetColumnWidths(const std::vector<int>& widths);
    int SetColors(ColorRef noSelectionColor, ColorRef selectionColor);
    // The sort style: listed strings kept in the order of their texts.
    void SetSorted(bool sorted);

    void ResetContent() override;
    void AddItem(int id, const std::vector<std::string>& texts) override;
    int AddItem(int id, const std::string& text);
    int AddItem(int id, const std::string& text, const std::string& secondText);

    [[nodiscard]] int GetCount() const;
    [[nodiscard]] int GetCurSel() const;
    [[nodiscard]] int GetItemId(int position) const;
    [[nodiscard]] int GetSelectedId() const;
    int SelectById(int id);
    int SetSelectionById(int id);
    int SelectIndex(int position);
    // Filled only while an entry is selected: the required-field colouring and test use it.
    [[nodiscard]] bool IsFilled() const;

    void showPopup() override;
    void hidePopup() override;
    [[nodiscard]] bool IsDropped() const;

    [[nodiscard]] const MultiColumnComboState& State() const { return state_; }
    [[nodiscard]] ComboListModel& ListModel() const { return *listModel_; }
    [[nodiscard]] ComboPopup& Popup() const { return *popup_; }

signals:
    // The user chose from the list, or left the control (the dialogs' selection-end).
    void SelEndOk();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnTextEdited(const QString& text);
    void OnEditSelectionMoved();
    void OnPicked(int row);
    void OnHighlighted(int row);
    void StepSelection(int step);
    void Sync();
    void ReloadList();
    // Measures the widest text of each column once the entries changed.
    void MeasureEntries();
    [[nodiscard]] int EditFieldWidth();

    MultiColumnComboState state_;
    std::unique_ptr<ComboListModel> listModel_;
    std::unique_ptr<ComboPopup> popup_;
    ComboItemDelegate* delegate_;
    bool listDirty_ = false;
    // Set while Sync writes the edit, whose signals then report nothing new.
    bool pushingEdit_ = false;
    // The widest text of each column, in the list's font; measured again after the entries
    // changed.
    std::vector<int> widestTexts_;
    bool entriesMeasured_ = false;
    // The single column follows the control's width until the owner sets widths.
    bool ownWidths_ = false;
    // The Alt key pressed with the list open closed it, and is still held.
    bool altClosedList_ = false;
};
