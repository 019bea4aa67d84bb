#pragma once

#include "common/base/DateTime.h"

// One extension note of an exploitation authorisation: the period it adds, why, who approved
// it and its document state.
struct NotaPrelungireRow {
    int id = -1;
    int id_tip_persoana_fj = -1;       // the approving natural person
    int id_tip_cauze_prelungire = -1;  // the cause (Tip_Cauze_Prelungire)
    DateTime de_la;
    DateTime pina_la;
    int id_tip_stare_document = 1;  // 1 in work, 3 approved
};
