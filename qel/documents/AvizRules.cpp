#include "qel/documents/AvizRules.h"

#include "qel/data/AgentDataAccess.h"


namespace aviz_rules {

std::string SeriesCountSql(const std::string& table)
{
    // Each parameter is named once per statement, so both bounds of each number get a name.
    return "select count(*) from " + table +
           " where serie = :serie"
           " and numar_inceput <= :inceput_min and numar_sfarsit >= :inceput_max"
           " and numar_inceput <= :sfarsit_min and numar_sfarsit >= :sfarsit_max";
}

std::string CheckSeries(const std::string& serie, int number, int lastNumber)
{
    const int last = lastNumber > 0 ? lastNumber : number;
    const std::vector<NamedValue> values = {{"serie", serie},
                                            {"inceput_min", number},
                                            {"inceput_max", number},
                                            {"sfarsit_min", last},
                                            {"sfarsit_max", last}};
    if (theDb.SelectCount(SeriesCountSql("avize_insotire_serii"), values) != 1)
        return kNotDeclaredMessage;
    if (theDb.SelectCount(SeriesCountSql("avize_insotire_justificari"), values) == 1)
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
