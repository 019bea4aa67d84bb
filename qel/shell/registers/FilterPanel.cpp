/*
 * Builds the filter area of a register window from its descriptor and reads back what the user
 * entered. The constructor creates one control per filter, each with the descriptor's control id.
 * Labelled filters go into a grid, while unlabelled ones join the row of the filter before them.
 * FillCombos later fills the reference combos, the county combo's handler refills the localities,
 * and Inputs turns the controls' current values into search input keyed by control id. Every later
 * lookup goes by those control ids through FindDlgItem.
 */
#include "qel/shell/registers/FilterPanel.h"

#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/RangedNumericEdit.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/registers/ReferenceCombo.h"
#include "qel/shell/registers/RegisterDescriptor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Label and control pairs per row: the narrow windows have two, the wide ones three.
int PairsPerRow(const RegisterDescriptor& d)
{
    // A width over 400 dialog units gives three pairs per row, which uses grid columns 0 to 5.
    return d.widthDu > 400 ? 3 : 2;
}

QWidget* MakeFilterControl(const FilterSpec& filter, QWidget* parent)
{
    switch (filter.kind) {
    case FilterKind::Edit: {
        auto* edit = new QLineEdit(parent);
        if (filter.maxLength > 0)
            edit->setMaxLength(filter.maxLength);
        return edit;
    }
    case FilterKind::Date: {
        auto* date = new CStatusColorDateCtrl(parent);
        // The date starts unchecked, with the none state allowed, so it shows no value at first.
        date->SetShowNone(true);
        date->SetChecked(false);
        return date;
    }
    case FilterKind::Combo:
        return new CMultiColumnCombo(parent);
    case FilterKind::List: {
        auto* list = new QComboBox(parent);
        for (const std::string& item : filter.items)
            list->addItem(QString::fromStdString(item));
        // No item is selected, so the list starts blank rather than on its first item.
        list->setCurrentIndex(-1);
        return list;
    }
    case FilterKind::Year:
    case FilterKind::Month: {
        auto* number = new CRangedNumericEdit(parent);
        // The range is 1 to 3000 for years and 1 to 12 for months.
        number->SetRange(1, filter.kind == FilterKind::Year ? 3000 : 12);
        return number;
    }
    }
    return nullptr;
}

int FillFromSource(CMultiColumnCombo* combo, const ComboSource& source)
{
    // The result is the filler's own result, so nonzero means filled. An unknown kind gives 0.
    switch (source.kind) {
    case ComboSourceKind::Table:
        return theDb.FillCombo(combo, source.table, "Denumire", "ID");
    case ComboSourceKind::ByKey:
        return theDb.FillComboByKey(combo, source.table, "Denumire", "ID", source.keyColumn,
                                    source.keyValue);
    case ComboSourceKind::ByNivel:
        return theDb.FillComboByNivel(source.table, combo, source.keyValue);
    case ComboSourceKind::AgentWhere: {
        // Rows are limited to the current agent's person id and to the source's key column and
        // value.
        CCriteriaList criteria;
        criteria.Add("id_tip_persoana_fj", theSettings.agentPersonId, "=");
        criteria.Add(source.keyColumn, source.keyValue, "=");
        return theDb.FillComboWhere(combo, source.table, "Denumire", "ID", criteria);
    }
    case ComboSourceKind::TwoColumnsOwner:
        return theDb.FillComboTwoColumns(combo, source.table, source.text1, source.text2, "ID", 1);
    case ComboSourceKind::Fixed:
        combo->ResetContent();
        // fixedTexts is indexed by the same i as fixedIds, so it needs an entry for every id. Each
        // item gets one text column.
        for (std::size_t i = 0; i < source.fixedIds.size(); ++i)
            combo->AddItem(source.fixedIds[i], {source.fixedTexts[i]});
        return 1;
    }
    return 0;
}

}  // namespace

