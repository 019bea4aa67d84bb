-- Every SQL text that the program sends to the agent's database, with its parameters written
-- as literals, against the demo agent's data. Run with psql -v ON_ERROR_STOP=1: the first text
-- that does not run stops it. Calls ({call f(...)}) are run as the select psqlODBC makes of
-- them. Everything that writes is rolled back at the end.

begin;

-- Register lists: the whole view, one row by id, and every filter column of each list.
select ID, DENUMIRE, CF_ATRIBUT, CF_CNP_NUMAR, NR_REGISTRU, TIP_JUDET, TIP_LOCALITATE from W_TIP_Persoana_FJ;
select ID, DENUMIRE, CF_ATRIBUT, CF_CNP_NUMAR, NR_REGISTRU, TIP_JUDET, TIP_LOCALITATE from W_TIP_Persoana_FJ where ID =3;
select ID, DENUMIRE, CF_ATRIBUT, CF_CNP_NUMAR, NR_REGISTRU, TIP_JUDET, TIP_LOCALITATE from W_TIP_Persoana_FJ where tip_persoana =0 and denumire LIKE '%demo%' and cf_atribut ='RO' and cf_cnp_numar ='12345678' and nr_registru ='J33/123/2005' and id_tip_judet =33 and id_tip_localitate =223;
select ID, DENUMIRE, CF_CNP_NUMAR, BI_SERIE, BI_NUMAR, TIP_JUDET, TIP_LOCALITATE from W_TIP_Persoana_FJ where tip_persoana =1 and denumire LIKE '%ion%' and cf_cnp_numar ='1750312330011' and bi_serie ='SV' and bi_numar ='123456' and id_tip_judet =33 and id_tip_localitate =223;
select ID, DENUMIRE, TIP_GESTIUNE_FEL from W_TIP_Gestiuni where id_tip_persoana_fj =3 and id_tip_gestiune_fel =1 and denumire ='Depozit busteni Gura Humorului';
select ID, DENUMIRE, VECHIME, PRODUCTIVITATE, RANDAMENT, TIP_UTILAJ from W_TIP_UTILAJ where id_tip_utilaj =1 and denumire ='GV-01';
select ID, INDICATIV, TIP_CIOCAN_FEL from W_TIP_Ciocan where id_tip_persoana_fj =3 and id_tip_ciocan_fel =1 and indicativ ='SV 0123';
select ID, NR_CADASTRAL, NR_ACT, DATA_ACT, TIP_JUDET, TIP_LOCALITATE, TIP_PROPRIETATE, TIP_PROPRIETATE_FEL, PROPRIETAR from W_FISE_PROPRIETATE_COMBO where id_tip_persoana_fj =3 and nr_cadastral ='100' and nr_act ='12' and CAST(CAST(YEAR(data_act) AS VARCHAR(4)) + '/' + CAST(MONTH(data_act) AS VARCHAR(2)) + '/' + CAST(DAY(data_act) AS VARCHAR(2)) AS DATETIME) ='2026-11-03 00:00:00' and id_tip_proprietate_fel =12 and id_tip_judet =33 and id_tip_localitate =223 and id_tip_proprietate_act =1 and id_tip_persoana_fj1 =7;
select ID, NUMAR, DATA, TIP_JUDET, TIP_STARE_DOCUMENT, TIP_CONTROL, TIP_RETINERE, TIP_PERSOANA_FJ from W_PV_RETINERE_CONFISCARE where numar ='1' and CAST(CAST(YEAR(data) AS VARCHAR(4)) + '/' + CAST(MONTH(data) AS VARCHAR(2)) + '/' + CAST(DAY(data) AS VARCHAR(2)) AS DATETIME) ='2026-11-03 00:00:00' and id_tip_judet =33 and id_tip_stare_ducument =1 and id_tip_control =1 and tip_retinere =1 and id_tip_persoana_fj =4;
select ID, NUMAR, DATA, AN_EXPLOATARE, DENUMIRE, NR_CADASTRAL, TIP_STARE_DOCUMENT from W_QEL where id_tip_persoana_fj =3 and numar ='1' and CAST(CAST(YEAR(data) AS VARCHAR(4)) + '/' + CAST(MONTH(data) AS VARCHAR(2)) + '/' + CAST(DAY(data) AS VARCHAR(2)) AS DATETIME) ='2026-11-03 00:00:00' and id_tip_stare_document =1 and id_fise_proprietate =1 and denumire LIKE '%parchet%';
select ID, NUMAR, DATA, TIP_GESTIUNE from W_DOCUMENTE_INTRARE where numar =1 and CAST(CAST(YEAR(data) AS VARCHAR(4)) + '/' + CAST(MONTH(data) AS VARCHAR(2)) + '/' + CAST(DAY(data) AS VARCHAR(2)) AS DATETIME) ='2026-11-20 00:00:00' and id_tip_gestiune =1;
select ID, ANUL, LUNA, TIP_GESTIUNE from W_PV_SORTARE where anul =2026 and luna =11 and id_tip_gestiune =1;
select ID, SERIE, NUMAR, DATA, TIP_GESTIUNE from W_DOCUMENTE_IESIRE where serie ='bc' and numar =1 and CAST(CAST(YEAR(data) AS VARCHAR(4)) + '/' + CAST(MONTH(data) AS VARCHAR(2)) + '/' + CAST(DAY(data) AS VARCHAR(2)) AS DATETIME) ='2026-12-02 00:00:00' and id_tip_gestiune =2;
select ID, ANUL, LUNA, TIP_GESTIUNE from W_STOCURI where anul =2026 and luna =11 and id_tip_gestiune =1;
select ID, ANUL, LUNA, TIP_GESTIUNE_BUSTENI, TIP_GESTIUNE_CHERESTEA from W_PV_TRANSFORMARE where anul =2026 and luna =11 and id_tip_gestiune_bustean =1 and id_tip_gestiune_cherestea =2;
select ID, SERIE, NUMAR_INCEPUT, NUMAR_SFARSIT, TIP_JUSTIFICARI_AVIZE from W_AVIZE_INSOTIRE_JUSTIFICARI where id_tip_persoana_fj =3 and serie ='SVAA' and id_tip_justificari_avize =1;
select ID, SERIE, NUMAR_INCEPUT, NUMAR_SFARSIT from W_AVIZE_INSOTIRE_SERII where id_tip_persoana_fj =3 and serie ='SVAA';
select ID, SERIE, NUMAR, NUMAR_LA, DATA from W_AVIZE_INSOTIRE where serie ='SVAA' and numar =2 and CAST(CAST(YEAR(data) AS VARCHAR(4)) + '/' + CAST(MONTH(data) AS VARCHAR(2)) + '/' + CAST(DAY(data) AS VARCHAR(2)) AS DATETIME) ='2026-11-10 00:00:00';

