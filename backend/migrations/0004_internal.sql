-- Helpers that row rules, triggers and procedures share. They live outside `public`, so the REST
-- interface (which serves `public` only) never offers them as procedures.

CREATE SCHEMA internal;
GRANT USAGE ON SCHEMA internal TO authenticated, service_role;

-- Keeps `updated_at` for tables whose rows the backend owns the times of.
CREATE FUNCTION internal.touch_updated_at() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
  NEW.updated_at := now();
  RETURN NEW;
END
$$;

-- A JSON document as stored: an object as it is; a string holding an object's JSON text (older
-- writers stored documents as text) parsed; anything else counts as empty, so that one bad row
-- never fails a whole read.
CREATE FUNCTION internal.json_document(document jsonb) RETURNS jsonb
LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
  parsed jsonb;
BEGIN
  IF jsonb_typeof(document) = 'object' THEN
    RETURN document;
  END IF;
  IF jsonb_typeof(document) = 'string' THEN
    BEGIN
      parsed := (document #>> '{}')::jsonb;
    EXCEPTION WHEN invalid_text_representation THEN
      RETURN '{}'::jsonb;
    END;
    IF jsonb_typeof(parsed) = 'object' THEN
      RETURN parsed;
    END IF;
  END IF;
  RETURN '{}'::jsonb;
END
$$;

-- A time zone name PostgreSQL knows, else UTC: a profile may hold any text.
CREATE FUNCTION internal.time_zone_or_utc(zone text) RETURNS text
LANGUAGE plpgsql STABLE
AS $$
BEGIN
  IF zone IS NULL OR btrim(zone) = '' THEN
    RETURN 'UTC';
  END IF;
  PERFORM now() AT TIME ZONE zone;
  RETURN zone;
EXCEPTION WHEN invalid_parameter_value THEN
  RETURN 'UTC';
END
$$;

-- A due date as the model writes it: an ISO instant, or a bare calendar day that means local
-- midnight in `zone`. Unreadable text is no date rather than an error.
CREATE FUNCTION internal.care_moment(moment text, zone text) RETURNS timestamptz
LANGUAGE plpgsql STABLE
AS $$
BEGIN
  IF moment IS NULL OR btrim(moment) = '' THEN
    RETURN NULL;
  END IF;
  IF btrim(moment) ~ '^\d{4}-\d{2}-\d{2}$' THEN
    RETURN btrim(moment)::date::timestamp AT TIME ZONE zone;
  END IF;
  RETURN btrim(moment)::timestamptz;
EXCEPTION WHEN data_exception THEN
  RETURN NULL;
END
$$;

-- Times as the client library reads them: UTC with milliseconds and "Z".
CREATE FUNCTION internal.iso(moment timestamptz) RETURNS text
LANGUAGE sql IMMUTABLE
AS $$ SELECT to_char(moment AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"') $$;
