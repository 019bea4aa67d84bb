-- Objects that let the program's SQL Server texts run unchanged on PostgreSQL, and small
-- helpers shared by the procedures.

create extension if not exists citext;

-- SQL Server's datetime: CAST(... AS DATETIME) and the date columns.
create domain datetime as timestamp(3);

create function year(timestamp) returns integer
    language sql immutable strict parallel safe
    as 'select extract(year from $1)::integer';
create function month(timestamp) returns integer
    language sql immutable strict parallel safe
    as 'select extract(month from $1)::integer';
create function day(timestamp) returns integer
    language sql immutable strict parallel safe
    as 'select extract(day from $1)::integer';

create function getdate() returns datetime
    language sql stable parallel safe
    as 'select localtimestamp::datetime';

create function isnull(anycompatible, anycompatible) returns anycompatible
    language sql immutable parallel safe
    as 'select coalesce($1, $2)';

-- Text concatenation with +, as the date-only filter of the register lists writes it
-- (CAST(YEAR(x) AS VARCHAR(4)) + '/' + ...). NULL + text is NULL, as on SQL Server.
create function tarvo_text_plus(text, text) returns text
    language sql immutable strict parallel safe
    as 'select $1 || $2';
create operator + (leftarg = text, rightarg = text, function = tarvo_text_plus);

-- The program sends -1 (and the agent registration 0) for "nothing chosen"; a reference
-- column stores NULL then, so that its foreign key holds.
create function tarvo_ref(integer) returns integer
    language sql immutable parallel safe
    as 'select case when $1 > 0 then $1 end';

-- Catalogue views under SQL Server's names: the exporter looks views up in sysobjects and
-- their columns in view_coloane; the updater looks for tables in sysobjects.
create view sysobjects as
select (c.oid::bigint & 2147483647)::integer as id,
       c.relname::citext as name,
       (case c.relkind when 'r' then 'U' when 'v' then 'V' end)::varchar(2) as xtype
  from pg_class c
 where c.relnamespace = 'public'::regnamespace
   and c.relkind in ('r', 'v')
union all
select (p.oid::bigint & 2147483647)::integer, p.proname::citext, 'P'::varchar(2)
  from pg_proc p
 where p.pronamespace = 'public'::regnamespace;

-- Moves the identity sequence of a table's id past its highest id, after rows were written
-- with explicit ids (seed data, the agent's registration).
create function tarvo_sincronizeaza_id(tabela text) returns void
    language plpgsql as $$
declare
    maxim bigint;
begin
    execute format('select max(id) from %I', tabela) into maxim;
    if maxim is not null then
        perform setval(pg_get_serial_sequence(tabela, 'id'), maxim);
    end if;
end $$;

create function tarvo_sincronizeaza_toate_id() returns void
    language plpgsql as $$
declare
    t record;
begin
    for t in select c.relname
               from pg_attribute a
               join pg_class c on c.oid = a.attrelid
              where c.relnamespace = 'public'::regnamespace and c.relkind = 'r'
                and a.attname = 'id' and a.attidentity <> ''
    loop
        perform tarvo_sincronizeaza_id(t.relname);
    end loop;
end $$;
