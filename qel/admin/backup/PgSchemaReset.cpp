/*
 * Returns one fixed SQL text, an anonymous PL/pgSQL block that psql runs just before the restore
 * script.
 */
#include "qel/admin/backup/PgSchemaReset.h"

const char* SchemaResetSql()
{
    // client_min_messages = warning hides the notices each cascaded drop prints. The public
    // schema's owner and grants, except grants to the owner itself, are read before the drops,
    // because dropping the schema loses them. They are applied again once it is recreated. Catalog
    // schemas matching pg_ and information_schema are not dropped.
    return R"sql(set client_min_messages = warning;
do $reset$
declare
  owner_role name;
  public_owner name;
  public_grants text[];
  grant_text text;
  schema_name name;
begin
  select pg_get_userbyid(datdba) into owner_role from pg_database where datname = current_database();
  if pg_has_role(current_user, owner_role, 'MEMBER') then
    execute format('set role %I', owner_role);
  end if;
  select pg_get_userbyid(nspowner) into public_owner from pg_namespace where nspname = 'public';
  select coalesce(array_agg(format('grant %s on schema public to %s', a.privilege_type,
           case when a.grantee = 0 then 'public' else quote_ident(pg_get_userbyid(a.grantee)) end)), '{}')
    into public_grants
    from pg_namespace n, aclexplode(n.nspacl) a
   where n.nspname = 'public' and a.grantee <> n.nspowner;
  for schema_name in
    select nspname from pg_namespace where nspname not like 'pg\_%' and nspname <> 'information_schema'
  loop
    execute format('drop schema %I cascade', schema_name);
  end loop;
  if public_owner is null then
    create schema public;
  else
    execute format('create schema public authorization %I', public_owner);
  end if;
  foreach grant_text in array public_grants loop
    execute grant_text;
  end loop;
end
$reset$;)sql";
}
