-- Causes for prolonging an exploitation authorisation, for the demo agent's extension notes.
insert into tip_cauze_prelungire (denumire) values
    ('Conditii meteorologice nefavorabile'), ('Drum forestier impracticabil'),
    ('Intarzierea predarii parchetului');