-- Combo fillers.
select Denumire,ID from Tip_Judet ;
select Denumire,ID from Tip_Localitate where id_tip_judet=33;
select Denumire,ID from Tip_Gestiune_Fel ;
select Denumire,ID from Tip_Utilaj ;
select Denumire,ID from Tip_Ciocan_Fel ;
select Denumire,ID from Tip_Proprietate_Act ;
select id, denumire from Tip_Proprietate_Fel where nivel = 2;
select Denumire,ID from Tip_Persoana_FJ where tip_persoana=1;
select Denumire,ID from Tip_Persoana_FJ where tip_persoana=0;
select Denumire,ID from Tip_Stare_Document ;
select Denumire,ID from Tip_Control ;
select Denumire,ID from Tip_Gestiune ;
select Denumire,ID from Tip_Gestiune where id_tip_persoana_fj =3 and id_tip_gestiune_fel =2;
select Denumire,ID from Tip_Justificari_Avize ;
select Denumire,ID from Tip_Functie ;
select Denumire,ID from Tip_Obiect_Activitate ;
select Denumire,ID from Tip_Utilaj_date ;
select Denumire,ID from Tip_Aviz_Act ;
select Indicativ,ID from Tip_Ciocan where id_tip_persoana_fj =3 and id_tip_ciocan_fel =1;
select Denumire,ID from W_TIP_UTILAJ_DATE where id_tip_gestiune =2;
select Cod_Up,ID from Tip_UP where id_fise_proprietate =1;
select COD_UA,ID from TIP_UA where id_tip_up =1;
select panta_g from TIP_UA where id=1;
select proprietar,nr_cadastral,ID from W_Fise_proprietate_combo  where id_tip_persoana_fj=3;
select proprietar,nr_cadastral,ID from W_Fise_proprietate_combo ;
select id, denumire from tip_specii where nivel = 3;
select id, denumire from tip_sortiment where nivel = 3;
select id3, sortiment from W_Tip_Sortiment where (id1 = 2) OR (id1 = 3) ;
select id3, sortiment from W_Tip_Sortiment where (id1 = 1) OR (id1 = 2) OR (id1 = 3) ;
select id2 from W_Tip_Sortiment where id3=117;

