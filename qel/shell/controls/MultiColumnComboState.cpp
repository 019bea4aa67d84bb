/*
 * Holds the combo's data apart from the widget. entries_ keeps every added entry in the order it
 * was added, list_ holds indexes into entries_ for the rows now listed (all of them, or those the
 * typed prefix left), and selected_ is a position in list_, not in entries_. The edit text and its
 * selection are counted in UTF-8 bytes. A typed key goes first through OnKeyDown, whose
 * completionSuppressed_ the following OnEditChange reads before it refills and completes. Owner
 * column widths, measured text widths and the scroll bar together give the drop-down width and
 * each column's span.
 */
#include "qel/shell/controls/MultiColumnComboState.h"

#include "qel/shell/controls/TextFold.h"

#include <algorithm>

namespace {

const std::string& FirstText(const ComboEntry& entry)
{
    // AddItem always gives an entry a first text, so the empty string is only a guard; being
    // static, it keeps the returned reference valid.
    static const std::string kEmpty;
    return entry.texts.empty() ? kEmpty : entry.texts.front();
}

} // namespace

void MultiColumnComboState::SetColumnCount(unsigned n, int clientWidth)
{
    widths_.clear();
    alignments_.clear();
    // A single column spans the client width, with a negative width clamped to 0, and
    // droppedWidth_ is left as it was.
    if (n < 2) {
        widths_.push_back(static_cast<unsigned>(std::max(clientWidth, 0)));
        alignments_.push_back(0);
        return;
    }
    // Several columns start at kDefaultColumnWidth each, and the list is their plain sum with no
    // gaps: three columns give 3 * kDefaultColumnWidth.
    widths_.assign(n, kDefaultColumnWidth);
    alignments_.assign(n, 0);
    droppedWidth_ = static_cast<int>(n) * kDefaultColumnWidth;
}

int MultiColumnComboState::SetColumnWidths(const std::vector<int>& widths)
{
    // Only as many widths as there are columns are taken. Extra ones are ignored and missing ones
    // keep their earlier value; the result is 1 only when the counts match.
    const std::size_t n = std::min(widths.size(), widths_.size());
    for (std::size_t i = 0; i < n; ++i)
        widths_[i] = static_cast<unsigned>(std::max(widths[i], 0));
    int total = 0;
    for (unsigned w : widths_)
        total += static_cast<int>(w);
    // Gaps count between all neighbours, hidden ones too: widths 50, 0, 80 give 130 + 2 *
    // kColumnGap.
    if (!widths_.empty())
        total += kColumnGap * static_cast<int>(widths_.size() - 1);
    droppedWidth_ = total;
    return widths.size() == widths_.size() ? 1 : 0;
}

void MultiColumnComboState::SetContentWidths(std::vector<int> widest, int scrollBarWidth)
{
    contentWidths_ = std::move(widest);
    scrollBarWidth_ = std::max(scrollBarWidth, 0);
}

// A column of width 0 is hidden. The last visible column is the one that gives room to the scroll
// bar; -1 when all are hidden.
int MultiColumnComboState::LastDrawnColumn() const
{
    for (int c = static_cast<int>(widths_.size()) - 1; c >= 0; --c)
        if (widths_[static_cast<std::size_t>(c)] != 0)
            return c;
    return -1;
}

int MultiColumnComboState::DrawnWidth(std::size_t column) const
{
    if (column >= widths_.size())
        return 0;
    const int own = static_cast<int>(widths_[column]);
    // A hidden column stays hidden, and a column with no measured text keeps the owner's width;
    // otherwise the column only ever grows to fit its text.
    if (own == 0 || column >= contentWidths_.size() || contentWidths_[column] <= 0)
        return own;
    // With an owner width of 60 and a widest text of 70, the column becomes 70 + kTextMargin, plus
    // the scroll bar width if it is the last drawn column.
    int needed = contentWidths_[column] + kTextMargin;
    if (static_cast<int>(column) == LastDrawnColumn())
        needed += scrollBarWidth_;
    return std::max(own, needed);
}

int MultiColumnComboState::TotalWidth() const
{
    int total = 0;
    for (std::size_t c = 0; c < widths_.size(); ++c)
        total += DrawnWidth(c);
    if (!widths_.empty())
        total += kColumnGap * static_cast<int>(widths_.size() - 1);
    return total;
}

int MultiColumnComboState::ListWidth(int controlWidth, int frameWidth) const
{
    // A droppedWidth_ not above 0 falls back to the control's width, and the list is never
    // narrower than its content.
    const int own = droppedWidth_ > 0 ? droppedWidth_ : controlWidth;
    // The scroll bar takes its room beside the items, and the last column gives it up again.
    const int content = kItemIndent + TotalWidth() + 2 * frameWidth + scrollBarWidth_;
    return std::max(own, content);
}

