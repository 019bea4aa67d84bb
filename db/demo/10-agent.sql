-- The demo agent: its own legal person (id 3, the PERSOANA/id of the demo settings file),
-- business partners, two depots with machines and hammers, declared transport-note series and
-- a few documents of each kind. Everything goes through the procedures the program calls.

select tarvo_sincronizeaza_toate_id();

create function pg_temp.judet(nume text) returns integer language sql stable
    as 'select id from tip_judet where denumire = nume';
create function pg_temp.localitate(nume text) returns integer language sql stable
    as 'select id from tip_localitate where denumire = nume';
create function pg_temp.specie(nume text) returns integer language sql stable
    as 'select id from tip_specii where denumire = nume and nivel = 3';
create function pg_temp.sortiment(nume text) returns integer language sql stable
    as 'select id from tip_sortiment where denumire = nume and nivel = 3';
create function pg_temp.activitate(cod text) returns integer language sql stable
    as 'select id from tip_obiect_activitate where tip_obiect_activitate.cod = $1';

do $demo$
declare
    agent constant integer := 3;
    client integer;
    ocol integer;
    fabrica integer;
    angajat integer;
    furnizor integer;
    dep_busteni integer;
    dep_cherestea integer;
    gater integer;
    circular integer;
    banda integer;
    ciocan integer;
    doc integer;
    linie integer;
