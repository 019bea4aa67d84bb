#pragma once

#include "common/base/DateTime.h"
#include "common/records/Record.h"
#include "qel/documents/acts/QelUaRecord.h"
#include "qel/documents/acts/QelUaRow.h"

#include <string>
#include <vector>

// A forestry act (QEL): its header, the management units it covers as stored, and the same
// units in the working shape that the editor's lists and the calculation use.
class CQelRecord : public CRecord {
public:
    // Act calculation types.
    static constexpr int kCalculManual = 0;
    static constexpr int kCalculAutomat = 1;

    int id_fisa_proprietate = -1;
    int id_tip_up = -1;
    int id_tip_tratament_silvic = -1;
    int id_tip_natura_produs = -1;
    int id_tip_tehnologie_exploatare = -1;
    int id_tip_procedeu_inventariere = -1;
    int id_ciocan_rotund = -1;  // a marking hammer of kind 1
    int id_ciocan_patrat = -1;  // a marking hammer of kind 4
    int flag = 1;               // not read
    int id_unitate_silvica = -1;  // person id of the agent issuing the act
    // 0 until a load fills it; the editor sets next year for a new act.
    int an_exploatare = 0;
    int unused = 0;
    int tip_calcul = kCalculManual;
    // Copied into every working UA when the calculation opens, and back from the first one.
    int metoda_calcul = 1;
    DateTime data_act;
    DateTime data_inventariere;
    double stancarii = 0.0;  // hectares
    int nr_putregaiosi = 0;
    double volum_putregaiosi = 0.0;  // m3
    int nr_iescarii = 0;
    double volum_iescarii = 0.0;  // m3
    std::string numar;
    std::string denumire;
    std::vector<QelUaRecord> uas;
    std::vector<QelUaRow> uaRows;
};
