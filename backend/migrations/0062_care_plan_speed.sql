-- Today's care plan, with the same answers at a fraction of the cost. The cost was in reading
-- stored documents and due dates: the planner copied each step's expressions into every place
-- that used its columns, so each date was read half a dozen times, each time by a PL/pgSQL
-- function whose error handler opens a subtransaction.

-- JSON text that holds a document: parsed, or empty when it is not an object's JSON.
CREATE FUNCTION internal.json_text_document(document jsonb) RETURNS jsonb
LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
  parsed jsonb;
BEGIN
  BEGIN
    parsed := (document #>> '{}')::jsonb;
  EXCEPTION WHEN invalid_text_representation THEN
    RETURN '{}'::jsonb;
  END;
  IF jsonb_typeof(parsed) = 'object' THEN
    RETURN parsed;
  END IF;
  RETURN '{}'::jsonb;
END
$$;

-- A JSON document as stored: an object as it is; a string holding an object's JSON text (older
-- writers stored documents as text) parsed; anything else counts as empty, so that one bad row
-- never fails a whole read.
CREATE OR REPLACE FUNCTION internal.json_document(document jsonb) RETURNS jsonb
LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE jsonb_typeof(document)
    WHEN 'object' THEN document
    WHEN 'string' THEN internal.json_text_document(document)
    ELSE '{}'::jsonb
  END
$$;

-- The old reader of a due date, kept for text in any form: an ISO instant, or a bare calendar
-- day that means local midnight in `zone`. Unreadable text is no date rather than an error, and
-- so is an infinite time ("-infinity" reads as one): counting the days since it would fail,
-- and with it a whole plan.
CREATE OR REPLACE FUNCTION internal.care_moment(moment text, zone text) RETURNS timestamptz
LANGUAGE plpgsql STABLE
AS $$
DECLARE
  read timestamptz;
BEGIN
  IF moment IS NULL OR btrim(moment) = '' THEN
    RETURN NULL;
  END IF;
  IF btrim(moment) ~ '^\d{4}-\d{2}-\d{2}$' THEN
    read := btrim(moment)::date::timestamp AT TIME ZONE zone;
  ELSE
    read := btrim(moment)::timestamptz;
  END IF;
  RETURN CASE WHEN isfinite(read) THEN read END;
EXCEPTION WHEN data_exception THEN
  RETURN NULL;
END
$$;

-- The same reading without a handler for the forms the writers use: the model's instants
-- ("2026-12-17T06:00:00Z"), the page's ("2026-12-17T06:00:00.000Z") and bare days are cast
-- directly, as care_moment would cast them; other text goes to care_moment. A direct cast fails
-- on a field out of range (a 13th month) or a letter among the digits, and then the whole
-- statement fails: the plan then reads every date with care_moment instead.
CREATE FUNCTION internal.care_moment_direct(moment text, zone text) RETURNS timestamptz
LANGUAGE sql STABLE
AS $$
  SELECT CASE
    WHEN moment IS NULL THEN NULL
    WHEN moment LIKE '____-__-__T__:__:__Z' OR moment LIKE '____-__-__T__:__:__.___Z'
      THEN moment::timestamptz
    WHEN moment ~ '^\d{4}-\d{2}-\d{2}$' THEN moment::date::timestamp AT TIME ZONE zone
    ELSE internal.care_moment(moment, zone)
  END
$$;

CREATE TYPE internal.care_plan_row AS (
  specimen_id uuid, action text, eff_next text, days_overdue integer);

