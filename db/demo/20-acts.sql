-- The demo agent's forest: one property deed with a production unit and three management units,
-- a few entries of the act lookups, one act, and demonstration coefficients of the volume
-- calculation for Molid and Fag (see db/README.md: they are not official values).

do $demo$
declare
    agent constant integer := 3;
    proprietar integer;
    fisa integer;
    up integer;
begin
    select id into proprietar from tip_persoana_fj where denumire = 'Popescu Maria';
    insert into fise_proprietate (nr_cadastral, nr_act, data_act, id_tip_judet, id_tip_localitate,
                                  id_tip_proprietate_act, id_tip_proprietate_fel,
                                  id_tip_persoana_fj1, id_tip_persoana_fj)
    values ('CAD 4512', 'TP 1187', '2003-04-22',
            (select id from tip_judet where denumire = 'Suceava'),
            (select id from tip_localitate where denumire = 'Gura Humorului'),
            1, 12, proprietar, agent)
    returning id into fisa;
    insert into tip_up (cod_up, denumire, id_fise_proprietate)
    values ('UP I', 'Humor', fisa)
    returning id into up;
    insert into tip_ua (cod_ua, id_tip_up, suprafata, panta_g) values
        ('12A', up, 12.5, 15),
        ('12B', up, 8.3, 22),
        ('13C', up, 4.75, 8);

    -- The act's "Ciocan Patrat" lists the hammers of kind 4.
    perform tip_ciocan_insert(0, 'SV 0789', 4, agent);

    insert into qel (numar, data, an_exploatare, denumire, id_fise_proprietate,
                     id_tip_persoana_fj, data_inventariere)
    values ('1', '2024-09-16', 2025, 'Parchet Valea Humorului', fisa, agent, '2024-09-10');
end $demo$;

insert into tip_tehnologie_exploatare (denumire) values
    ('Trunchiuri si catarge'), ('Arbori intregi'), ('Sortimente');
insert into tip_natura_produs (denumire) values
    ('Produse principale'), ('Produse secundare'), ('Produse accidentale');
insert into tip_tratament_silvic (denumire) values
    ('Taieri progresive'), ('Taieri succesive'), ('Taieri de igiena');
insert into tip_procedeu_inventariere (denumire) values
    ('Inventariere integrala'), ('Inventariere partiala');

-- Demonstration coefficients: a volume of 0.5 x basal area x height, the classes II to IV
-- weighing 3/4, 1/2 and 1/4, a height curve that equals the entered height at the entered
-- diameter, and a height correction that vanishes when the two diameters agree.
insert into coef_volum (id_tip_specii, c0, c1, c2, c3, c4) values
    (100, -4.40594, 2, 0, 1, 0),
    (110, -4.40594, 2, 0, 1, 0);
insert into coef_clase_calitate (id_tip_specii, k2, k3, k4) values
    (100, 0.75, 0.5, 0.25),
    (110, 0.75, 0.5, 0.25);
insert into coef_inaltime_centrala (id_tip_specii, d0, d1, d2, d3) values
    (100, 1, 0.9, 0.03, 0),
    (110, 1.2, 0.85, 0.035, 0);
insert into coef_exponent_inaltime (id_tip_specii, raport_min, raport_max, a0, a1, a2) values
    (100, null, null, 1.2, -0.01, 0),
    (110, null, null, 1.1, -0.008, 0);
insert into coef_curba_inaltime (id_tip_specii, raport_min, raport_max,
                                 b0, b1, b2, b3, b4, b5, b6) values
    (100, null, null, 0.35, -0.004, 0, 0, 0, 0, 0),
    (110, null, null, 0.3, -0.003, 0, 0, 0, 0, 0);
