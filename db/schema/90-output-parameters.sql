-- psqlODBC leaves a parameter bound as SQL_PARAM_OUTPUT out of the call it builds from
-- {call f(?, ?, ...)} and reads the value from the result row instead. So that a procedure
-- answers both an output-only and an input/output binding of its leading INOUT parameter
-- (:id_ret, :id, :ret), every such function gets an overload without that parameter, which
-- calls it with 0 (or an empty text) and returns the value as an OUT parameter.
-- Each of these functions has exactly one INOUT parameter, so it returns that value itself.
-- Run last among the schema files: it covers every function defined before it.

do $twins$
declare
    f record;
    rest_args text;
    call_args text;
    initial text;
begin
    for f in
        select p.oid, p.proname, p.proargnames, p.proallargtypes, p.proargmodes,
               p.pronargs
          from pg_proc p
         where p.pronamespace = 'public'::regnamespace
           and p.proargmodes is not null
           and p.proargmodes[1] = 'b'
           and p.proname not like 'tarvo\_%'
    loop
        select string_agg(format('%I %s', f.proargnames[i], format_type(f.proallargtypes[i], null)),
                          ', ' order by i),
               string_agg(format('$%s', i - 1), ', ' order by i)
          into rest_args, call_args
          from generate_subscripts(f.proallargtypes, 1) as i
         where i > 1;
        initial := case when f.proallargtypes[1] in ('integer'::regtype, 'bigint'::regtype,
                                                      'smallint'::regtype)
                        then '0' else quote_literal('') end;
        execute format(
            'create function %1$I(%2$s out %3$I %4$s) language sql as %5$L',
            f.proname,
            coalesce(rest_args || ',', ''),
            f.proargnames[1],
            format_type(f.proallargtypes[1], null),
            format('select %I(%s%s)', f.proname, initial, coalesce(', ' || call_args, '')));
    end loop;
end $twins$;
