-- What the demo agent keeps for its parcel handover reports: the damage kinds and execution
-- modes it records, and a forester of its own who takes part in handovers beside its depot
-- chief.

insert into tip_prejudiciu (denumire) values
    ('Vatamarea semintisului utilizabil'),
    ('Arbori nemarcati taiati'),
    ('Cioate inalte peste limita admisa'),
    ('Degradarea drumurilor de scos-apropiat');

insert into tip_mod_executie_exploatare (denumire) values
    ('Doborare si curatire cu ferastrau mecanic'),
    ('Colectare cu tractoare forestiere articulate'),
    ('Scos-apropiat cu atelaje'),
    ('Transport cu autocamioane pe drumul forestier');

select tip_persoana_fj_insert(0, 'Rusu Gheorghe-Constantin', null, 1700808330044, null,
    '2018-02-01', null, (select id from tip_judet where denumire = 'Suceava'),
    (select id from tip_localitate where denumire = 'Gura Humorului'), 'Str. Bradului nr. 5',
    '0744 000 444', '', '', 3, 'SV', 456789,
    (select id from tip_functie where denumire = 'Padurar'), 1, '');