begin
    -- Persons ----------------------------------------------------------------------------------
    perform tip_persoana_fj_insert_first(agent, 'SC DEMO LEMN SRL', 'RO', 12345678,
        'J33/123/2005', '2005-03-05', null, pg_temp.judet('Suceava'),
        pg_temp.localitate('Gura Humorului'), 'Str. Padurii nr. 10', '0230 123 456',
        '0230 123 457', 'office@demo-lemn.example', null, null, null, null, 0,
        'Ionescu Vasile');
    perform tip_persoana_fj_oa_insert(0, agent, pg_temp.activitate('1610'), 1);
    perform tip_persoana_fj_oa_insert(0, agent, pg_temp.activitate('0220'), null);
    perform tip_persoana_fj_oa_insert(0, agent, pg_temp.activitate('4673'), null);

    client := tip_persoana_fj_insert(0, 'SC PADUREA VERDE SRL', 'RO', 23456789,
        'J12/456/2001', '2001-06-15', null, pg_temp.judet('Cluj'),
        pg_temp.localitate('Cluj-Napoca'), 'Calea Turzii nr. 200', '0264 111 222', '',
        'contact@padurea-verde.example', null, null, null, null, 0, 'Pop Andrei');
    perform tip_persoana_fj_oa_insert(0, client, pg_temp.activitate('4673'), 1);

    ocol := tip_persoana_fj_insert(0, 'OCOLUL SILVIC GURA HUMORULUI', '', 34567890, '', null,
        null, pg_temp.judet('Suceava'), pg_temp.localitate('Gura Humorului'),
        'Str. Ocolului nr. 1', '0230 231 000', '', '', null, null, null, null, 0,
        'Ing. Rusu Dan');
    perform tip_persoana_fj_oa_insert(0, ocol, pg_temp.activitate('0210'), 1);

    fabrica := tip_persoana_fj_insert(0, 'SC CHERESTEA NORD SRL', 'RO', 45678901,
        'J24/789/2010', '2010-09-01', null, pg_temp.judet('Maramures'),
        pg_temp.localitate('Baia Mare'), 'Bd. Independentei nr. 5', '0262 333 444', '', '',
        null, null, null, null, 0, 'Muresan Ana');
    perform tip_persoana_fj_oa_insert(0, fabrica, pg_temp.activitate('1610'), 1);

    angajat := tip_persoana_fj_insert(0, 'Ionescu Vasile', null, 1750312330011, null,
        '2015-04-01', null, pg_temp.judet('Suceava'), pg_temp.localitate('Gura Humorului'),
        'Str. Lunca nr. 3', '0744 000 111', '', '', agent, 'SV', 123456,
        (select id from tip_functie where denumire = 'Sef depozit'), 1, '');
    furnizor := tip_persoana_fj_insert(0, 'Popescu Maria', null, 2800101330022, null,
        '2020-01-10', null, pg_temp.judet('Suceava'), pg_temp.localitate('Suceava'),
        'Str. Mare nr. 12', '0744 000 222', '', '', null, 'SV', 234567, null, 1, '');
    perform tip_persoana_fj_insert(0, 'Moldovan Ion', null, 1650505240033, null, '2021-07-20',
        null, pg_temp.judet('Maramures'), pg_temp.localitate('Baia Mare'), 'Str. Florilor nr. 7',
        '0744 000 333', '', '', null, 'MM', 345678, null, 1, '');

    -- Registers --------------------------------------------------------------------------------
    gater := tip_utilaj_date_insert(0, 'GV-01', 5, 12.5, 65, 1, agent);
    circular := tip_utilaj_date_insert(0, 'CR-02', 2, 6, 70, 3, agent);
    banda := tip_utilaj_date_insert(0, 'GB-03', 1, 15, 72, 2, agent);

    dep_busteni := tip_gestiune_insert(0, 'Depozit busteni Gura Humorului', 1, agent, 0,
        'Str. Padurii nr. 10, Gura Humorului');
    perform tip_gestiune_x_utilaj_insert(0, dep_busteni, circular);
    dep_cherestea := tip_gestiune_insert(0, 'Depozit cherestea Gura Humorului', 2, agent, 0,
        'Str. Padurii nr. 12, Gura Humorului');
    perform tip_gestiune_x_utilaj_insert(0, dep_cherestea, gater);
    perform tip_gestiune_x_utilaj_insert(0, dep_cherestea, banda);

    ciocan := tip_ciocan_insert(0, 'SV 0123', 1, agent);
    perform tip_ciocan_insert(0, 'SV 0456', 2, agent);

    perform avize_insotire_serii_insert(0, 'SVAA', 1, 100, agent);
    perform avize_insotire_serii_insert(0, 'SVAB', 1, 500, agent);
    perform avize_insotire_justificari_insert(0, 'SVAA', 7, 7, 1, agent);
    perform avize_insotire_justificari_insert(0, 'SVAA', 50, 52, 2, agent);

    -- Transport notes --------------------------------------------------------------------------
    doc := avize_insotire_insert(0, 'SVAA', 1, 0, '2026-11-03 10:30', agent, dep_busteni, '',
        null, null, null, null, client, ciocan, 1, 1);
    linie := avize_insotire_specii_insert(0, doc, pg_temp.specie('Molid'));
    perform avize_insotire_specii_sortim_insert(0, linie,
        pg_temp.sortiment('Busteni gros pentru cherestea'), 12.5, 0);
    perform avize_insotire_specii_sortim_insert(0, linie, pg_temp.sortiment('Lemn de foc gros'),
        3, 100);

    doc := avize_insotire_insert(0, 'SVAA', 2, 4, '2026-11-10 08:00', agent, dep_busteni, '',
        null, null, null, null, fabrica, ciocan, 2, 1);
    linie := avize_insotire_specii_insert(0, doc, pg_temp.specie('Brad'));
    perform avize_insotire_specii_sortim_insert(0, linie,
        pg_temp.sortiment('Busteni mijlociu pentru cherestea'), 30, 0);

    doc := avize_insotire_insert(0, 'SVAA', 5, 0, '2026-11-20 14:00', furnizor, null,
        'Gura Humorului, Str. Lunca nr. 3', null, null, null, null, agent, -1, 3, 1);
    linie := avize_insotire_specii_insert(0, doc, pg_temp.specie('Fag'));
    perform avize_insotire_specii_sortim_insert(0, linie, pg_temp.sortiment('Lemn de foc gros'),
        8, 100);

    -- Entry notes ------------------------------------------------------------------------------
    doc := documente_intrare_insert(0, 1, '2026-11-20', 'SVAA', 5, '2026-11-20', dep_busteni, 1);
    linie := documente_intrare_specii_insert(0, doc, pg_temp.specie('Fag'));
    perform documente_intrare_specii_sort_insert(0, linie, pg_temp.sortiment('Lemn de foc gros'),
        8, 100);

    doc := documente_intrare_insert(0, 2, '2026-12-01', 'CJAB', 120, '2026-11-30', dep_busteni,
        1);
    linie := documente_intrare_specii_insert(0, doc, pg_temp.specie('Molid'));
    perform documente_intrare_specii_sort_insert(0, linie,
        pg_temp.sortiment('Busteni gros pentru cherestea'), 20, 0);
    perform documente_intrare_specii_sort_insert(0, linie,
        pg_temp.sortiment('Busteni subtire pentru cherestea'), 5, 0);

    -- Exit document ----------------------------------------------------------------------------
    doc := documente_iesire_insert(0, 'BC', 1, '2026-12-02', dep_cherestea, 1);
    linie := documente_iesire_specii_insert(0, doc, pg_temp.specie('Molid'));
    perform documente_iesire_specii_sortim_insert(0, linie, pg_temp.sortiment('Scanduri'), 4.5,
        0);

    -- Monthly stock ----------------------------------------------------------------------------
    doc := stocuri_insert(0, 2026, 11, dep_busteni, 1);
    linie := stocuri_specii_insert(0, doc, pg_temp.specie('Molid'));
    perform stocuri_specii_sortimente_insert(0, linie,
        pg_temp.sortiment('Busteni gros pentru cherestea'), 45.5, 0);
    linie := stocuri_specii_insert(0, doc, pg_temp.specie('Brad'));
    perform stocuri_specii_sortimente_insert(0, linie,
        pg_temp.sortiment('Busteni mijlociu pentru cherestea'), 10, 0);

    -- Sorting and sawing reports ---------------------------------------------------------------
    doc := pv_sortare_insert(0, dep_busteni, 2026, 11, 1);
    linie := pv_sortare_specii_insert(0, doc, pg_temp.specie('Molid'), 20,
        pg_temp.sortiment('Busteni gros pentru cherestea'));
    perform pv_sortare_specii_sortimente_insert(0, linie,
        pg_temp.sortiment('Busteni mijlociu pentru cherestea'), 12);
    perform pv_sortare_specii_sortimente_insert(0, linie, pg_temp.sortiment('Lemn de foc gros'),
        7);

    doc := pv_transformare_insert(0, dep_busteni, dep_cherestea, 2026, 11, gater, 1);
    linie := pv_transformare_specii_insert(0, doc, pg_temp.specie('Molid'), 15,
        pg_temp.sortiment('Busteni gros pentru cherestea'));
    perform pv_transformare_specii_sortimente_insert(0, linie,
        pg_temp.sortiment('Cherestea tivita'), 8);
    perform pv_transformare_specii_sortimente_insert(0, linie, pg_temp.sortiment('Rumegus'), 2);
    perform pv_transformare_specii_sortimente_insert(0, linie,
        pg_temp.sortiment('Capete si lobde'), 3);
end $demo$;
