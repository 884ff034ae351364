-- Row changes for realtime subscribers. A trigger on each published table sends every change
-- with NOTIFY on the channel "realtime_changes", so every backend process on this database hears
-- every change after its transaction commits. The request roles get nothing in this schema.

CREATE SCHEMA realtime;
REVOKE ALL ON SCHEMA realtime FROM PUBLIC;

-- The tables whose changes are sent. A listed table that does not exist yet gets its trigger when
-- it appears: the backend runs realtime.install_triggers() at every start, after the migrations.
CREATE TABLE realtime.published_tables (
  schema_name text NOT NULL,
  table_name text NOT NULL,
  PRIMARY KEY (schema_name, table_name)
);
INSERT INTO realtime.published_tables VALUES ('public', 'notifications');

-- Numbers each change: NOTIFY drops a payload identical to one already sent in the same
-- transaction, and the pieces of a large change are put back together by this number.
CREATE SEQUENCE realtime.change_numbers;

-- NOTIFY takes at most 8000 bytes. A change whose JSON is longer goes out in pieces of 1,900
-- characters (at most 7,600 bytes however the text is encoded); each piece reads
-- "<number> <piece> <pieces> <text>". Sending the whole row (not only its key) keeps the old
-- values of updates and deletes, which a later read could no longer see.
CREATE FUNCTION realtime.send_change() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ''
AS $$
DECLARE
  number bigint := nextval('realtime.change_numbers');
  piece_chars constant integer := 1900;
  body text;
  pieces integer;
BEGIN
  body := jsonb_build_object(
    'schema', TG_TABLE_SCHEMA,
    'table', TG_TABLE_NAME,
    'type', TG_OP,
    'commit_timestamp',
      to_char(statement_timestamp() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'),
    'record', CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END,
    'old_record', CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END)::text;
  IF octet_length(body) <= 7600 THEN
    PERFORM pg_notify('realtime_changes', number || ' 1 1 ' || body);
  ELSE
    pieces := (length(body) + piece_chars - 1) / piece_chars;
    FOR piece IN 1..pieces LOOP
      PERFORM pg_notify('realtime_changes', number || ' ' || piece || ' ' || pieces || ' ' ||
                        substr(body, (piece - 1) * piece_chars + 1, piece_chars));
    END LOOP;
  END IF;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION realtime.send_change() FROM PUBLIC;

-- Gives every published table that exists the trigger it lacks; answers how many it gave.
CREATE FUNCTION realtime.install_triggers() RETURNS integer
LANGUAGE plpgsql SET search_path = ''
AS $$
DECLARE
  target regclass;
  installed integer := 0;
BEGIN
  FOR target IN
    SELECT c.oid::regclass
    FROM realtime.published_tables p
    JOIN pg_namespace n ON n.nspname = p.schema_name
    JOIN pg_class c ON c.relnamespace = n.oid AND c.relname = p.table_name
                   AND c.relkind IN ('r', 'p')
    WHERE NOT EXISTS (SELECT FROM pg_trigger t
                      WHERE t.tgrelid = c.oid AND t.tgname = 'realtime_send_change')
  LOOP
    EXECUTE format('CREATE TRIGGER realtime_send_change AFTER INSERT OR UPDATE OR DELETE ON %s '
                   'FOR EACH ROW EXECUTE FUNCTION realtime.send_change()', target);
    installed := installed + 1;
  END LOOP;
  RETURN installed;
END
$$;

-- Publishes a table: its changes are sent from now on (from the table's creation when it does
-- not exist yet).
CREATE FUNCTION realtime.publish(schema_name text, table_name text) RETURNS void
LANGUAGE sql SET search_path = ''
AS $$
  INSERT INTO realtime.published_tables VALUES (schema_name, table_name) ON CONFLICT DO NOTHING;
  SELECT realtime.install_triggers();
$$;

-- The read rules of a table for one role as one SQL condition over the table's columns: what
-- row-level security would add to a SELECT by that role (permissive rules joined by OR, then
-- restrictive ones by AND). Only for rows that can no longer be read (deleted ones).
CREATE FUNCTION realtime.read_rule(target regclass, role_name text) RETURNS text
LANGUAGE sql STABLE SET search_path = ''
AS $$
  WITH applicable AS (
    SELECT p.polpermissive AS permissive,
           '(' || coalesce(pg_get_expr(p.polqual, p.polrelid), 'false') || ')' AS rule
    FROM pg_policy p
    WHERE p.polrelid = target AND p.polcmd IN ('r', '*')
      AND (p.polroles = '{0}'
           OR EXISTS (SELECT FROM unnest(p.polroles) AS r(oid)
                      WHERE pg_has_role(role_name, r.oid, 'MEMBER')))
  )
  SELECT CASE
    WHEN NOT c.relrowsecurity OR r.rolbypassrls THEN 'true'
    ELSE coalesce((SELECT string_agg(rule, ' OR ') FROM applicable WHERE permissive), 'false')
         || coalesce(' AND ' || (SELECT string_agg(rule, ' AND ') FROM applicable
                                 WHERE NOT permissive), '')
  END
  FROM pg_class c, pg_roles r
  WHERE c.oid = target AND r.rolname = role_name
$$;

-- Which subscribers may read a changed row: each element of `subscribers` is
-- {"id", "role", "claims"}; the answer is the ids of those who may. Each subscriber is taken on
-- in turn, as a request would be (role and request.jwt.claims, local to this transaction), and
-- reads the row by its key, so the row rules decide exactly as for a read. A deleted row (or one
-- of a table without a key) is held against the read rules instead. A role outside the request
-- roles is never taken on.
CREATE FUNCTION realtime.visible_subscribers(schema_name text, table_name text,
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
REVOKE ALL ON FUNCTION realtime.read_rule(regclass, text) FROM PUBLIC;
REVOKE ALL ON FUNCTION realtime.install_triggers() FROM PUBLIC;
REVOKE ALL ON FUNCTION realtime.publish(text, text) FROM PUBLIC;