-- Report catalogue.
select id, nume_raport, cod from Raport where id_tip_raport=1;
select id,  denumire, id_tip_parametru, nume_parametru, ordine, default_param, tabela,sql,depinde_de  from Parametru where id_raport=6 order by id_raport, ordine ;
SELECT denumire,id FROM  Tip_Gestiune ;
SELECT denumire,id FROM  Tip_Judet ;
SELECT denumire,id FROM  W_FISE_PROPRIETATE_COMBO_RAP where id_tip_persoana_fj = 3;
select id, denumire from tip_localitate where (id_tip_judet = 33 and 1 = 1) or 1 = 0 order by denumire;
select cod from Raport where id=1;
update Parametru set default_param = '5' where id = 1;

-- Persons and activities.
select denumire, cf_atribut, cf_cnp_numar, nr_registru, data_infiintare, data_desfiintare, id_tip_judet, id_tip_localitate, adresa, telefon, fax, email, id_parinte, persoana_contact from TIP_Persoana_FJ where id=3;
select ID_TIP_OBIECT_ACTIVITATE, OBIECT_PRINCIPAL from TIP_PERSOANA_FJ_OA where ID_TIP_PERSOANA_FJ=3;
select denumire, cf_cnp_numar, bi_serie, bi_numar, data_infiintare, id_tip_judet, id_tip_localitate, adresa, telefon, fax, email, id_parinte, id_tip_functie from TIP_Persoana_FJ where id=7;
select * from TIP_PERSOANA_FJ_INSERT(0, 'SC PROBA SRL', 'RO', 1234567890, 'J33/1/2020', '2020-01-02 00:00:00', null, -1, -1, 'adresa', 'tel', 'fax', 'mail', null, null, null, null, 0, 'contact');
select * from TIP_PERSOANA_FJ_INSERT(0, 'Proba Ion', null, 1800101330044, null, '2020-01-02 00:00:00', null, 33, 223, 'adresa', 'tel', 'fax', 'mail', null, 'SV', 111222, null, 1, '');
select * from TIP_PERSOANA_FJ_UPDATE(4, 'SC PADUREA VERDE SRL', 'RO', 23456789, 'J12/456/2001', null, null, null, null, 'adresa', 'tel', 'fax', 'mail', null, null, null, null, 0, 'contact');
select * from TIP_PERSOANA_FJ_INSERT_FIRST(3, 'SC DEMO LEMN SRL', 'RO', 12345678, 'J33/123/2005', '2005-03-05 00:00:00', null, 33, 223, 'Str. Padurii nr. 10', '', '', '', null, null, null, null, 0, 'Ionescu Vasile');
select * from TIP_PERSOANA_FJ_OA_INSERT(0, 3, 4, 1) ;
select * from TIP_PERSOANA_FJ_OA_INSERT(0, 3, 2, null) ;
select * from TIP_PERSOANA_FJ_OA_DELETE(3) ;
select * from TIP_PERSOANA_FJ_DELETE(9) ;

