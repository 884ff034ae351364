-- What belongs to an account besides its profile: delivery channels, places, consent records and
-- feedback. Every row is its owner's alone and goes with the account.

CREATE TABLE public.user_settings (
  user_id uuid PRIMARY KEY DEFAULT auth.uid() REFERENCES auth.users ON DELETE CASCADE,
  email_notifications boolean NOT NULL DEFAULT true,
  -- Null means "not chosen": the page then falls back to the preferences' push_enabled.
  push_notifications boolean,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE TRIGGER user_settings_touch BEFORE UPDATE ON public.user_settings
  FOR EACH ROW EXECUTE FUNCTION internal.touch_updated_at();

CREATE TABLE public.user_locations (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL DEFAULT auth.uid() REFERENCES auth.users ON DELETE CASCADE,
  name text NOT NULL CHECK (btrim(name) <> ''),
  name_key text,
  type text NOT NULL CHECK (type IN ('indoor', 'outdoor')),
  light_level text,
  facing text,
  is_custom boolean NOT NULL DEFAULT false,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX user_locations_user ON public.user_locations (user_id, created_at);

-- An append-only record: the newest row of a purpose decides, and its time is the backend's.
CREATE TABLE public.consent_events (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL DEFAULT auth.uid() REFERENCES auth.users ON DELETE CASCADE,
  purpose text NOT NULL,
  marketing_granted boolean NOT NULL,
  policy_version text NOT NULL,
  source text NOT NULL,
  user_agent text,
  recorded_at timestamptz NOT NULL DEFAULT clock_timestamp()
);
CREATE INDEX consent_events_newest ON public.consent_events (user_id, purpose, recorded_at DESC);

CREATE TABLE public.user_feedback (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL DEFAULT auth.uid() REFERENCES auth.users ON DELETE CASCADE,
  user_email text NOT NULL DEFAULT '',
  source_page text NOT NULL DEFAULT 'unknown',
  category text NOT NULL
    CHECK (category IN ('bug_report', 'feature_request', 'general', 'other')),
  subject text NOT NULL CHECK (char_length(btrim(subject)) BETWEEN 5 AND 100),
  description text NOT NULL CHECK (char_length(btrim(description)) BETWEEN 10 AND 2000),
  image_urls text[],
  browser_info jsonb,
  status text NOT NULL DEFAULT 'received',
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX user_feedback_newest ON public.user_feedback (user_id, created_at DESC);

ALTER TABLE public.user_settings ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.user_locations ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.consent_events ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.user_feedback ENABLE ROW LEVEL SECURITY;

CREATE POLICY user_settings_own ON public.user_settings FOR ALL TO authenticated
  USING (user_id = (SELECT auth.uid())) WITH CHECK (user_id = (SELECT auth.uid()));
CREATE POLICY user_locations_own ON public.user_locations FOR ALL TO authenticated
  USING (user_id = (SELECT auth.uid())) WITH CHECK (user_id = (SELECT auth.uid()));
CREATE POLICY consent_events_read_own ON public.consent_events FOR SELECT TO authenticated
  USING (user_id = (SELECT auth.uid()));
CREATE POLICY consent_events_add_own ON public.consent_events FOR INSERT TO authenticated
  WITH CHECK (user_id = (SELECT auth.uid()));
CREATE POLICY user_feedback_read_own ON public.user_feedback FOR SELECT TO authenticated
  USING (user_id = (SELECT auth.uid()));
CREATE POLICY user_feedback_add_own ON public.user_feedback FOR INSERT TO authenticated
  WITH CHECK (user_id = (SELECT auth.uid()));

REVOKE ALL ON public.user_settings, public.user_locations, public.consent_events,
  public.user_feedback FROM anon, authenticated;
GRANT SELECT, INSERT, UPDATE, DELETE ON public.user_settings, public.user_locations
  TO authenticated;
-- Consent and feedback are records: their times and the feedback's status are the backend's.
GRANT SELECT, UPDATE, DELETE ON public.consent_events, public.user_feedback TO authenticated;
GRANT INSERT (user_id, purpose, marketing_granted, policy_version, source, user_agent)
  ON public.consent_events TO authenticated;
GRANT INSERT (user_id, user_email, source_page, category, subject, description, image_urls,
              browser_info)
  ON public.user_feedback TO authenticated;
GRANT ALL ON public.user_settings, public.user_locations, public.consent_events,
  public.user_feedback TO service_role;

-- The profile made at sign-up, now with the product-news consent the sign-up form recorded
-- (metadata values are the strings "true", a JSON true counts as well).
CREATE OR REPLACE FUNCTION auth.create_profile() RETURNS trigger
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
  IF metadata ? 'marketing_email' THEN
    INSERT INTO public.consent_events (user_id, purpose, marketing_granted, policy_version,
                                       source)
    VALUES (NEW.id, 'marketing_email', metadata ->> 'marketing_email' = 'true',
            coalesce(nullif(btrim(metadata ->> 'marketing_consent_version'), ''), 'marketing-1'),
            'signup');
  END IF;
  RETURN NEW;
END
$$;
