-- The fixed lists of the act editors. The other act lookups (technologies, product natures,
-- treatments, inventory procedures, prolongation causes, damage kinds, execution modes) are
-- left for the agent to fill.

-- The UA's stand type chooses the calculation method: 1 the mean basal-area diameter, any
-- other the central diameter.
insert into tip_arboret (id, denumire) values
    (1, 'Diametrul mediu al suprafetei de baza'),
    (2, 'Diametrul central');

-- The act's "Ciocan Patrat" lists the hammers of kind 4.
insert into tip_ciocan_fel (id, denumire) values
    (4, 'Patrat');