-- Depots, machines, hammers, series, justifications, server address.
select denumire, id_tip_gestiune_fel, temporara, adresa from TIP_Gestiune where id=1;
select id_tip_utilaj_date from TIP_Gestiune_X_Utilaj where id_tip_gestiune=2;
select denumire, vechime, productivitate, randament, id_tip_utilaj from TIP_Utilaj_Date where id=1;
select indicativ, id_tip_ciocan_fel from TIP_Ciocan where id=1;
select serie, numar_inceput, numar_sfarsit from AVIZE_INSOTIRE_SERII where id=1;
select serie, numar_inceput, numar_sfarsit, id_tip_justificari_avize from AVIZE_INSOTIRE_JUSTIFICARI where id=1;
select * from TIP_GESTIUNE_INSERT(0, 'Depozit proba', 3, 3, 1, 'adresa');
select * from TIP_GESTIUNE_UPDATE(1, 'Depozit busteni Gura Humorului', 1, 3, 0, 'adresa');
select * from TIP_GESTIUNE_X_UTILAJ_DELETE(1) ;
select * from TIP_GESTIUNE_X_UTILAJ_INSERT(0, 1, 2 );
select * from TIP_UTILAJ_DATE_INSERT(0, 'CR-09', 2.5, 6, 70, 3, 3);
select * from TIP_UTILAJ_DATE_UPDATE(2, 'CR-02', 2, 6, 70, 3, null);
select * from TIP_CIOCAN_INSERT(0, 'SV 0999', 1, -1);
select * from TIP_CIOCAN_UPDATE(2, 'SV 0456', 2, 3);
select * from AVIZE_INSOTIRE_SERII_INSERT(0, 'SVAC', 50, 10, 3);
select * from AVIZE_INSOTIRE_SERII_UPDATE(2, 'SVAB', 1, 500, 3);
select * from AVIZE_INSOTIRE_JUSTIFICARI_INSERT(0, 'SVAA', 0, 0, 3, 3);
select * from AVIZE_INSOTIRE_JUSTIFICARI_UPDATE(1, 'SVAA', 7, 8, 1, 3);
select * from GETSERVERIP('') ;

-- Register deletes ({call %s(:id)} ).
select * from TIP_CIOCAN_DELETE(2) ;
select * from AVIZE_INSOTIRE_JUSTIFICARI_DELETE(2) ;
select * from FISE_PROPRIETATE_DELETE(1000) ;
select * from PV_RETINERE_CONFISCARE_DELETE(1000) ;
select * from QEL_DELETE(1000) ;

-- Stock documents: header loads, line loads, saves with their lines, deletes.
select numar, data, serie_act, numar_act, data_act, id_tip_gestiune, id_tip_stare_document from Documente_Intrare where id=1;
select anul, luna, id_tip_gestiune, id_tip_stare_document from PV_SORTARE where id=1;
select anul, luna, id_tip_gestiune_bustean, id_tip_gestiune_cherestea, id_tip_utilaj_date, id_tip_stare_document from W_PV_TRANSFORMARE where id=1;
select numar, data, serie, id_tip_gestiune, id_tip_stare_document from Documente_Iesire where id=1;
select anul, luna, id_tip_gestiune, id_tip_stare_document from STOCURI where id=1;
select serie, numar, numar_la, data, id_tip_persoana_fj_e, id_tip_gestiune_e, punct_incarcare, numar_qel, id_tip_aviz_act, numar_act, data_act, id_tip_persoana_fj_d, id_tip_ciocan, pozitie_registru, id_tip_stare_document from AVIZE_INSOTIRE where id=1;
select id, id_tip_specii, tip_specii from W_DOCUMENTE_INTRARE_SPECII where ID_DOCUMENTE_INTRARE=1;
select id, id_tip_specii, tip_specii, id_tip_sortiment, tip_sortiment, cantitate from W_PV_SORTARE_SPECII where ID_PV_SORTARE=1;
select id, id_tip_specii, tip_specii, id_tip_sortiment, tip_sortiment, cantitate from W_PV_TRANSFORMARE_SPECII where ID_PV_TRANSFORMARE=1;
select id, id_tip_specii, tip_specii from W_DOCUMENTE_IESIRE_SPECII where ID_DOCUMENTE_IESIRE=1;
select id, id_tip_specii, tip_specii from W_STOCURI_SPECII where ID_STOCURI=1;
select id, id_tip_specii, tip_specii from W_AVIZE_INSOTIRE_SPECII where ID_AVIZE_INSOTIRE=1;
select id, id_tip_sortiment, tip_sortiment, cantitate, procent from W_DOCUMENTE_INTRARE_SPECII_SORTIM where ID_DOCUMENTE_INTRARE_SPECII=1;
select id, id_tip_sortiment, tip_sortiment, cantitate from W_PV_SORTARE_SPECII_SORTIM where ID_PV_SORTARE_SPECII=1;
select id, id_tip_sortiment, tip_sortiment, cantitate from W_PV_TRANSFORMARE_SPECII_SORTIM where ID_PV_TRANSFORMARE_SPECII=1;
select id, id_tip_sortiment, tip_sortiment, cantitate, procent from W_DOCUMENTE_IESIRE_SPECII_SORTIM where ID_DOCUMENTE_IESIRE_SPECII=1;
select id, id_tip_sortiment, tip_sortiment, cantitate, procent from W_STOCURI_SPECII_SORTIM where ID_STOCURI_SPECII=1;
select id, id_tip_sortiment, tip_sortiment, cantitate, procent from W_AVIZE_INSOTIRE_SPECII_SORTIM where ID_AVIZE_INSOTIRE_SPECII=1;