std::vector<ComboColumnSpan> MultiColumnComboState::LayoutColumns(int left, int right, int scrollBarWidth) const
{
    std::vector<ComboColumnSpan> spans;
    const int lastDrawn = LastDrawnColumn();
    // Hidden columns are skipped and add no gap. previousEnd is the end of the last drawn column,
    // with -1 meaning none yet, so the first drawn column starts at the indent.
    int x = left + kItemIndent;
    int previousEnd = -1;
    for (int c = 0; c < static_cast<int>(widths_.size()); ++c) {
        const int width = DrawnWidth(static_cast<std::size_t>(c));
        if (width == 0)
            continue;
        ComboColumnSpan span;
        span.column = c;
        int start = x;
        if (previousEnd >= 0) {
            start = previousEnd + kColumnGap;
            // After a column ending at 100, the next one starts at 100 + kColumnGap and its
            // separator sits at 100 + kColumnGap / 2.
            span.separatorX = previousEnd + kColumnGap / 2;
        }
        span.textLeft = start + 1;
        span.textRight = start + width;
        // Only the last drawn column's text leaves room for the scroll bar, and no text runs past
        // right.
        if (c == lastDrawn)
            span.textRight -= scrollBarWidth;
        span.textRight = std::min(span.textRight, right);
        spans.push_back(span);
        previousEnd = start + width;
    }
    return spans;
}

void MultiColumnComboState::ResetContent()
{
    entries_.clear();
    list_.clear();
    selected_ = -1;
    editText_.clear();
    editSelStart_ = editSelEnd_ = 0;
}

int MultiColumnComboState::InsertListed(int entryIndex)
{
    // Unsorted, an entry goes to the end. Sorted, upper_bound places it after every row whose
    // first text compares equal ignoring case, so equal texts keep the order they were added in.
    int position = static_cast<int>(list_.size());
    if (sorted_) {
        const std::string& text = FirstText(entries_[static_cast<std::size_t>(entryIndex)]);
        const auto at = std::upper_bound(list_.begin(), list_.end(), text, [this](const std::string& t, int e) {
            return TextFold::CompareNoCase(t, FirstText(entries_[static_cast<std::size_t>(e)])) < 0;
        });
        position = static_cast<int>(at - list_.begin());
    }
    list_.insert(list_.begin() + position, entryIndex);
    // Inserting at or before the selected row moves the selection down by one, so selected_ keeps
    // naming the same entry.
    if (selected_ >= position)
        ++selected_;
    return position;
}

int MultiColumnComboState::AddItem(int id, std::vector<std::string> texts)
{
    // An entry without texts gets one empty text, so FirstText and JoinedText always have
    // something to read. The result is the entry's list position.
    if (texts.empty())
        texts.emplace_back();
    entries_.push_back(ComboEntry{id, std::move(texts)});
    return InsertListed(static_cast<int>(entries_.size()) - 1);
}

const ComboEntry* MultiColumnComboState::EntryAt(int position) const
{
    if (position < 0 || position >= GetCount())
        return nullptr;
    return &entries_[static_cast<std::size_t>(list_[static_cast<std::size_t>(position)])];
}

std::string MultiColumnComboState::ListText(int position) const
{
    const ComboEntry* entry = EntryAt(position);
    return entry != nullptr ? FirstText(*entry) : std::string();
}

int MultiColumnComboState::GetItemId(int position) const
{
    const ComboEntry* entry = EntryAt(position);
    return entry != nullptr ? entry->id : -1;
}

int MultiColumnComboState::GetSelectedId() const
{
    return GetItemId(selected_);
}

int MultiColumnComboState::FindListed(int id) const
{
    // Only listed rows are searched, in list order, so with duplicate ids the first listed one
    // wins, and an entry hidden by type-ahead is not found.
    for (int p = 0; p < GetCount(); ++p) {
        if (GetItemId(p) == id)
            return p;
    }
    return -1;
}

bool MultiColumnComboState::RestoreForId(int id)
{
    const bool known = std::any_of(entries_.begin(), entries_.end(), [id](const ComboEntry& e) { return e.id == id; });
    if (!known)
        return false;
    // A known id that type-ahead filtered out brings back the whole list, which also drops the
    // selection.
    if (FindListed(id) < 0)
        Refill(std::string());
    return true;
}

int MultiColumnComboState::SelectById(int id)
{
    // The list may hold only what the type-ahead left; a stored id must still be found.
    if (!RestoreForId(id))
        return -1;
    return SelectIndex(FindListed(id));
}

int MultiColumnComboState::SetSelectionById(int id)
{
    // An unknown id returns GetCount(), not -1, and leaves the selection and edit as they were. A
    // found entry shows only its first text, unlike SelectIndex.
    if (!RestoreForId(id))
        return GetCount();
    const int position = FindListed(id);
    SelectString(position);
    return position;
}

void MultiColumnComboState::SelectString(int position)
{
    // An out-of-range position clears both the choice and the edit.
    if (position < 0 || position >= GetCount()) {
        selected_ = -1;
        SetEditText(std::string());
        return;
    }
    selected_ = position;
    SetEditText(ListText(position));
}

