-- Inviting, revoking and accepting plant sitters. The grants table is written only here. The
-- caller is always the token's user; the guardian's window comes from their own away days, and
-- the sitter's address from their own confirmed account, never from an argument.

-- Creates a pending grant for the address, or renews the caller's open grant for it, ending the
-- instant after the guardian's return day (midnight in the guardian's time zone).
CREATE FUNCTION public.create_plant_sitter_grant(p_sitter_email text)
RETURNS public.plant_sitter_grants
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ''
AS $$
DECLARE
  caller uuid := auth.uid();
  address text := lower(btrim(p_sitter_email));
  preferences jsonb;
  zone text;
  return_day text;
  ends timestamptz;
  granted public.plant_sitter_grants;
BEGIN
  IF caller IS NULL THEN
    RAISE EXCEPTION 'create_plant_sitter_grant needs a signed-in user' USING ERRCODE = '42501';
  END IF;
  IF address IS NULL OR address !~ '^[^@[:space:]]+@[^@[:space:]]+\.[^@[:space:]]+$' THEN
    RAISE EXCEPTION 'invalid sitter email' USING ERRCODE = '22023';
  END IF;
  SELECT p.notification_preferences, internal.time_zone_or_utc(p.timezone)
    INTO preferences, zone
    FROM public.profiles p WHERE p.user_id = caller;
  return_day := nullif(preferences ->> 'away_until', '');
  IF return_day IS NULL THEN
    RAISE EXCEPTION 'The away window needs an end date before a sitter can be invited'
      USING ERRCODE = '22023';
  END IF;
  ends := (return_day::date + 1)::timestamp AT TIME ZONE zone;
  IF ends <= now() THEN
    RAISE EXCEPTION 'The away window has already ended' USING ERRCODE = '22023';
  END IF;

  INSERT INTO public.plant_sitter_grants (guardian_user_id, sitter_email, expires_at)
  VALUES (caller, address, ends)
  ON CONFLICT (guardian_user_id, sitter_email) WHERE status IN ('pending', 'active')
  DO UPDATE SET expires_at = EXCLUDED.expires_at
  RETURNING * INTO granted;
  RETURN granted;
END
$$;

-- Ends one of the caller's grants. Revoking a grant twice is no error; a grant that is not the
-- caller's is not found.
CREATE FUNCTION public.revoke_plant_sitter_grant(p_id uuid) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ''
AS $$
BEGIN
  IF auth.uid() IS NULL THEN
    RAISE EXCEPTION 'revoke_plant_sitter_grant needs a signed-in user' USING ERRCODE = '42501';
  END IF;
  UPDATE public.plant_sitter_grants
     SET status = 'revoked', revoked_at = coalesce(revoked_at, now())
   WHERE id = p_id AND guardian_user_id = auth.uid();
  IF NOT FOUND THEN
    RAISE EXCEPTION 'no sitter grant % of yours', p_id USING ERRCODE = 'P0002';
  END IF;
END
$$;

-- Accepts every pending, unexpired invite addressed to the caller's confirmed e-mail address and
-- answers the grants accepted.
CREATE FUNCTION public.accept_pending_plant_sitter_invites()
RETURNS SETOF public.plant_sitter_grants
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ''
AS $$
DECLARE
  caller uuid := auth.uid();
  address text;
BEGIN
  IF caller IS NULL THEN
    RAISE EXCEPTION 'accept_pending_plant_sitter_invites needs a signed-in user'
      USING ERRCODE = '42501';
  END IF;
  SELECT lower(u.email) INTO address FROM auth.users u
   WHERE u.id = caller AND u.email_confirmed_at IS NOT NULL;
  IF address IS NULL THEN
    RETURN;
  END IF;
  RETURN QUERY
    UPDATE public.plant_sitter_grants g
       SET status = 'active', sitter_user_id = caller, accepted_at = now()
     WHERE g.sitter_email = address AND g.status = 'pending' AND g.expires_at > now()
       AND g.guardian_user_id <> caller
    RETURNING g.*;
END
$$;

REVOKE ALL ON FUNCTION public.create_plant_sitter_grant(text),
  public.revoke_plant_sitter_grant(uuid), public.accept_pending_plant_sitter_invites()
  FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.create_plant_sitter_grant(text),
  public.revoke_plant_sitter_grant(uuid), public.accept_pending_plant_sitter_invites()
  TO authenticated;
