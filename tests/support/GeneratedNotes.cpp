/*
 * Fills an agent database with generated transport notes through one psql script run by the
 * cluster. Temporary tables number the level-3 species and assortments from 1, so a modulo over an
 * id picks one of them by `k`. The inserts run in order: notes, their species lines, assortment
 * lines per species line, then the late lines and their assortment lines. Each insert reads the
 * rows the one before it made, so reordering them changes what is generated.
 */
#include "GeneratedNotes.h"

#include "PgCluster.h"

namespace tarvo::test {

void AddGeneratedTransportNotes(const PgCluster& cluster, const std::string& database, int count)
{
    // `count` is spliced into the SQL text, where generate_series(1, n) gives the notes the
    // numbers 1 to n.
    const std::string n = std::to_string(count);
    // Example: note 50 gets no species line, note 3 gets two (3 % 3 = 0) and note 4 gets one. A
    // species line gets 1 + id % 3 assortment lines, so id 5 gets three and id 6 gets one. The
    // last insert takes lines whose ids exceed the largest already holding an assortment, which
    // includes the late lines just added.
    cluster.Psql(database,
        "create temporary table species as select row_number() over (order by id) as k, id "
        "  from tip_specii where nivel = 3;"
        "create temporary table assortments as select row_number() over (order by id) as k, id "
        "  from tip_sortiment where nivel = 3;"
        "insert into avize_insotire (serie, numar, numar_la, data, id_tip_persoana_fj_e, id_tip_gestiune_e,"
        "    punct_incarcare, id_tip_persoana_fj_d, id_tip_ciocan, pozitie_registru, id_tip_stare_document)"
        "  select 'SVG' || chr(65 + i % 26), i, i % 7, timestamp '2026-01-01 06:00' + i * interval '5 minutes',"
        "    3, (select min(id) from tip_gestiune),"
        "    case when i % 11 = 0 then 'Parchet <Ţarcu> & Şes nr. ' || i else 'Drumul Sucevei km ' || i end,"
        "    (select max(id) from tip_persoana_fj), (select min(id) from tip_ciocan), i, 1 + i % 2"
        "  from generate_series(1, " + n + ") i;"
        // Species lines: one per note, a second for every third note; none every 50th note.
        "insert into avize_insotire_specii (id_avize_insotire, id_tip_specii)"
        "  select a.id, s.id from avize_insotire a"
        "  cross join generate_series(1, 2) line"
        "  join species s on s.k = 1 + (a.id + line) % (select count(*) from species)"
        "  where a.serie like 'SVG%' and a.numar % 50 <> 0 and (line = 1 or a.numar % 3 = 0)"
        "  order by a.id, line;"
        "insert into avize_insotire_specii_sortim (id_avize_insotire_specii, id_tip_sortiment, cantitate, procent)"
        "  select l.id, s.id, round(((l.id * 7 + part * 13) % 4000) / 100.0 + 0.125, 3), (part * 25) % 100"
        "  from avize_insotire_specii l join avize_insotire a on a.id = l.id_avize_insotire"
        "  cross join generate_series(1, 3) part"
        "  join assortments s on s.k = 1 + (l.id + part) % (select count(*) from assortments)"
        "  where a.serie like 'SVG%' and part <= 1 + l.id % 3"
        "  order by l.id, part;"
        // Lines added late to early notes, each with an assortment line.
        "insert into avize_insotire_specii (id_avize_insotire, id_tip_specii)"
        "  select a.id, (select min(id) from species) from avize_insotire a"
        "  where a.serie like 'SVG%' and a.numar in (2, 3, 10) order by a.id;"
        "insert into avize_insotire_specii_sortim (id_avize_insotire_specii, id_tip_sortiment, cantitate, procent)"
        "  select l.id, (select max(id) from assortments), 1234.5, 0 from avize_insotire_specii l"
        "  where l.id > (select max(id_avize_insotire_specii) from avize_insotire_specii_sortim) order by l.id;"
        "analyze;");
}

}  // namespace tarvo::test