int MultiColumnComboState::SelectIndex(int position)
{
    SelectString(position);
    if (selected_ < 0)
        return -1;
    const ComboEntry* entry = EntryAt(selected_);
    // An entry with two or more texts shows its first two joined: "AB" and "Alpha" give "AB |
    // Alpha".
    if (entry != nullptr && entry->texts.size() >= 2)
        SetEditText(JoinedText(*entry));
    return selected_;
}

std::string MultiColumnComboState::JoinedText(const ComboEntry& entry)
{
    if (entry.texts.size() < 2)
        return FirstText(entry);
    return entry.texts[0] + " | " + entry.texts[1];
}

void MultiColumnComboState::SetEditText(std::string text)
{
    editText_ = std::move(text);
    // Each new text puts the caret at its end with nothing selected.
    editSelStart_ = editSelEnd_ = static_cast<int>(editText_.size());
}

void MultiColumnComboState::SetEditSelection(int start, int end)
{
    const int size = static_cast<int>(editText_.size());
    // Positions are clamped into the text and put in order, so a right-to-left selection (5, 2) is
    // stored as 2 to 5.
    start = std::clamp(start, 0, size);
    end = std::clamp(end, 0, size);
    editSelStart_ = std::min(start, end);
    editSelEnd_ = std::max(start, end);
}

void MultiColumnComboState::Refill(const std::string& prefix)
{
    // An empty prefix lists every entry, sorted when sorting is on. The selection is always
    // dropped, even when the same rows come back.
    list_.clear();
    selected_ = -1;
    for (int e = 0; e < static_cast<int>(entries_.size()); ++e) {
        if (prefix.empty() || TextFold::StartsWithNoCase(FirstText(entries_[static_cast<std::size_t>(e)]), prefix))
            InsertListed(e);
    }
}

void MultiColumnComboState::OnEditChange(const std::string& text)
{
    if (text.empty() && dropped_)
        dropped_ = false;
    // After a focus loss the edit may show "first | second": only the first part filters.
    const std::string prefix = text.substr(0, text.find('|'));
    Refill(prefix);
    SetEditText(text);
    dropped_ = true;
    // After Delete or Backspace, or when no row matches, the typed text stays as typed with the
    // caret at its end, so a deleted completed tail does not come back.
    if (completionSuppressed_ || list_.empty())
        return;
    selected_ = 0;
    const std::string completion = ListText(0);
    // The first row replaces the typed text, with its untyped rest selected: "ma" over "Madrid"
    // shows "Madrid" with bytes 2 to 6 selected. Counting in code points keeps a multibyte letter
    // from being split.
    const int typed = TextFold::CodePointCount(text);
    editText_ = completion;
    editSelStart_ = TextFold::ByteOffsetOfCodePoint(completion, typed);
    editSelEnd_ = static_cast<int>(completion.size());
}

void MultiColumnComboState::OnSelChange(int position)
{
    // An out-of-range row is ignored rather than clearing the choice.
    if (position >= 0 && position < GetCount())
        SelectString(position);
}

bool MultiColumnComboState::OnKillFocus()
{
    // A chosen entry shows its joined texts. With nothing chosen but text typed, the first listed
    // row starting with that text is chosen, and it shows only its first text.
    if (selected_ >= 0) {
        const ComboEntry* entry = EntryAt(selected_);
        if (entry != nullptr && entry->texts.size() >= 2)
            SetEditText(JoinedText(*entry));
    } else if (!editText_.empty()) {
        for (int p = 0; p < GetCount(); ++p) {
            if (TextFold::StartsWithNoCase(ListText(p), editText_)) {
                SelectString(p);
                break;
            }
        }
    }
    dropped_ = false;
    // The caller reports the choice unless the last key was Escape.
    return !escapePressed_;
}

bool MultiColumnComboState::OnKeyDown(ComboKey key)
{
    // Every key sets or clears escapePressed_, so only an Escape pressed last before leaving holds
    // back the report.
    escapePressed_ = key == ComboKey::Escape;
    if (key == ComboKey::Enter) {
        // Enter with typed text and listed rows but no selection takes the first listed row. Enter
        // always returns true, so the widget closes the list and moves on.
        if (selected_ < 0 && !list_.empty() && !editText_.empty())
            SelectString(0);
        return true;
    }
    // Only Delete and Backspace stop the next OnEditChange from completing. Enter returns before
    // this line and leaves the flag as it was.
    completionSuppressed_ = key == ComboKey::Delete || key == ComboKey::Backspace;
    return false;
}

void MultiColumnComboState::SetColors(ColorRef noSelectionColor, ColorRef selectionColor)
{
    noSelectionColor_ = noSelectionColor;
    selectionColor_ = selectionColor;
    colouring_ = true;
}

std::optional<ColorRef> MultiColumnComboState::EditBackground() const
{
    if (!colouring_)
        return std::nullopt;
    // The colour follows only whether a row is selected, not what the edit holds.
    return selected_ >= 0 ? selectionColor_ : noSelectionColor_;
}
