#pragma once

#include "qel/shell/controls/ColorRef.h"

#include <optional>
#include <string>
#include <vector>

// One entry of the multi-column combo: an id and one text per column.
struct ComboEntry {
    int id = -1;
    std::vector<std::string> texts;
};

// Where one column of a drop-down item is drawn (x coordinates; right is exclusive).
struct ComboColumnSpan {
    int column = 0;
    int textLeft = 0;
    int textRight = 0;
    // The vertical separator before the column, -1 for the first drawn column.
    int separatorX = -1;
};

// Keys the combo reacts to before the dialog sees them.
enum class ComboKey { Enter, Escape, Delete, Backspace, Other };

// Everything the multi-column combo decides without a window: its entries, the list it shows
// (all entries, or those that the type-ahead left), the selection, the edit text with its
// selection, whether the list is dropped, and its colours. Positions are indexes into the
// shown list; each listed string refers to its entry by index, never by position.
class MultiColumnComboState {
public:
    static constexpr int kColumnGap = 10;
    static constexpr int kDefaultColumnWidth = 100;
    // Items are drawn from 2 pixels in; a column's text from 1 pixel into the column.
    static constexpr int kItemIndent = 2;
    static constexpr int kTextMargin = 3;

    // Columns. n below 2: one column as wide as the client area, list width unchanged;
    // otherwise n columns of 100 pixels and a list as wide as all of them.
    void SetColumnCount(unsigned n, int clientWidth);
    // One width per column; the total adds the gap between columns. 0 when the count of
    // widths does not match the columns (the widths given are still used).
    int SetColumnWidths(const std::vector<int>& widths);
    [[nodiscard]] unsigned GetColumnCount() const { return static_cast<unsigned>(widths_.size()); }
    [[nodiscard]] const std::vector<unsigned>& ColumnWidths() const { return widths_; }
    [[nodiscard]] const std::vector<unsigned>& ColumnAlignments() const { return alignments_; }
    // The widest text of each column in pixels, measured by the window, and the width of the
    // list's vertical scroll bar while the list shows one (0 otherwise), which the last column
    // gives up. Each column that is shown is widened to hold its widest text whole; a column
    // of width 0 stays hidden.
    void SetContentWidths(std::vector<int> widest, int scrollBarWidth);
    // The width a column is drawn with: its own, or more where its texts need it.
    [[nodiscard]] int DrawnWidth(std::size_t column) const;
    // The columns as drawn, with the gaps between them.
    [[nodiscard]] int TotalWidth() const;
    // The drop-down list's width as the owner set it, or -1 while it follows the control.
    [[nodiscard]] int DroppedWidth() const { return droppedWidth_; }
    // The width the drop-down list is shown with: the owner's (or the control's), widened so
    // that every column shows its texts whole inside the list's frames and beside its scroll
    // bar.
    [[nodiscard]] int ListWidth(int controlWidth, int frameWidth) const;
    // Where each column of a list item between left and right is drawn.
    [[nodiscard]] std::vector<ComboColumnSpan> LayoutColumns(int left, int right, int scrollBarWidth) const;

    // The sort style: the list keeps its strings in case-insensitive order of their texts.
    void SetSorted(bool sorted) { sorted_ = sorted; }

    // Entries.
    void ResetContent();
    // Appends an entry and lists its first text; returns the list position.
    int AddItem(int id, std::vector<std::string> texts);
    [[nodiscard]] const std::vector<ComboEntry>& Entries() const { return entries_; }
    [[nodiscard]] int GetCount() const { return static_cast<int>(list_.size()); }
    [[nodiscard]] const ComboEntry* EntryAt(int position) const;
    [[nodiscard]] std::string ListText(int position) const;
    [[nodiscard]] int GetItemId(int position) const;

    // Selection.
    [[nodiscard]] int GetCurSel() const { return selected_; }
    [[nodiscard]] int GetSelectedId() const;
    // Selects the first listed entry with the id. An entry that the type-ahead has filtered
    // out of the list is found too: the full list comes back first. -1 when no entry has the
    // id; the selection is then unchanged.
    int SelectById(int id);
    // As SelectById, but the edit shows only the string; returns the list's count when no
    // entry has the id.
    int SetSelectionById(int id);
    // A negative position clears the selection and the edit text (-1); otherwise the edit
    // shows the entry's first text, or the joined text for an entry with two or more texts.
    int SelectIndex(int position);
    // A required combo is filled only while an entry is selected; typed text alone is not.
    [[nodiscard]] bool IsFilled() const { return selected_ >= 0; }

    // The first text, " | ", and the second text; the first text alone for one text.
    [[nodiscard]] static std::string JoinedText(const ComboEntry& entry);

    // Edit part.
    [[nodiscard]] const std::string& EditText() const { return editText_; }
    [[nodiscard]] int EditSelStart() const { return editSelStart_; }
    [[nodiscard]] int EditSelEnd() const { return editSelEnd_; }
    void SetEditText(std::string text);
    // The user moved the caret or selected in the edit part (byte offsets, either order).
    void SetEditSelection(int start, int end);
    [[nodiscard]] bool IsDropped() const { return dropped_; }
    void SetDropped(bool dropped) { dropped_ = dropped; }

    // Events.
    // The user changed the edit text: filter the list, drop it, complete the first match.
    void OnEditChange(const std::string& text);
    // The user picked a listed string.
    void OnSelChange(int position);
    // Focus leaves the control; true when the parent is to be told of the choice.
    [[nodiscard]] bool OnKillFocus();
    // A key-down; true when it moves the focus to the next control and goes no further.
    [[nodiscard]] bool OnKeyDown(ComboKey key);

    // Colours.
    void SetColors(ColorRef noSelectionColor, ColorRef selectionColor);
    // Empty while colouring is off.
    [[nodiscard]] std::optional<ColorRef> EditBackground() const;

private:
    [[nodiscard]] int LastDrawnColumn() const;
    int InsertListed(int entryIndex);
    void Refill(const std::string& prefix);
    void SelectString(int position);
    [[nodiscard]] int FindListed(int id) const;
    [[nodiscard]] bool RestoreForId(int id);

    std::vector<unsigned> widths_;
    std::vector<unsigned> alignments_;
    int droppedWidth_ = -1;
    std::vector<int> contentWidths_;
    int scrollBarWidth_ = 0;
    bool sorted_ = false;

    std::vector<ComboEntry> entries_;
    // Entry index of each listed string, in list order.
    std::vector<int> list_;
    int selected_ = -1;

    std::string editText_;
    int editSelStart_ = 0;
    int editSelEnd_ = 0;
    bool dropped_ = false;

    bool escapePressed_ = false;
    bool completionSuppressed_ = false;

    bool colouring_ = false;
    ColorRef noSelectionColor_ = kRequiredEmptyColor;
    ColorRef selectionColor_ = kRequiredFilledColor;
};
