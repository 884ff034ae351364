-- Today's care plan: the waterings, feedings and progress photos of the caller's live specimens
-- that fall due by the end of today in the caller's time zone (the profile's, else UTC).
--
-- The page lists a watering, feeding or photo task for today only when its key is in this plan,
-- so a missing row hides a task: when in doubt a row is listed. A due date comes from the
-- model's next care dates, moved later by an active snooze (and, for feeding, by a pause); a
-- thirsty or critically dry plant needs water today whatever its date, unless its watering is
-- snoozed. An unreadable date is no date, never an error that would empty the whole plan.
CREATE FUNCTION public.care_plan_today()
RETURNS TABLE (out_specimen_id uuid, out_action text, out_eff_next text,
               out_days_overdue integer)
LANGUAGE plpgsql STABLE SECURITY INVOKER SET search_path = ''
AS $$
DECLARE
  caller uuid := auth.uid();
  zone text;
  today date;
  day_end timestamptz;
BEGIN
  IF caller IS NULL THEN
    RAISE EXCEPTION 'care_plan_today needs a signed-in user' USING ERRCODE = '42501';
  END IF;
  zone := internal.time_zone_or_utc(
    (SELECT p.timezone FROM public.profiles p WHERE p.user_id = caller));
  today := (now() AT TIME ZONE zone)::date;
  day_end := (today + 1)::timestamp AT TIME ZONE zone;

  RETURN QUERY
  WITH live AS (
    SELECT s.id, internal.json_document(s.shadow_state) AS shadow
    FROM public.specimens_v4 s
    WHERE s.user_id = caller AND s.archived_at IS NULL
  ), dated AS (
    SELECT live.id, a.action,
           internal.care_moment(internal.json_document(live.shadow -> 'next_care_events')
                                  ->> a.event, zone) AS next,
           CASE WHEN a.action = 'fertilizer' THEN
             internal.care_moment(internal.json_document(live.shadow -> 'next_care_events')
                                    ->> 'fertilize_paused_until', zone)
           END AS paused_until,
           a.action = 'water' AND (live.shadow ->> 'status' = 'thirsty'
                                   OR live.shadow ->> 'moisture_status' = 'Critically Dry')
             AS thirsty
    FROM live
    CROSS JOIN (VALUES ('water', 'watering'), ('fertilizer', 'fertilizing'), ('photo', 'photo'))
      AS a(action, event)
  ), moved AS (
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
         greatest(0, today - (moved.effective AT TIME ZONE zone)::date)::integer
  FROM moved
  WHERE (moved.effective IS NOT NULL AND moved.effective < day_end)
     OR (moved.thirsty AND moved.snoozed_until IS NULL)
  ORDER BY moved.id, moved.action;
END
$$;

REVOKE ALL ON FUNCTION public.care_plan_today() FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.care_plan_today() TO authenticated;