select * from DOCUMENTE_INTRARE_INSERT(0, 3, '2026-12-05 00:00:00', 'SVAA', 1, '2026-11-03 00:00:00', 1, 1);
select * from DOCUMENTE_INTRARE_UPDATE(1, 1, '2026-11-20 00:00:00', 'SVAA', 5, null, 1, 1);
select * from DOCUMENTE_INTRARE_SPECII_DELETE(1) ;
select * from DOCUMENTE_INTRARE_SPECII_INSERT(0, 1, 100) ;
select * from DOCUMENTE_INTRARE_SPECII_SORT_INSERT(0, currval('documente_intrare_specii_id_seq')::integer, 117, 8, 100);
select * from PV_SORTARE_INSERT(0, 1, 2026, 12, 1);
select * from PV_SORTARE_UPDATE(1, 1, 2026, 11, 1);
select * from PV_SORTARE_SPECII_DELETE(1) ;
select * from PV_SORTARE_SPECII_INSERT(0, 1, 100, 10, 103) ;
select * from PV_SORTARE_SPECII_SORTIMENTE_INSERT(0, currval('pv_sortare_specii_id_seq')::integer, 104, 10);
select * from PV_TRANSFORMARE_INSERT(0, 1, 2, 2026, 12, 1, 1);
select * from PV_TRANSFORMARE_UPDATE(1, 1, 2, 2026, 11, 3, 1);
select * from PV_TRANSFORMARE_SPECII_DELETE(1) ;
select * from PV_TRANSFORMARE_SPECII_INSERT(0, 1, 100, 15, 103) ;
select * from PV_TRANSFORMARE_SPECII_SORTIMENTE_INSERT(0, currval('pv_transformare_specii_id_seq')::integer, 121, 8);
select * from DOCUMENTE_IESIRE_INSERT(0, 'BC', 2, '2026-12-06 00:00:00', 2, 1);
select * from DOCUMENTE_IESIRE_UPDATE(1, 'BC', 1, '2026-12-02 00:00:00', 2, 1);
select * from DOCUMENTE_IESIRE_SPECII_DELETE(1) ;
select * from DOCUMENTE_IESIRE_SPECII_INSERT(0, 1, 100) ;
select * from DOCUMENTE_IESIRE_SPECII_SORTIM_INSERT(0, currval('documente_iesire_specii_id_seq')::integer, 122, 4.5, 0);
select * from STOCURI_INSERT(0, 2026, 12, 1, 1);
select * from STOCURI_UPDATE(1, 2026, 11, 1, 1);
select * from STOCURI_SPECII_DELETE(1) ;
select * from STOCURI_SPECII_INSERT(0, 1, 101) ;
select * from STOCURI_SPECII_SORTIMENTE_INSERT(0, currval('stocuri_specii_id_seq')::integer, 104, 10, 0);
select * from AVIZE_INSOTIRE_INSERT(0, 'SVAA', 10, 0, '2026-12-07 00:00:00', null, null, '', null, null, null, null, 4, -1, 4, 1);
select * from AVIZE_INSOTIRE_UPDATE(1, 'SVAA', 1, 0, '2026-11-03 10:30:00', 3, 1, '', null, null, null, null, 4, 1, 1, 1);
select * from AVIZE_INSOTIRE_SPECII_DELETE(1) ;
select * from AVIZE_INSOTIRE_SPECII_INSERT(0, 1, 100) ;
select * from AVIZE_INSOTIRE_SPECII_SORTIM_INSERT(0, currval('avize_insotire_specii_id_seq')::integer, 103, 12.5, 0);
select * from DOCUMENTE_INTRARE_DELETE(2) ;
select * from PV_SORTARE_DELETE(1) ;
select * from DOCUMENTE_IESIRE_DELETE(1) ;
select * from STOCURI_DELETE(1) ;
select * from PV_TRANSFORMARE_DELETE(1) ;
select * from AVIZE_INSOTIRE_DELETE(2) ;

