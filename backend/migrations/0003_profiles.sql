-- One profile row per account, made by the database when the account is made (the page only
-- reads and updates it), seeded from what the sign-up form attested. Later migrations add the
-- profile's other columns.

CREATE TABLE public.profiles (
  user_id uuid PRIMARY KEY REFERENCES auth.users ON DELETE CASCADE,
  display_name text,
  age_attested_at timestamptz,
  terms_accepted_at timestamptz,
  terms_version text,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);

ALTER TABLE public.profiles ENABLE ROW LEVEL SECURITY;

CREATE POLICY profiles_select_own ON public.profiles
  FOR SELECT TO authenticated USING (user_id = auth.uid());
CREATE POLICY profiles_update_own ON public.profiles
  FOR UPDATE TO authenticated USING (user_id = auth.uid()) WITH CHECK (user_id = auth.uid());

-- Rows are made only by the trigger below and go with their account: the request roles read
-- and update, nothing more.
REVOKE ALL ON public.profiles FROM anon, authenticated;
GRANT SELECT, UPDATE ON public.profiles TO authenticated;
GRANT ALL ON public.profiles TO service_role;

-- Sign-up metadata values are the strings "true" (a JSON true counts as well).
CREATE FUNCTION auth.create_profile() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ''
AS $$
DECLARE
  metadata jsonb := NEW.raw_user_meta_data;
  terms_accepted boolean := metadata ->> 'terms_accepted' = 'true';
BEGIN
  INSERT INTO public.profiles (user_id, display_name, age_attested_at, terms_accepted_at,
                               terms_version)
  VALUES (NEW.id,
          nullif(btrim(metadata ->> 'full_name'), ''),
          CASE WHEN metadata ->> 'age_attested' = 'true' THEN now() END,
          CASE WHEN terms_accepted THEN now() END,
          CASE WHEN terms_accepted THEN nullif(btrim(metadata ->> 'terms_version'), '') END);
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION auth.create_profile() FROM PUBLIC;

CREATE TRIGGER create_profile AFTER INSERT ON auth.users
  FOR EACH ROW EXECUTE FUNCTION auth.create_profile();