FilterPanel::FilterPanel(const RegisterDescriptor& descriptor, QWidget* parent)
    : QGroupBox(parent)
    , descriptor_(descriptor)
    , grid_(new QGridLayout(this))
{
    AssignCtrlId(this, 1005);
    grid_->setContentsMargins(8, 8, 8, 8);
    grid_->setHorizontalSpacing(6);
    grid_->setVerticalSpacing(6);
    const int pairs = PairsPerRow(descriptor);
    // slot counts the labelled filters placed so far and starts at -1 so the first one lands at
    // slot 0. With 2 pairs per row, slot 3 is row 1, with its label in grid column 2 and its
    // control row in column 3.
    int slot = -1;
    QHBoxLayout* shared = nullptr;
    for (const FilterSpec& filter : descriptor.filters) {
        QWidget* control = SetCtrlId(MakeFilterControl(filter, this), filter.ctrlId);
        // An unlabelled filter joins the row layout of the previous labelled one and takes no
        // slot. An unlabelled first filter still gets its own slot, with an empty label.
        if (*filter.label == '\0' && shared != nullptr) {
            shared->addWidget(control, 1);
            continue;
        }
        ++slot;
        const int row = slot / pairs;
        const int column = (slot % pairs) * 2;
        auto* label = SetCtrlId(new QLabel(QString::fromUtf8(filter.label), this), -1);
        // The buddy lets a mnemonic in the label move the focus to the control.
        label->setBuddy(control);
        grid_->addWidget(label, row, column);
        shared = new QHBoxLayout;
        shared->setSpacing(4);
        shared->addWidget(control, 1);
        grid_->addLayout(shared, row, column + 1);
        // A plain list beside an edit (the CUI attribute) stays narrow.
        if (filter.kind == FilterKind::List)
            shared->setStretchFactor(control, 0);
    }
    // Only the control columns (the odd indices) stretch, so the labels keep their natural width.
    for (int c = 0; c < pairs; ++c)
        grid_->setColumnStretch(c * 2 + 1, 1);

    // A county id of 0 means the descriptor has no county combo, and no locality refill is wired.
    if (descriptor.county.countyId != 0) {
        OnSelEndOk(Combo(descriptor.county.countyId), this, [this] { OnCountyChosen(); });
    }
}

void FilterPanel::FillCombos(bool afterInit)
{
    // Each source is handled only in its own phase, so a call with false followed by one with true
    // reaches every source once.
    for (const ComboSource& source : descriptor_.combos) {
        if (source.afterInit != afterInit)
            continue;
        CMultiColumnCombo* combo = Combo(source.ctrlId);
        // A source whose control is not a multi-column combo in this panel is skipped.
        if (combo == nullptr)
            continue;
        SetupReferenceCombo(*combo, source.widths, false);
        if (!FillFromSource(combo, source) && source.message != nullptr)
            ShowMessage(source.message);
    }
    // The locality combo is only set up here, with one 300-wide column. Its items come from
    // OnCountyChosen.
    if (!afterInit && descriptor_.county.localityId != 0)
        if (CMultiColumnCombo* locality = Combo(descriptor_.county.localityId))
            SetupReferenceCombo(*locality, {300}, false);
}

void FilterPanel::OnCountyChosen()
{
    CMultiColumnCombo* county = Combo(descriptor_.county.countyId);
    CMultiColumnCombo* locality = Combo(descriptor_.county.localityId);
    if (county == nullptr || locality == nullptr)
        return;
    const int countyId = county->GetSelectedId();
    // -1 means no county is selected, and the localities are left as they are.
    if (countyId == -1)
        return;
    // The lambda turns FillComboByKey's result into a bool. When RefillForKey reports false, the
    // descriptor's county message is shown.
    const bool filled = RefillForKey(*locality, countyId, [&] {
        return theDb.FillComboByKey(locality, "Tip_Localitate", "Denumire", "ID", "id_tip_judet",
                                    countyId) != 0;
    });
    if (!filled)
        ShowMessage(descriptor_.county.message);
}

FilterInputs FilterPanel::Inputs() const
{
    FilterInputs inputs;
    // Gives one input per filter, keyed by its control id: a date control gives its time, a
    // multi-column combo its selected id, and any other control its text through ControlText.
    for (const FilterSpec& filter : descriptor_.filters) {
        QWidget* control = Control(filter.ctrlId);
        FilterInput input;
        if (auto* date = qobject_cast<CStatusColorDateCtrl*>(control))
            input.date = date->GetTime();
        else if (auto* combo = qobject_cast<CMultiColumnCombo*>(control))
            input.id = combo->GetSelectedId();
        else
            input.text = ControlText(control);
        inputs.emplace(filter.ctrlId, std::move(input));
    }
    return inputs;
}

QWidget* FilterPanel::Control(int ctrlId) const
{
    return FindDlgItem(this, ctrlId);
}

CMultiColumnCombo* FilterPanel::Combo(int ctrlId) const
{
    return qobject_cast<CMultiColumnCombo*>(Control(ctrlId));
}

void FilterPanel::AddBeside(int ctrlId, QWidget* widget)
{
    // If the id is unknown, or the control sits in no row layout of the grid, the widget is left
    // untouched and unparented.
    QWidget* control = Control(ctrlId);
    if (control == nullptr)
        return;
    for (int i = 0; i < grid_->count(); ++i) {
        // Label items are widgets, so layout() is null for them and they are passed over.
        auto* row = qobject_cast<QHBoxLayout*>(grid_->itemAt(i)->layout());
        if (row != nullptr && row->indexOf(control) >= 0) {
            widget->setParent(this);
            row->addWidget(widget);
            return;
        }
    }
}
