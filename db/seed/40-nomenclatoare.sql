-- The other reference lists, and the import and export agents (persons 1 and 2).

-- 1 is the state of every new document; an act is verified (2), approved (3), then
-- authorised (5) and handed back (6); a scrapped act or report is 4.
insert into tip_stare_document (id, denumire) values
    (1, 'IN LUCRU'),
    (2, 'VERIFICAT'),
    (3, 'APROBAT'),
    (4, 'CASAT'),
    (5, 'AUTORIZAT'),
    (6, 'REPRIMIT');

-- The depot editor stores its kind radio buttons as 1, 2, 3.
insert into tip_gestiune_fel (id, denumire) values
    (1, 'Bustean'),
    (2, 'Cherestea'),
    (3, 'Altele');

insert into tip_utilaj (id, denumire) values
    (1, 'Gater vertical'),
    (2, 'Gater orizontal cu banda'),
    (3, 'Fierastrau circular'),
    (4, 'Circular multilama'),
    (5, 'Masina de tivit'),
    (6, 'Tocator'),
    (7, 'Masina de despicat');

-- The transport note's "Dispozitiv Dreptunghiular" lists the hammers of kind 1.
insert into tip_ciocan_fel (id, denumire) values
    (1, 'Dreptunghiular'),
    (2, 'Rotund'),
    (3, 'Triunghiular');

insert into tip_justificari_avize (id, denumire) values
    (1, 'ANULAT'),
    (2, 'PIERDUT'),
    (3, 'DETERIORAT'),
    (4, 'POMI DE IARNA'),
    (5, 'PUIETI FORESTIERI'),
    (6, 'ALTE JUSTIFICARI');

insert into tip_aviz_act (id, denumire) values
    (1, 'Proces verbal de predare-primire'),
    (2, 'Autorizatie de exploatare'),
    (3, 'Factura'),
    (4, 'Contract de vanzare-cumparare'),
    (5, 'Proces verbal de confiscare');

insert into tip_obiect_activitate (id, cod, denumire) values
    (1, '0210', 'Silvicultura si alte activitati forestiere'),
    (2, '0220', 'Exploatarea forestiera'),
    (3, '0240', 'Activitati de servicii anexe silviculturii'),
    (4, '1610', 'Taierea si rindeluirea lemnului'),
    (5, '1621', 'Fabricarea de furnire si a panourilor de lemn'),
    (6, '1623', 'Fabricarea altor elemente de dulgherie si tamplarie pentru constructii'),
    (7, '1624', 'Fabricarea ambalajelor din lemn'),
    (8, '1629', 'Fabricarea altor produse din lemn'),
    (9, '3109', 'Fabricarea de mobila n.c.a.'),
    (10, '4613', 'Intermedieri in comertul cu material lemnos si materiale de constructii'),
    (11, '4673', 'Comert cu ridicata al materialului lemnos si al materialelor de constructie'),
    (12, '4941', 'Transporturi rutiere de marfuri');

insert into tip_functie (id, denumire) values
    (1, 'Administrator'),
    (2, 'Inginer silvic'),
    (3, 'Tehnician silvic'),
    (4, 'Padurar'),
    (5, 'Sef depozit'),
    (6, 'Gestionar'),
    (7, 'Sofer'),
    (8, 'Muncitor forestier');

insert into tip_control (id, denumire) values
    (1, 'Control in padure'),
    (2, 'Control la depozit'),
    (3, 'Control in trafic');

insert into tip_proprietate_act (id, denumire) values
    (1, 'Titlu de proprietate'),
    (2, 'Contract de vanzare-cumparare'),
    (3, 'Certificat de mostenitor'),
    (4, 'Act de donatie'),
    (5, 'Hotarare judecatoreasca');

insert into tip_proprietate_fel (id, denumire, nivel, id_parinte) values
    (1, 'Proprietate publica', 1, null),
    (2, 'Proprietate privata', 1, null),
    (10, 'Proprietate publica a statului', 2, 1),
    (11, 'Proprietate publica a unitatilor administrativ-teritoriale', 2, 1),
    (12, 'Proprietate privata a persoanelor fizice', 2, 2),
    (13, 'Proprietate privata a persoanelor juridice', 2, 2),
    (14, 'Proprietate privata a unitatilor administrativ-teritoriale', 2, 2),
    (15, 'Composesorat / obste', 2, 2);

-- The agents that packages come from and go to.
insert into tip_persoana_fj (id, denumire, cf_atribut, id_tip_persoana, persoana_contact) values
    (1, 'AGENTUL DE IMPORT', '', 0, ''),
    (2, 'AGENTUL DE EXPORT', '', 0, '');
