#pragma once

#include "qel/data/AvizRecord.h"
#include "qel/documents/StockDocumentDlg.h"

class CMultiColumnCombo;
class CRangedNumericEdit;
class CStatusColorDateCtrl;
class CStockLinesBlock;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// Editor of a transport note ("Aviz de Insotire", template 174): series and number (or a range
// of numbers), date, sender (the agent with a depot, a natural person with a loading point, a
// QEL act or another act), receiver, marking hammer, position in the exit register and the
// species lines. A new note is saved after the series checks and the editor stays open for the
// next one, the number advanced; when the receiver is the agent itself, "Generare NIR" also
// saves the matching entry note. An existing note closes the editor once saved.
class CAvizDlg : public CStockDocumentDlg {
public:
    explicit CAvizDlg(QWidget* parent = nullptr);

    [[nodiscard]] const CAvizRecord& Note() const { return m_record; }

    // Handlers, public so that the register list's tests and screenshots can drive them.
    void OnSenderKind(int kind);
    void OnReceiverKind(int kind);
    void OnReceiverSelEnd();
    void OnBorderou();
    void OnSel();
    void OnSelecteaza();

protected:
    void OnInitDialog() override;
    bool CheckControls() override;
    void CopyToRecord() override;
    bool CheckRecord() override;
    int SaveRecord() override;
    CRecord& Record() override { return m_record; }
    void AfterSave() override;

private:
    void BuildTop(QWidget* parent);
    void BuildSender(QWidget* parent);
    void BuildReceiver(QWidget* parent);
    void BuildNirBox(QWidget* parent);
    // Places the sender combo and "Sel" on the PJ row (0) or the PF row (1).
    void PlaceSender(int row);
    void FillSender(int kind);
    void ApplyEnabling();
    void SetNirBlock(bool on);
    void ApplyNirRequired();
    void GenerateNir();
    void LoadNote();
    [[nodiscard]] int SenderKind() const;
    [[nodiscard]] int ReceiverKind() const;

    CAvizRecord m_record;
    CStockLinesBlock* m_lines = nullptr;

    QCheckBox* m_borderou = nullptr;
    QLineEdit* m_serie = nullptr;
    CRangedNumericEdit* m_numar = nullptr;
    QLabel* m_pinaLaLabel = nullptr;
    CRangedNumericEdit* m_pinaLa = nullptr;
    CStatusColorDateCtrl* m_data = nullptr;

    QButtonGroup* m_senderKind = nullptr;
    QGridLayout* m_senderGrid = nullptr;
    QWidget* m_senderRow = nullptr;
    CMultiColumnCombo* m_sender = nullptr;
    QPushButton* m_sel = nullptr;
    CMultiColumnCombo* m_depozit = nullptr;
    QLineEdit* m_punct = nullptr;
    QLineEdit* m_numarQel = nullptr;
    CMultiColumnCombo* m_tipAct = nullptr;
    CRangedNumericEdit* m_numarAct = nullptr;
    CStatusColorDateCtrl* m_dataAct = nullptr;

    QButtonGroup* m_receiverKind = nullptr;
    CMultiColumnCombo* m_receiver = nullptr;

    CMultiColumnCombo* m_ciocan = nullptr;
    QLineEdit* m_pozitie = nullptr;

    QLineEdit* m_nirNumar = nullptr;
    CStatusColorDateCtrl* m_nirData = nullptr;
    CMultiColumnCombo* m_nirGestiune = nullptr;
    QCheckBox* m_generareNir = nullptr;

    QLabel* m_status = nullptr;
    bool m_nirColoured = false;
    // The receiver the entry-note block was last set for: leaving the receiver combo without
    // changing it keeps what the clerk made of the block.
    int m_nirReceiver = -1;
};
