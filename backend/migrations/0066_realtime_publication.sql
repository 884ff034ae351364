-- The tables whose changes reach subscribers are the tables of the publication
-- "supabase_realtime", as on the hosted service: `alter publication supabase_realtime add table x`
-- starts sending x's changes and dropping x from it stops them, at once. The changes still travel
-- by the row trigger and NOTIFY; the publication only decides which tables carry the trigger, kept
-- in step by an event trigger after every command that may change its tables.

CREATE PUBLICATION supabase_realtime;

-- Gives every table of the publication the change trigger it lacks and takes it from every table
-- that left; answers how many tables it changed. Runs with its owner's rights: whoever alters the
-- publication owns the tables they add, but not the trigger function, nor the tables that leave
-- with a dropped publication.
CREATE OR REPLACE FUNCTION realtime.install_triggers() RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ''
AS $$
DECLARE
  target regclass;
  changed integer := 0;
BEGIN
  FOR target IN
    SELECT c.oid::regclass
    FROM pg_publication_tables p
    JOIN pg_namespace n ON n.nspname = p.schemaname
    JOIN pg_class c ON c.relnamespace = n.oid AND c.relname = p.tablename
    WHERE p.pubname = 'supabase_realtime'
      AND NOT EXISTS (SELECT FROM pg_trigger t
                      WHERE t.tgrelid = c.oid AND t.tgname = 'realtime_send_change')
  LOOP
    EXECUTE format('CREATE TRIGGER realtime_send_change AFTER INSERT OR UPDATE OR DELETE ON %s '
                   'FOR EACH ROW EXECUTE FUNCTION realtime.send_change()', target);
    changed := changed + 1;
  END LOOP;
  FOR target IN
    SELECT t.tgrelid::regclass
    FROM pg_trigger t
    JOIN pg_class c ON c.oid = t.tgrelid
    JOIN pg_namespace n ON n.oid = c.relnamespace
    WHERE t.tgname = 'realtime_send_change' AND NOT t.tgisinternal
      AND NOT EXISTS (SELECT FROM pg_publication_tables p
                      WHERE p.pubname = 'supabase_realtime'
                        AND p.schemaname = n.nspname AND p.tablename = c.relname)
  LOOP
    EXECUTE format('DROP TRIGGER realtime_send_change ON %s', target);
    changed := changed + 1;
  END LOOP;
  RETURN changed;
END
$$;
REVOKE ALL ON FUNCTION realtime.install_triggers() FROM PUBLIC;

CREATE FUNCTION realtime.follow_publication() RETURNS event_trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ''
AS $$
BEGIN
  PERFORM realtime.install_triggers();
END
$$;
REVOKE ALL ON FUNCTION realtime.follow_publication() FROM PUBLIC;

-- Publication commands name the tables directly; new tables and moved ones join a publication
-- that takes all tables or a whole schema.
CREATE EVENT TRIGGER realtime_follow_publication ON ddl_command_end
  WHEN TAG IN ('CREATE PUBLICATION', 'ALTER PUBLICATION', 'DROP PUBLICATION', 'CREATE TABLE',
               'CREATE TABLE AS', 'SELECT INTO', 'ALTER TABLE')
  EXECUTE FUNCTION realtime.follow_publication();

-- The tables published the earlier way move to the publication.
DO $$
DECLARE
  target regclass;
BEGIN
  FOR target IN
    SELECT c.oid::regclass
    FROM realtime.published_tables p
    JOIN pg_namespace n ON n.nspname = p.schema_name
    JOIN pg_class c ON c.relnamespace = n.oid AND c.relname = p.table_name
                   AND c.relkind IN ('r', 'p')
  LOOP
    EXECUTE format('ALTER PUBLICATION supabase_realtime ADD TABLE %s', target);
  END LOOP;
END
$$;

-- Kept for schemas written before the publication: the same as adding the table to it.
CREATE OR REPLACE FUNCTION realtime.publish(schema_name text, table_name text) RETURNS void
LANGUAGE plpgsql SET search_path = ''
AS $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_publication_tables p
                 WHERE p.pubname = 'supabase_realtime'
                   AND p.schemaname = schema_name AND p.tablename = table_name) THEN
    EXECUTE format('ALTER PUBLICATION supabase_realtime ADD TABLE %I.%I', schema_name,
                   table_name);
  END IF;
END
$$;
REVOKE ALL ON FUNCTION realtime.publish(text, text) FROM PUBLIC;

DROP TABLE realtime.published_tables;
