-- Revoking a grant that is not the caller's is a refusal the caller may read (403), not a
-- server error: the REST interface answers 500 for the no_data_found class.
CREATE OR REPLACE FUNCTION public.revoke_plant_sitter_grant(p_id uuid) RETURNS void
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
    RAISE EXCEPTION 'no sitter grant % of yours', p_id USING ERRCODE = '42501';
  END IF;
END
$$;
