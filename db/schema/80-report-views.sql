-- Data sets for the report definitions: the documents' lines with their headers as one row per
-- assortment line, and every stock movement of the depots.

create view w_rap_avize_linii as
select a.id as id_avize_insotire, a.serie, a.numar, a.numar_la, a.data,
       a.id_tip_persoana_fj_e, e.denumire as expeditor, a.id_tip_gestiune_e,
       g.denumire as gestiune_expeditor, a.punct_incarcare, a.numar_qel,
       a.id_tip_persoana_fj_d, d.denumire as destinatar, c.indicativ as ciocan,
       a.pozitie_registru, ls.id_tip_specii, sp.denumire::varchar(200) as specie,
       ll.id_tip_sortiment, ws.sortiment, ws.id2 as id_subgrupa, ws.id1 as id_grupa,
       ll.cantitate::double precision as cantitate, ll.procent::double precision as procent
  from avize_insotire a
  join avize_insotire_specii ls on ls.id_avize_insotire = a.id
  join avize_insotire_specii_sortim ll on ll.id_avize_insotire_specii = ls.id
  join tip_specii sp on sp.id = ls.id_tip_specii
  join w_tip_sortiment ws on ws.id3 = ll.id_tip_sortiment
  left join tip_persoana_fj e on e.id = a.id_tip_persoana_fj_e
  left join tip_gestiune g on g.id = a.id_tip_gestiune_e
  left join tip_persoana_fj d on d.id = a.id_tip_persoana_fj_d
  left join tip_ciocan c on c.id = a.id_tip_ciocan;

create view w_rap_intrari_linii as
select n.id as id_documente_intrare, n.numar, n.data, n.serie_act, n.numar_act, n.data_act,
       n.id_tip_gestiune, g.denumire as gestiune, ls.id_tip_specii,
       sp.denumire::varchar(200) as specie, ll.id_tip_sortiment, ws.sortiment,
       ws.id2 as id_subgrupa, ws.id1 as id_grupa,
       ll.cantitate::double precision as cantitate, ll.procent::double precision as procent
  from documente_intrare n
  join documente_intrare_specii ls on ls.id_documente_intrare = n.id
  join documente_intrare_specii_sortim ll on ll.id_documente_intrare_specii = ls.id
  join tip_specii sp on sp.id = ls.id_tip_specii
  join w_tip_sortiment ws on ws.id3 = ll.id_tip_sortiment
  left join tip_gestiune g on g.id = n.id_tip_gestiune;

create view w_rap_iesiri_linii as
select d.id as id_documente_iesire, d.serie, d.numar, d.data, d.id_tip_gestiune,
       g.denumire as gestiune, ls.id_tip_specii, sp.denumire::varchar(200) as specie,
       ll.id_tip_sortiment, ws.sortiment, ws.id2 as id_subgrupa, ws.id1 as id_grupa,
       ll.cantitate::double precision as cantitate, ll.procent::double precision as procent
  from documente_iesire d
  join documente_iesire_specii ls on ls.id_documente_iesire = d.id
  join documente_iesire_specii_sortim ll on ll.id_documente_iesire_specii = ls.id
  join tip_specii sp on sp.id = ls.id_tip_specii
  join w_tip_sortiment ws on ws.id3 = ll.id_tip_sortiment
  left join tip_gestiune g on g.id = d.id_tip_gestiune;

create view w_rap_stocuri_linii as
select s.id as id_stocuri, s.anul, s.luna, s.id_tip_gestiune, g.denumire as gestiune,
       ls.id_tip_specii, sp.denumire::varchar(200) as specie, ll.id_tip_sortiment,
       ws.sortiment, ws.id2 as id_subgrupa, ws.id1 as id_grupa,
       ll.cantitate::double precision as cantitate, ll.procent::double precision as procent
  from stocuri s
  join stocuri_specii ls on ls.id_stocuri = s.id
  join stocuri_specii_sortim ll on ll.id_stocuri_specii = ls.id
  join tip_specii sp on sp.id = ls.id_tip_specii
  join w_tip_sortiment ws on ws.id3 = ll.id_tip_sortiment
  left join tip_gestiune g on g.id = s.id_tip_gestiune;

-- Every quantity that enters (+) or leaves (-) a depot: entry notes, exit documents, transport
-- notes sent from a depot, and the inputs and results of the sorting and sawing reports (dated
-- the first day of their month).
create view w_rap_miscari as
select n.id_tip_gestiune, n.data, 'NIR'::varchar(20) as tip_document,
       n.numar::varchar(40) as document, n.id_tip_specii, n.id_tip_sortiment, n.cantitate
  from w_rap_intrari_linii n
union all
select d.id_tip_gestiune, d.data, 'IESIRE', (d.serie || ' ' || d.numar)::varchar(40),
       d.id_tip_specii, d.id_tip_sortiment, -d.cantitate
  from w_rap_iesiri_linii d
union all
select a.id_tip_gestiune_e, a.data, 'AVIZ', (a.serie || ' ' || a.numar)::varchar(40),
       a.id_tip_specii, a.id_tip_sortiment, -a.cantitate
  from w_rap_avize_linii a
 where a.id_tip_gestiune_e is not null
union all
select p.id_tip_gestiune, make_date(p.anul, p.luna, 1)::timestamp, 'SORTARE',
       (p.luna || '/' || p.anul)::varchar(40), l.id_tip_specii, l.id_tip_sortiment,
       -l.cantitate::double precision
  from pv_sortare p
  join pv_sortare_specii l on l.id_pv_sortare = p.id
union all
select p.id_tip_gestiune, make_date(p.anul, p.luna, 1)::timestamp, 'SORTARE',
       (p.luna || '/' || p.anul)::varchar(40), l.id_tip_specii, r.id_tip_sortiment,
       r.cantitate::double precision
  from pv_sortare p
  join pv_sortare_specii l on l.id_pv_sortare = p.id
  join pv_sortare_specii_sortim r on r.id_pv_sortare_specii = l.id
union all
select p.id_tip_gestiune_bustean, make_date(p.anul, p.luna, 1)::timestamp, 'GATERARE',
       (p.luna || '/' || p.anul)::varchar(40), l.id_tip_specii, l.id_tip_sortiment,
       -l.cantitate::double precision
  from pv_transformare p
  join pv_transformare_specii l on l.id_pv_transformare = p.id
union all
select p.id_tip_gestiune_cherestea, make_date(p.anul, p.luna, 1)::timestamp, 'GATERARE',
       (p.luna || '/' || p.anul)::varchar(40), l.id_tip_specii, r.id_tip_sortiment,
       r.cantitate::double precision
  from pv_transformare p
  join pv_transformare_specii l on l.id_pv_transformare = p.id
  join pv_transformare_specii_sortim r on r.id_pv_transformare_specii = l.id;
