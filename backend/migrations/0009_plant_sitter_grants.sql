-- Grants of access from a guardian to a plant sitter. Written only by the sitting procedures;
-- the guardian and the sitter a grant names may read it. A grant gives access while it is
-- `active` and its end (the instant after the guardian's return day) lies ahead.

CREATE TABLE public.plant_sitter_grants (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  guardian_user_id uuid NOT NULL REFERENCES auth.users ON DELETE CASCADE,
  sitter_user_id uuid REFERENCES auth.users ON DELETE CASCADE,
  sitter_email text NOT NULL CHECK (sitter_email = lower(btrim(sitter_email))),
  status text NOT NULL DEFAULT 'pending' CHECK (status IN ('pending', 'active', 'revoked')),
  expires_at timestamptz NOT NULL,
  accepted_at timestamptz,
  revoked_at timestamptz,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  CHECK (status = 'pending' OR status = 'revoked' OR sitter_user_id IS NOT NULL)
);
-- One open grant per guardian and address: inviting the address again renews it.
CREATE UNIQUE INDEX plant_sitter_grants_open
  ON public.plant_sitter_grants (guardian_user_id, sitter_email)
  WHERE status IN ('pending', 'active');
CREATE INDEX plant_sitter_grants_guardian
  ON public.plant_sitter_grants (guardian_user_id, created_at DESC);
CREATE INDEX plant_sitter_grants_sitter
  ON public.plant_sitter_grants (sitter_user_id, status, expires_at);
CREATE INDEX plant_sitter_grants_invited
  ON public.plant_sitter_grants (sitter_email) WHERE status = 'pending';
CREATE TRIGGER plant_sitter_grants_touch BEFORE UPDATE ON public.plant_sitter_grants
  FOR EACH ROW EXECUTE FUNCTION internal.touch_updated_at();

ALTER TABLE public.plant_sitter_grants ENABLE ROW LEVEL SECURITY;
CREATE POLICY plant_sitter_grants_read ON public.plant_sitter_grants FOR SELECT TO authenticated
  USING (guardian_user_id = (SELECT auth.uid()) OR sitter_user_id = (SELECT auth.uid()));

REVOKE ALL ON public.plant_sitter_grants FROM anon, authenticated;
GRANT SELECT, INSERT, UPDATE, DELETE ON public.plant_sitter_grants TO authenticated;
GRANT ALL ON public.plant_sitter_grants TO service_role;

-- The guardians the caller sits for right now. Row rules of the shared tables ask this once per
-- statement; it reads the grants with the owner's rights so that the answer never depends on
-- the grants' own row rules.
CREATE FUNCTION internal.guardians_sat_for() RETURNS SETOF uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = ''
AS $$
  SELECT g.guardian_user_id FROM public.plant_sitter_grants g
  WHERE g.sitter_user_id = auth.uid() AND g.status = 'active' AND g.expires_at > now()
$$;
REVOKE ALL ON FUNCTION internal.guardians_sat_for() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION internal.guardians_sat_for() TO authenticated, service_role;
