-- Procedures that act on the caller's own profile. Each takes the caller from the token
-- (auth.uid()), never from an argument.

CREATE FUNCTION public.bump_last_active() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ''
AS $$
BEGIN
  IF auth.uid() IS NULL THEN
    RAISE EXCEPTION 'bump_last_active needs a signed-in user' USING ERRCODE = '42501';
  END IF;
  UPDATE public.profiles SET last_active_at = now() WHERE user_id = auth.uid();
END
$$;

-- One preference value as it may be stored, or an error naming what is wrong with it. The keys
-- are those the page knows; an empty text for an away day means "no day".
CREATE FUNCTION internal.notification_preference(key text, value jsonb) RETURNS jsonb
LANGUAGE plpgsql IMMUTABLE
AS $$
BEGIN
  IF key IN ('water', 'fertilizer', 'photo', 'repotting', 'salinity', 'weather_alerts',
             'sensor_stale', 'water_email', 'fertilizer_email', 'photo_email',
             'repotting_email', 'weather_alerts_email', 'sensor_stale_email', 'vacation_mode',
             'weekly_report', 'streams_by_type', 'push_enabled') THEN
    IF jsonb_typeof(value) <> 'boolean' THEN
      RAISE EXCEPTION 'notification preference % must be true or false', key
        USING ERRCODE = '22023';
    END IF;
    RETURN value;
  END IF;
  IF key IN ('quiet_hours_start', 'quiet_hours_end') THEN
    IF jsonb_typeof(value) <> 'string' OR value #>> '{}' !~ '^([01]?[0-9]|2[0-3]):[0-5][0-9]$' THEN
      RAISE EXCEPTION 'notification preference % must be a time of day such as "07:00"', key
        USING ERRCODE = '22023';
    END IF;
    RETURN value;
  END IF;
  IF key IN ('away_from', 'away_until') THEN
    IF jsonb_typeof(value) = 'null' OR value = '""'::jsonb THEN
      RETURN 'null'::jsonb;
    END IF;
    IF jsonb_typeof(value) = 'string' AND value #>> '{}' ~ '^\d{4}-\d{2}-\d{2}$' THEN
      BEGIN
        PERFORM (value #>> '{}')::date;
        RETURN value;
      EXCEPTION WHEN data_exception THEN
        NULL;  -- a well-formed but impossible day, such as 2025-02-30
      END;
    END IF;
    RAISE EXCEPTION 'notification preference % must be a day such as "2025-07-14" or null', key
      USING ERRCODE = '22023';
  END IF;
  RAISE EXCEPTION 'unknown notification preference: %', key USING ERRCODE = '22023';
END
$$;

-- A shallow merge of `p_patch` into the caller's preferences; answers the merged object. All
-- keys are checked before anything is written.
CREATE FUNCTION public.merge_notification_preferences(p_patch jsonb) RETURNS jsonb
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ''
AS $$
DECLARE
  caller uuid := auth.uid();
  checked jsonb := '{}'::jsonb;
  entry record;
  merged jsonb;
BEGIN
  IF caller IS NULL THEN
    RAISE EXCEPTION 'merge_notification_preferences needs a signed-in user'
      USING ERRCODE = '42501';
  END IF;
  IF jsonb_typeof(p_patch) IS DISTINCT FROM 'object' THEN
    RAISE EXCEPTION 'p_patch must be a JSON object' USING ERRCODE = '22023';
  END IF;
  FOR entry IN SELECT key, value FROM jsonb_each(p_patch) LOOP
    checked := checked || jsonb_build_object(entry.key,
                                             internal.notification_preference(entry.key,
                                                                              entry.value));
  END LOOP;
  UPDATE public.profiles
     SET notification_preferences = notification_preferences || checked
   WHERE user_id = caller
  RETURNING notification_preferences INTO merged;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'this account has no profile' USING ERRCODE = 'P0002';
  END IF;
  RETURN merged;
END
$$;

REVOKE ALL ON FUNCTION public.bump_last_active(), public.merge_notification_preferences(jsonb)
  FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.bump_last_active(), public.merge_notification_preferences(jsonb)
  TO authenticated;
