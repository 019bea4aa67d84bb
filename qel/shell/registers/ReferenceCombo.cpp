/*
 * Helpers the register dialogs apply to their multi-column reference combos: column and colour
 * setup, the end-of-choice connection, a refill guard and an entry-text lookup. The refill guard
 * keeps its state on the dependent combo itself, as a dynamic Qt property, so callers need no
 * field of their own for it.
 */
#include "qel/shell/registers/ReferenceCombo.h"

#include "qel/shell/controls/ColorRef.h"
#include "qel/shell/controls/MultiColumnCombo.h"

#include <QVariant>

void SetupReferenceCombo(CMultiColumnCombo& combo, const std::vector<unsigned>& widths,
                         bool coloured)
{
    if (coloured)
        combo.SetColors(kRequiredEmptyColor, kRequiredFilledColor);
    combo.SetColumnCount(static_cast<unsigned>(widths.size()));
    combo.SetColumnWidths(std::vector<int>(widths.begin(), widths.end()));
}

void OnSelEndOk(CMultiColumnCombo* combo, QObject* context, std::function<void()> handler)
{
    if (combo == nullptr)
        return;
    QObject::connect(combo, &CMultiColumnCombo::SelEndOk, context, std::move(handler));
}

namespace {

// The key id a dependent combo was last filled for.
constexpr char kFilledForKey[] = "filledForKey";

}  // namespace

bool RefillForKey(CMultiColumnCombo& dependent, int keyId, const std::function<bool()>& fill)
{
    const QVariant filledFor = dependent.property(kFilledForKey);
    if (filledFor.isValid() && filledFor.toInt() == keyId)
        return true;
    const bool filled = fill();
    // A failed fill clears the property, so the next call with the same key tries again. For
    // example, after a fill for 7, a later call with 7 skips `fill`, while a call with 8 runs it.
    dependent.setProperty(kFilledForKey, filled ? QVariant(keyId) : QVariant());
    return filled;
}

std::string EntryText(const CMultiColumnCombo& combo, int id)
{
    for (const ComboEntry& entry : combo.State().Entries())
        if (entry.id == id && !entry.texts.empty())
            return entry.texts.front();
    return {};
}
