-- The central database of the import tests: the tables the packages are loaded into (named
-- like the agent's export views, the key column becoming id, every row tagged with the import
-- that brought it), the central exporttabele, one sequence per table (named after the first 26
-- characters of its name) and the import register.

create table exporttabele (
    id integer primary key,
    denumire varchar(128) not null,
    id_tabela_dep integer not null default 0,
    col_ref varchar(128) not null default '',
    col_id varchar(128) not null default ''
);

create table e_import_id (
    id integer primary key,
    data_export timestamp,
    tip_persoana_fj_id integer not null
);
create sequence seq_e_import_id;

-- Old and new ids of rows sent before (read by no statement of the importer).
create table _updatedetailes (
    tabela varchar(128),
    id_instanta integer,
    id_vechi integer,
    id_nou integer
);

create table e_tip_persoana_fj (
    id integer primary key,
    denumire varchar(300),
    cf_atribut varchar(300),
    cf_cnp_numar double precision,
    nr_registru varchar(300),
    data_infiintare timestamp,
    data_desfiintare timestamp,
    id_tip_judet integer,
    id_tip_localitate integer,
    adresa varchar(300),
    telefon varchar(300),
    fax varchar(300),
    email varchar(300),
    id_parinte integer,
    bi_serie varchar(300),
    bi_numar integer,
    id_tip_functie integer,
    id_tip_persoana integer,
    persoana_contact varchar(300),
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_tip_persoana_fj;

create table e_tip_persoana_fj_oa (
    id integer primary key,
    id_tip_persoana_fj integer,
    id_tip_obiect_activitate integer,
    obiect_principal integer,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_tip_persoana_fj_oa;

create table e_tip_gestiune (
    id integer primary key,
    denumire varchar(300),
    id_tip_gestiune_fel integer,
    id_tip_persoana_fj integer,
    temporara integer,
    adresa varchar(300),
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_tip_gestiune;

create table e_tip_gestiune_x_utilaj (
    id integer primary key,
    id_tip_gestiune integer,
    id_tip_utilaj_date integer,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_tip_gestiune_x_utilaj;

create table e_tip_utilaj_date (
    id integer primary key,
    denumire varchar(300),
    vechime double precision,
    productivitate double precision,
    randament double precision,
    id_tip_utilaj integer,
    id_tip_persoana_fj integer,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_tip_utilaj_date;

create table e_tip_ciocan (
    id integer primary key,
    indicativ varchar(300),
    id_tip_ciocan_fel integer,
    id_tip_persoana_fj integer,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_tip_ciocan;

create table e_avize_insotire_serii (
    id integer primary key,
    serie varchar(300),
    numar_inceput integer,
    numar_sfarsit integer,
    id_tip_persoana_fj integer,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_avize_insotire_serii;

create table e_avize_insotire_justificari (
    id integer primary key,
    serie varchar(300),
    numar_inceput integer,
    numar_sfarsit integer,
    id_tip_justificari_avize integer,
    id_tip_persoana_fj integer,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_avize_insotire_justifica;

create table e_avize_insotire (
    id integer primary key,
    serie varchar(300),
    numar integer,
    numar_la integer,
    data timestamp,
    id_tip_persoana_fj_e integer,
    id_tip_gestiune_e integer,
    punct_incarcare varchar(300),
    numar_qel integer,
    id_tip_aviz_act integer,
    numar_act integer,
    data_act timestamp,
    id_tip_persoana_fj_d integer,
    id_tip_ciocan integer,
    pozitie_registru integer,
    id_tip_stare_document integer,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_avize_insotire;

create table e_avize_insotire_specii (
    id integer primary key,
    id_avize_insotire integer,
    id_tip_specii integer,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_avize_insotire_specii;

create table e_avize_insotire_specii_sortim (
    id integer primary key,
    id_avize_insotire_specii integer,
    id_tip_sortiment integer,
    cantitate double precision,
    procent double precision,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_avize_insotire_specii_so;

create table e_documente_intrare (
    id integer primary key,
    numar integer,
    data timestamp,
    serie_act varchar(300),
    numar_act integer,
    data_act timestamp,
    id_tip_gestiune integer,
    id_tip_stare_document integer,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_documente_intrare;

create table e_documente_intrare_specii (
    id integer primary key,
    id_documente_intrare integer,
    id_tip_specii integer,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_documente_intrare_specii;

create table e_documente_intrare_specii_sortim (
    id integer primary key,
    id_documente_intrare_specii integer,
    id_tip_sortiment integer,
    cantitate double precision,
    procent double precision,
    import_id integer not null references e_import_id(id)
);

create table e_documente_iesire (
    id integer primary key,
    serie varchar(300),
    numar integer,
    data timestamp,
    id_tip_gestiune integer,
    id_tip_stare_document integer,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_documente_iesire;

create table e_documente_iesire_specii (
    id integer primary key,
    id_documente_iesire integer,
    id_tip_specii integer,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_documente_iesire_specii;

create table e_documente_iesire_specii_sortim (
    id integer primary key,
    id_documente_iesire_specii integer,
    id_tip_sortiment integer,
    cantitate double precision,
    procent double precision,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_documente_iesire_specii_;

create table e_stocuri (
    id integer primary key,
    anul integer,
    luna integer,
    id_tip_gestiune integer,
    id_tip_stare_document integer,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_stocuri;

create table e_stocuri_specii (
    id integer primary key,
    id_stocuri integer,
    id_tip_specii integer,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_stocuri_specii;

create table e_stocuri_specii_sortim (
    id integer primary key,
    id_stocuri_specii integer,
    id_tip_sortiment integer,
    cantitate double precision,
    procent double precision,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_stocuri_specii_sortim;

create table e_pv_sortare (
    id integer primary key,
    anul integer,
    luna integer,
    id_tip_gestiune integer,
    id_tip_stare_document integer,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_pv_sortare;

create table e_pv_sortare_specii (
    id integer primary key,
    id_pv_sortare integer,
    id_tip_specii integer,
    id_tip_sortiment integer,
    cantitate double precision,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_pv_sortare_specii;

create table e_pv_sortare_specii_sortim (
    id integer primary key,
    id_pv_sortare_specii integer,
    id_tip_sortiment integer,
    cantitate double precision,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_pv_sortare_specii_sortim;

create table e_pv_transformare (
    id integer primary key,
    anul integer,
    luna integer,
    id_tip_gestiune_bustean integer,
    id_tip_gestiune_cherestea integer,
    id_tip_utilaj_date integer,
    id_tip_stare_document integer,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_pv_transformare;

create table e_pv_transformare_specii (
    id integer primary key,
    id_pv_transformare integer,
    id_tip_specii integer,
    id_tip_sortiment integer,
    cantitate double precision,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_pv_transformare_specii;

create table e_pv_transformare_specii_sortim (
    id integer primary key,
    id_pv_transformare_specii integer,
    id_tip_sortiment integer,
    cantitate double precision,
    import_id integer not null references e_import_id(id)
);
create sequence seq_e_pv_transformare_specii_s;

insert into exporttabele (id, denumire, id_tabela_dep, col_ref, col_id) values
    (1, 'E_TIP_PERSOANA_FJ', 0, '', 'id'),
    (2, 'E_TIP_PERSOANA_FJ_OA', 1, 'id_tip_persoana_fj', 'id'),
    (3, 'E_TIP_GESTIUNE', 0, '', 'id'),
    (4, 'E_TIP_GESTIUNE_X_UTILAJ', 3, 'id_tip_gestiune', 'id'),
    (5, 'E_TIP_UTILAJ_DATE', 0, '', 'id'),
    (6, 'E_TIP_CIOCAN', 0, '', 'id'),
    (7, 'E_AVIZE_INSOTIRE_SERII', 0, '', 'id'),
    (8, 'E_AVIZE_INSOTIRE_JUSTIFICARI', 0, '', 'id'),
    (9, 'E_AVIZE_INSOTIRE', 0, '', 'id_avize_insotire'),
    (10, 'E_AVIZE_INSOTIRE_SPECII', 9, 'id_avize_insotire', 'id_avize_insotire_specii'),
    (11, 'E_AVIZE_INSOTIRE_SPECII_SORTIM', 10, 'id_avize_insotire_specii', 'id'),
    (12, 'E_DOCUMENTE_INTRARE', 0, '', 'id_documente_intrare'),
    (13, 'E_DOCUMENTE_INTRARE_SPECII', 12, 'id_documente_intrare', 'id_documente_intrare_specii'),
    (14, 'E_DOCUMENTE_INTRARE_SPECII_SORTIM', 13, 'id_documente_intrare_specii', 'id'),
    (15, 'E_DOCUMENTE_IESIRE', 0, '', 'id_documente_iesire'),
    (16, 'E_DOCUMENTE_IESIRE_SPECII', 15, 'id_documente_iesire', 'id_documente_iesire_specii'),
    (17, 'E_DOCUMENTE_IESIRE_SPECII_SORTIM', 16, 'id_documente_iesire_specii', 'id'),
    (18, 'E_STOCURI', 0, '', 'id_stocuri'),
    (19, 'E_STOCURI_SPECII', 18, 'id_stocuri', 'id_stocuri_specii'),
    (20, 'E_STOCURI_SPECII_SORTIM', 19, 'id_stocuri_specii', 'id'),
    (21, 'E_PV_SORTARE', 0, '', 'id_pv_sortare'),
    (22, 'E_PV_SORTARE_SPECII', 21, 'id_pv_sortare', 'id_pv_sortare_specii'),
    (23, 'E_PV_SORTARE_SPECII_SORTIM', 22, 'id_pv_sortare_specii', 'id'),
    (24, 'E_PV_TRANSFORMARE', 0, '', 'id_pv_transformare'),
    (25, 'E_PV_TRANSFORMARE_SPECII', 24, 'id_pv_transformare', 'id_pv_transformare_specii'),
    (26, 'E_PV_TRANSFORMARE_SPECII_SORTIM', 25, 'id_pv_transformare_specii', 'id');

-- A table with a long text, for packages written by hand (such rows are inserted without their
-- import id, then their long texts are set by an update).
create table e_test_note (
    id integer primary key,
    titlu varchar(100),
    id_tip_persoana_fj integer,
    continut text,
    anexa text,
    import_id integer references e_import_id(id)
);
create sequence seq_e_test_note;
insert into exporttabele (id, denumire, id_tabela_dep, col_ref, col_id) values
    (90, 'E_TEST_NOTE', 0, '', 'id_test_note');
