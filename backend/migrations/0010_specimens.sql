-- Specimens, the view the page reads their freshest model state from, their photos and their
-- growth history. A sitter with an active grant reads the guardian's live specimens (and, below
-- and in the care tables, what hangs off them); everything else is the owner's alone.

CREATE TABLE public.specimens_v4 (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL DEFAULT auth.uid() REFERENCES auth.users ON DELETE CASCADE,
  display_name text NOT NULL,
  scientific_name text,
  image_url text,
  vitality_score numeric CHECK (vitality_score BETWEEN 0 AND 100),
  last_calibration timestamptz,
  dna jsonb NOT NULL DEFAULT '{}',
  shadow_state jsonb NOT NULL DEFAULT '{}',
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  archived_at timestamptz
);
CREATE INDEX specimens_v4_live ON public.specimens_v4 (user_id, created_at DESC)
  WHERE archived_at IS NULL;
CREATE INDEX specimens_v4_archived ON public.specimens_v4 (user_id, archived_at DESC)
  WHERE archived_at IS NOT NULL;
CREATE INDEX specimens_v4_purge ON public.specimens_v4 (archived_at)
  WHERE archived_at IS NOT NULL;

ALTER TABLE public.specimens_v4 ENABLE ROW LEVEL SECURITY;
CREATE POLICY specimens_v4_read ON public.specimens_v4 FOR SELECT TO authenticated
  USING (user_id = (SELECT auth.uid())
         OR (archived_at IS NULL AND user_id IN (SELECT internal.guardians_sat_for())));
CREATE POLICY specimens_v4_add ON public.specimens_v4 FOR INSERT TO authenticated
  WITH CHECK (user_id = (SELECT auth.uid()));
CREATE POLICY specimens_v4_change ON public.specimens_v4 FOR UPDATE TO authenticated
  USING (user_id = (SELECT auth.uid())) WITH CHECK (user_id = (SELECT auth.uid()));
CREATE POLICY specimens_v4_remove ON public.specimens_v4 FOR DELETE TO authenticated
  USING (user_id = (SELECT auth.uid()));

REVOKE ALL ON public.specimens_v4 FROM anon, authenticated;
GRANT SELECT, INSERT, UPDATE, DELETE ON public.specimens_v4 TO authenticated;
GRANT ALL ON public.specimens_v4 TO service_role;

-- Same rows, same shape, same row rules (it reads the table as the caller).
CREATE VIEW public.specimen_shadow_v5 WITH (security_invoker = true) AS
  SELECT * FROM public.specimens_v4;
REVOKE ALL ON public.specimen_shadow_v5 FROM anon, authenticated;
GRANT SELECT ON public.specimen_shadow_v5 TO authenticated;
GRANT ALL ON public.specimen_shadow_v5 TO service_role;

-- The caller's own specimens, and the live specimens of the guardians the caller sits for: the
-- row rules of the tables that hang off specimens ask these once per statement.
CREATE FUNCTION internal.own_specimen_ids() RETURNS SETOF uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = ''
AS $$ SELECT s.id FROM public.specimens_v4 s WHERE s.user_id = auth.uid() $$;

CREATE FUNCTION internal.sat_specimen_ids() RETURNS SETOF uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = ''
AS $$
  SELECT s.id FROM public.specimens_v4 s
  WHERE s.archived_at IS NULL AND s.user_id IN (SELECT internal.guardians_sat_for())
$$;
REVOKE ALL ON FUNCTION internal.own_specimen_ids(), internal.sat_specimen_ids() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION internal.own_specimen_ids(), internal.sat_specimen_ids()
  TO authenticated, service_role;

CREATE TABLE public.plant_images (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL DEFAULT auth.uid() REFERENCES auth.users ON DELETE CASCADE,
  specimen_id uuid NOT NULL REFERENCES public.specimens_v4 ON DELETE CASCADE,
  image_url text NOT NULL,
  caption text,
  taken_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX plant_images_specimen ON public.plant_images (specimen_id, taken_at DESC);
CREATE INDEX plant_images_user ON public.plant_images (user_id);

ALTER TABLE public.plant_images ENABLE ROW LEVEL SECURITY;
CREATE POLICY plant_images_read ON public.plant_images FOR SELECT TO authenticated
  USING (user_id = (SELECT auth.uid()));
CREATE POLICY plant_images_add ON public.plant_images FOR INSERT TO authenticated
  WITH CHECK (user_id = (SELECT auth.uid())
              AND specimen_id IN (SELECT internal.own_specimen_ids()));
CREATE POLICY plant_images_change ON public.plant_images FOR UPDATE TO authenticated
  USING (user_id = (SELECT auth.uid()))
  WITH CHECK (user_id = (SELECT auth.uid())
              AND specimen_id IN (SELECT internal.own_specimen_ids()));
CREATE POLICY plant_images_remove ON public.plant_images FOR DELETE TO authenticated
  USING (user_id = (SELECT auth.uid()));

-- Written by the backend's model; read by the specimen's owner.
CREATE TABLE public.specimen_growth_snapshots (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  specimen_id uuid NOT NULL REFERENCES public.specimens_v4 ON DELETE CASCADE,
  captured_on date NOT NULL,
  height_cm numeric,
  leaf_count numeric,
  vitality numeric,
  created_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (specimen_id, captured_on)
);
CREATE INDEX specimen_growth_snapshots_day ON public.specimen_growth_snapshots (captured_on);

ALTER TABLE public.specimen_growth_snapshots ENABLE ROW LEVEL SECURITY;
CREATE POLICY specimen_growth_snapshots_read ON public.specimen_growth_snapshots
  FOR SELECT TO authenticated
  USING (specimen_id IN (SELECT internal.own_specimen_ids()));

REVOKE ALL ON public.plant_images, public.specimen_growth_snapshots FROM anon, authenticated;
GRANT SELECT, INSERT, UPDATE, DELETE ON public.plant_images, public.specimen_growth_snapshots
  TO authenticated;
GRANT ALL ON public.plant_images, public.specimen_growth_snapshots TO service_role;