-- The DBF import of old act headers (ids from a counter that starts at 0), and the removal of
-- an import from the import history.
insert into qel (id, data, data_inventariere, an_exploatare, import, id_tip_stare_document) values (0, '2001-05-04 00:00:00', '2001-04-01 00:00:00', 2001, 1, 1);
select * from E_IMPORT_ID_DELETE(1) ;

-- Series checks of the transport-note and justification editors (count query).
select count(*) from avize_insotire_serii where serie = 'SVAA' and numar_inceput <= 10 and numar_sfarsit >= 10;
select count(*) from avize_insotire_justificari where serie = 'SVAA' and numar_inceput <= 7 and numar_sfarsit >= 7;

-- Export history and the exporter.
select id, data from EXPORT_HISTORY;
select blob from EXPORT_HISTORY where id=1;
select data from EXPORT_HISTORY order by data desc;
select s.id, e.id as id_t, e.denumire,e.id_tabela_dep,e.last_id,e.id id_ordine, e.col_ref,e.col_id from exporttabele e, sysobjects s where s.name=e.denumire and s.xtype='V';
select name,colid,xtype,t1,col1,id_col1,status from view_coloane where id=(select id from sysobjects where name = 'E_AVIZE_INSOTIRE') and xtype<>35;
select name,colid,xtype from view_coloane where id=(select id from sysobjects where name = 'E_AVIZE_INSOTIRE') and xtype=35;
select id_avize_insotire,serie,numar,numar_la,data from E_AVIZE_INSOTIRE limit 1;
select id_avize_insotire,serie,numar from E_AVIZE_INSOTIRE where id_avize_insotire>1 limit 1;
select id_avize_insotire_specii,id_avize_insotire,id_tip_specii from E_AVIZE_INSOTIRE_SPECII where id_avize_insotire=1 limit 1;
select id_avize_insotire_specii,id_avize_insotire from E_AVIZE_INSOTIRE_SPECII where id_avize_insotire_specii>1 and id_avize_insotire=1 limit 1;
select id_avize_insotire from E_AVIZE_INSOTIRE_SPECII where id_avize_insotire_specii=1;
select id,id_avize_insotire_specii,id_tip_sortiment,cantitate,procent from E_AVIZE_INSOTIRE_SPECII_SORTIM where id_avize_insotire_specii=1;
select id,id_tip_persoana_fj,id_tip_obiect_activitate,obiect_principal from E_TIP_PERSOANA_FJ_OA;
select * from Export_updatelastid();
select * from EXPORT_HISTORY_INSERT(0, '2026-12-10 12:00:00', '\x504b0304'::bytea);

-- Report data sets.
select serie, numar, data, expeditor, destinatar, specie, sortiment, cantitate, procent from w_rap_avize_linii where data >= '2026-11-01' and data < '2026-12-01';
select numar, data, gestiune, specie, sortiment, cantitate from w_rap_intrari_linii where id_tip_gestiune = 1;
select serie, numar, gestiune, specie, sortiment, cantitate from w_rap_iesiri_linii;
select anul, luna, gestiune, specie, sortiment, cantitate from w_rap_stocuri_linii where anul = 2026 and luna = 11;
select id_tip_gestiune, id_tip_specii, id_tip_sortiment, sum(cantitate) from w_rap_miscari where data < '2026-12-01' group by 1, 2, 3;

-- The updater's checks.
select count(id) as nr from tip_specii;
select count(id) from tip_justificari_avize;
select count(id) as nr from tip_sortiment;
select name from sysobjects where xtype='U' and name = 'BK_TIP_PERSOANA_FJ';

-- SQL Server functions the texts may use.
select getdate(), isnull(null::integer, 5), year(getdate()), month(getdate()), day(getdate());

rollback;
