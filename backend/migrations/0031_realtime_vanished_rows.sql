-- A row inserted or updated and then deleted (or changed so it no longer has its key) before
-- its change is checked can no longer be read by key: such changes are held against the read
-- rules on their values, as deleted rows are, instead of reaching nobody.

CREATE OR REPLACE FUNCTION realtime.visible_subscribers(schema_name text, table_name text,
                                             change_type text, row_values jsonb,
                                             subscribers jsonb)
RETURNS SETOF integer
LANGUAGE plpgsql SET search_path = ''
AS $$
DECLARE
  target regclass := to_regclass(format('%I.%I', schema_name, table_name));
  key_match text;
  by_key text;
  check_sql text;
  subscriber jsonb;
  role_name text;
  visible boolean;
BEGIN
  IF target IS NULL THEN
    RETURN;
  END IF;
  SELECT string_agg(format('t.%1$I IS NOT DISTINCT FROM r.%1$I', a.attname), ' AND ')
  INTO key_match
  FROM pg_index i
  JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
  WHERE i.indrelid = target AND i.indisprimary;
  IF change_type <> 'DELETE' AND key_match IS NOT NULL THEN
    by_key := format('SELECT EXISTS (SELECT FROM %1$s AS t, '
                     'jsonb_populate_record(NULL::%1$s, $1) AS r WHERE %2$s)',
                     target, key_match);
    -- Asked as the session's own role: a row deleted or changed away since cannot be read by
    -- anyone any more, so its values are held against the rules like a deleted row's.
    EXECUTE by_key INTO visible USING row_values;
    IF NOT visible THEN
      by_key := NULL;
    END IF;
  END IF;
  FOR subscriber IN SELECT value FROM jsonb_array_elements(subscribers) LOOP
    role_name := coalesce(subscriber ->> 'role', '');
    CONTINUE WHEN role_name NOT IN ('anon', 'authenticated', 'service_role');
    -- Back to the session's own role first: the rules are read from here, not as a subscriber.
    PERFORM set_config('role', 'none', true);
    check_sql := coalesce(by_key,
      format('SELECT EXISTS (SELECT FROM jsonb_populate_record(NULL::%s, $1) AS %I WHERE %s)',
             target, table_name, realtime.read_rule(target, role_name)));
    PERFORM set_config('role', role_name, true);
    PERFORM set_config('request.jwt.claims', coalesce(subscriber ->> 'claims', '{}'), true);
    CONTINUE WHEN NOT has_schema_privilege(schema_name, 'USAGE')
               OR NOT has_table_privilege(target, 'SELECT');
    EXECUTE check_sql INTO visible USING row_values;
    IF visible THEN
      RETURN NEXT (subscriber ->> 'id')::integer;
    END IF;
  END LOOP;
  PERFORM set_config('role', 'none', true);
  PERFORM set_config('request.jwt.claims', '', true);
END
$$;
REVOKE ALL ON FUNCTION realtime.visible_subscribers(text, text, text, jsonb, jsonb) FROM PUBLIC;
