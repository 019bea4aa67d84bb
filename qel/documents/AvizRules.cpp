#include "qel/documents/AvizRules.h"

#include "qel/data/AgentDataAccess.h"

#include <algorithm>


namespace aviz_rules {

std::string DeclaredCountSql()
{
    // Each parameter is named once per statement, so both bounds of each number get a name.
    return "select count(*) from avize_insotire_serii where serie = :serie"
           " and numar_inceput <= :inceput_min and numar_sfarsit >= :inceput_max"
           " and numar_inceput <= :sfarsit_min and numar_sfarsit >= :sfarsit_max";
}

std::string CancelledCountSql()
{
    return "select count(*) from avize_insotire_justificari where serie = :serie"
           " and numar_inceput <= :ultimul and numar_sfarsit >= :primul";
}

std::string CheckSeries(const std::string& serie, int number, int lastNumber)
{
    const int last = lastNumber > 0 ? lastNumber : number;
    const std::vector<NamedValue> declared = {{"serie", serie},
                                              {"inceput_min", number},
                                              {"inceput_max", number},
                                              {"sfarsit_min", last},
                                              {"sfarsit_max", last}};
    if (theDb.SelectCount(DeclaredCountSql(), declared) != 1)
        return kNotDeclaredMessage;
    // Any cancelled number inside the range refuses it: a cancelled range that holds only part
    // of the notes, or two cancelled ranges over one note, must not let it through.
    const std::vector<NamedValue> cancelled = {{"serie", serie},
                                               {"ultimul", std::max(number, last)},
                                               {"primul", std::min(number, last)}};
    if (theDb.SelectCount(CancelledCountSql(), cancelled) != 0)
        return kCancelledMessage;
    return {};
}

std::string CheckSender(const CAvizRecord& note)
{
    if (note.senderKind == kSenderPj && note.id_tip_gestiune_e < 1)
        return kNoDepotMessage;
    if (note.senderKind == kSenderPf && note.punct_incarcare.empty())
        return kNoLoadingPointMessage;
    return {};
}

CNirRecord MakeEntryNote(const CAvizRecord& note, const DateTime& nirDate, int depotId,
                         int nirNumber)
{
    CNirRecord nir;
    nir.id = -1;
    nir.data = nirDate;
    nir.data_act = note.data;
    nir.id_tip_gestiune = depotId;
    nir.id_tip_stare_document = 1;
    nir.serie_act = note.serie;
    nir.numar = nirNumber;
    nir.numar_act = note.numar;
    nir.lines = note.lines;
    return nir;
}

}  // namespace aviz_rules