-- The plan's rows for `caller`, reading dates directly (`direct`) or with care_moment. Each step
-- is kept apart (MATERIALIZED), so that every document and date is read once, and the date
-- readers receive plain values and are inlined.
CREATE FUNCTION internal.care_plan_rows(caller uuid, zone text, direct boolean)
RETURNS SETOF internal.care_plan_row
LANGUAGE sql STABLE
AS $$
  WITH bounds AS MATERIALIZED (
    SELECT (now() AT TIME ZONE zone)::date AS today,
           ((now() AT TIME ZONE zone)::date + 1)::timestamp AT TIME ZONE zone AS day_end
  ), live AS MATERIALIZED (
    SELECT s.id, internal.json_document(s.shadow_state) AS shadow
    FROM public.specimens_v4 s
    WHERE s.user_id = caller AND s.archived_at IS NULL
  ), events AS MATERIALIZED (
    SELECT live.id, internal.json_document(live.shadow -> 'next_care_events') AS events,
           (live.shadow ->> 'status' = 'thirsty'
            OR live.shadow ->> 'moisture_status' = 'Critically Dry') AS thirsty
    FROM live
  ), texts AS MATERIALIZED (
    SELECT events.id, a.action, events.events ->> a.event AS next_text,
           CASE WHEN a.action = 'fertilizer'
             THEN events.events ->> 'fertilize_paused_until' END AS paused_text,
           a.action = 'water' AND events.thirsty AS thirsty
    FROM events
    CROSS JOIN (VALUES ('water', 'watering'), ('fertilizer', 'fertilizing'), ('photo', 'photo'))
      AS a(action, event)
  ), dated AS MATERIALIZED (
    SELECT texts.id, texts.action, texts.thirsty,
           CASE WHEN direct THEN internal.care_moment_direct(texts.next_text, zone)
                ELSE internal.care_moment(texts.next_text, zone) END AS next,
           CASE WHEN texts.paused_text IS NULL THEN NULL
                WHEN direct THEN internal.care_moment_direct(texts.paused_text, zone)
                ELSE internal.care_moment(texts.paused_text, zone) END AS paused_until
    FROM texts
    WHERE texts.next_text IS NOT NULL OR texts.thirsty
  ), moved AS MATERIALIZED (
    SELECT dated.id, dated.action, dated.thirsty, snooze.snoozed_until,
           CASE WHEN dated.next IS NOT NULL
             THEN greatest(dated.next, dated.paused_until, snooze.snoozed_until)
           END AS effective
    FROM dated
    LEFT JOIN public.care_snoozes snooze
      ON snooze.specimen_id = dated.id AND snooze.action = dated.action
         AND snooze.snoozed_until > now()
  )
  SELECT moved.id, moved.action, internal.iso(moved.effective),
         greatest(0, bounds.today - (moved.effective AT TIME ZONE zone)::date)::integer
  FROM moved, bounds
  WHERE (moved.effective IS NOT NULL AND moved.effective < bounds.day_end)
     OR (moved.thirsty AND moved.snoozed_until IS NULL)
$$;

-- Today's care plan of `owner`: the waterings, feedings and progress photos of their live
-- specimens that fall due by the end of today in their time zone (the profile's, else UTC).
--
-- The page lists a watering, feeding or photo task for today only when its key is in this plan,
-- so a missing row hides a task: when in doubt a row is listed. A due date comes from the
-- model's next care dates, moved later by an active snooze (and, for feeding, by a pause); a
-- thirsty or critically dry plant needs water today whatever its date, unless its watering is
-- snoozed. An unreadable date is no date, never an error that would empty the whole plan.
CREATE FUNCTION internal.care_plan(owner uuid)
RETURNS SETOF internal.care_plan_row
LANGUAGE plpgsql STABLE
AS $$
DECLARE
  zone text := internal.time_zone_or_utc(
    (SELECT p.timezone FROM public.profiles p WHERE p.user_id = owner));
  plan internal.care_plan_row[];
BEGIN
  -- Gathered before anything is returned, so that a retry never adds to rows already given.
  BEGIN
    plan := ARRAY(SELECT r FROM internal.care_plan_rows(owner, zone, true) r);
  EXCEPTION WHEN data_exception THEN
    plan := ARRAY(SELECT r FROM internal.care_plan_rows(owner, zone, false) r);
  END;
  RETURN QUERY SELECT * FROM unnest(plan) p ORDER BY p.specimen_id, p.action;
END
$$;

-- The caller's plan; the row rules still decide which specimens the caller reads.
CREATE OR REPLACE FUNCTION public.care_plan_today()
RETURNS TABLE (out_specimen_id uuid, out_action text, out_eff_next text,
               out_days_overdue integer)
LANGUAGE plpgsql STABLE SECURITY INVOKER SET search_path = ''
AS $$
DECLARE
  caller uuid := auth.uid();
BEGIN
  IF caller IS NULL THEN
    RAISE EXCEPTION 'care_plan_today needs a signed-in user' USING ERRCODE = '42501';
  END IF;
  RETURN QUERY
  SELECT p.specimen_id, p.action, p.eff_next, p.days_overdue FROM internal.care_plan(caller) p;
END
$$;

