-- The care log and the snoozes. Neither carries an owner of its own: a row belongs to whoever
-- owns its specimen. A sitter with an active grant reads the guardian's log and adds waterings
-- to it, and can neither change nor remove an entry.

CREATE TABLE public.care_logs (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  specimen_id uuid NOT NULL REFERENCES public.specimens_v4 ON DELETE CASCADE,
  action_type text NOT NULL CHECK (btrim(action_type) <> ''),
  notes text,
  details jsonb,
  created_at timestamptz NOT NULL DEFAULT now(),
  plant_id uuid,
  enriched boolean NOT NULL DEFAULT false,
  enrich_status text,
  enrich_attempts integer NOT NULL DEFAULT 0,
  enrich_dispatched_at timestamptz,
  -- Who logged it: the owner, or a sitter on the owner's behalf.
  logged_by_user_id uuid REFERENCES auth.users ON DELETE SET NULL
);
CREATE INDEX care_logs_specimen ON public.care_logs (specimen_id, created_at DESC);
CREATE INDEX care_logs_specimen_action
  ON public.care_logs (specimen_id, action_type, created_at DESC);
-- The care ledger reads by date alone and leaves the owner to the row rules.
CREATE INDEX care_logs_created ON public.care_logs (created_at DESC);

CREATE FUNCTION internal.stamp_care_log() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
  IF auth.uid() IS NOT NULL THEN
    NEW.logged_by_user_id := auth.uid();
  END IF;
  RETURN NEW;
END
$$;
CREATE TRIGGER care_logs_stamp BEFORE INSERT ON public.care_logs
  FOR EACH ROW EXECUTE FUNCTION internal.stamp_care_log();

ALTER TABLE public.care_logs ENABLE ROW LEVEL SECURITY;
CREATE POLICY care_logs_read ON public.care_logs FOR SELECT TO authenticated
  USING (specimen_id IN (SELECT internal.own_specimen_ids())
         OR specimen_id IN (SELECT internal.sat_specimen_ids()));
CREATE POLICY care_logs_add ON public.care_logs FOR INSERT TO authenticated
  WITH CHECK (specimen_id IN (SELECT internal.own_specimen_ids())
              OR (action_type = 'water' AND specimen_id IN (SELECT internal.sat_specimen_ids())));
CREATE POLICY care_logs_change ON public.care_logs FOR UPDATE TO authenticated
  USING (specimen_id IN (SELECT internal.own_specimen_ids()))
  WITH CHECK (specimen_id IN (SELECT internal.own_specimen_ids()));
CREATE POLICY care_logs_remove ON public.care_logs FOR DELETE TO authenticated
  USING (specimen_id IN (SELECT internal.own_specimen_ids()));

CREATE TABLE public.care_snoozes (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  specimen_id uuid NOT NULL REFERENCES public.specimens_v4 ON DELETE CASCADE,
  action text NOT NULL CHECK (action IN ('water', 'fertilizer', 'photo')),
  snoozed_until timestamptz NOT NULL,
  skip_count integer NOT NULL DEFAULT 0,
  last_snoozed_at timestamptz,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (specimen_id, action)
);
CREATE INDEX care_snoozes_until ON public.care_snoozes (snoozed_until);

ALTER TABLE public.care_snoozes ENABLE ROW LEVEL SECURITY;
CREATE POLICY care_snoozes_own ON public.care_snoozes FOR ALL TO authenticated
  USING (specimen_id IN (SELECT internal.own_specimen_ids()))
  WITH CHECK (specimen_id IN (SELECT internal.own_specimen_ids()));

REVOKE ALL ON public.care_logs, public.care_snoozes FROM anon, authenticated;
GRANT SELECT, INSERT, UPDATE, DELETE ON public.care_logs, public.care_snoozes TO authenticated;
GRANT ALL ON public.care_logs, public.care_snoozes TO service_role;
