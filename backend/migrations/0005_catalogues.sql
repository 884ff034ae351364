-- Reference lists every signed-in user reads and no user writes: nursery pot sizes, soil types
-- and the species records of the field guide.

CREATE TABLE public.pot_sizes (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  volume_liters numeric NOT NULL CHECK (volume_liters > 0),
  diameter_min_cm numeric NOT NULL CHECK (diameter_min_cm > 0),
  diameter_max_cm numeric NOT NULL,
  CHECK (diameter_max_cm >= diameter_min_cm)
);
CREATE INDEX pot_sizes_volume ON public.pot_sizes (volume_liters);

-- Specimens keep a soil type's id in their profile and the page knows the fixed ids' drainage,
-- so the ids never change once published.
CREATE TABLE public.soil_types (
  id uuid PRIMARY KEY,
  name text NOT NULL UNIQUE,
  description text
);

CREATE TABLE public.species (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  canonical_scientific_name text NOT NULL CHECK (btrim(canonical_scientific_name) <> ''),
  cultivar text,
  common_names text[] NOT NULL DEFAULT '{}',
  taxonomy jsonb NOT NULL DEFAULT '{}',   -- family, genus
  sources jsonb NOT NULL DEFAULT '{}',    -- gbif_id, powo_id, ..., reference_image
  confidence numeric,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);
-- One record per name and cultivar, so that loading the field guide again updates in place.
CREATE UNIQUE INDEX species_name_cultivar
  ON public.species (canonical_scientific_name, coalesce(cultivar, ''));
CREATE TRIGGER species_touch BEFORE UPDATE ON public.species
  FOR EACH ROW EXECUTE FUNCTION internal.touch_updated_at();

ALTER TABLE public.pot_sizes ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.soil_types ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.species ENABLE ROW LEVEL SECURITY;

CREATE POLICY pot_sizes_read ON public.pot_sizes FOR SELECT TO authenticated USING (true);
CREATE POLICY soil_types_read ON public.soil_types FOR SELECT TO authenticated USING (true);
CREATE POLICY species_read ON public.species FOR SELECT TO authenticated USING (true);

-- Writes are granted so that a refused one matches no row instead of failing; no policy admits
-- them.
REVOKE ALL ON public.pot_sizes, public.soil_types, public.species FROM anon, authenticated;
GRANT SELECT, INSERT, UPDATE, DELETE ON public.pot_sizes, public.soil_types, public.species
  TO authenticated;
GRANT ALL ON public.pot_sizes, public.soil_types, public.species TO service_role;
