#pragma once

#include "common/base/DateTime.h"
#include "common/records/Record.h"
#include "common/records/SpecieRow.h"

#include <string>

// A transport note (AVIZE_INSOTIRE).
class CAvizRecord : public CRecord {
public:
    int numar = 0;
    int numar_la = 0;  // last number of a range of notes; 0 for a single note
    int id_tip_persoana_fj_e = -1;  // sender
    // 0 legal person (the agent with a depot), 1 natural person, 2 from a QEL act, 3 other act;
    // derived by the editor, not stored.
    int senderKind = 0;
    int receiverKind = 0;  // 0 legal person, 1 natural person; not stored
    int id_tip_gestiune_e = -1;
    int numar_qel = 0;
    int id_tip_aviz_act = -1;
    int numar_act = 0;
    int id_tip_persoana_fj_d = -1;  // receiver
    int id_tip_ciocan = -1;
    int pozitie_registru = 0;
    int id_tip_stare_document = 1;
    SpecieArray lines;
    std::string serie;
    std::string punct_incarcare;
    DateTime data;
    DateTime data_act;
};
