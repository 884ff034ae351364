-- The rest of the profile: onboarding, place and units, care switches, display, the
-- notification preferences and the daily brief. The page updates the profile through filters on
-- `user_id`; the columns the backend owns (preferences, brief, activity) are not open to direct
-- updates: the preferences change only through merge_notification_preferences, which checks
-- every key.

ALTER TABLE public.profiles
  ADD COLUMN has_completed_onboarding boolean NOT NULL DEFAULT false,
  ADD COLUMN onboarding_version integer NOT NULL DEFAULT 0,
  ADD COLUMN onboarding_completed_at timestamptz,
  ADD COLUMN preferred_language text,
  ADD COLUMN units text,
  ADD COLUMN location text,
  ADD COLUMN latitude double precision,
  ADD COLUMN longitude double precision,
  ADD COLUMN timezone text,
  ADD COLUMN weather_enabled boolean NOT NULL DEFAULT false,
  ADD COLUMN rain_auto_water_enabled boolean NOT NULL DEFAULT false,
  ADD COLUMN sensor_auto_water_enabled boolean NOT NULL DEFAULT false,
  ADD COLUMN seasonal_care_enabled boolean NOT NULL DEFAULT false,
  ADD COLUMN naming_style text,
  ADD COLUMN has_pets boolean NOT NULL DEFAULT false,
  ADD COLUMN goals text[] NOT NULL DEFAULT '{}',
  ADD COLUMN indoor_zones_enabled boolean NOT NULL DEFAULT false,
  ADD COLUMN outdoor_zones_enabled boolean NOT NULL DEFAULT false,
  ADD COLUMN sanctuary_name text,
  ADD COLUMN growth_intent text DEFAULT 'maintain',
  ADD COLUMN care_cadence text,
  ADD COLUMN growth_bias text,
  ADD COLUMN interface_tier text,
  ADD COLUMN sensors_enabled boolean NOT NULL DEFAULT false,
  ADD COLUMN propagation_enabled boolean NOT NULL DEFAULT false,
  ADD COLUMN avatar_url text,
  ADD COLUMN notification_preferences jsonb NOT NULL DEFAULT '{}'
    CHECK (jsonb_typeof(notification_preferences) = 'object'),
  ADD COLUMN smart_watering_enabled boolean NOT NULL DEFAULT true,
  ADD COLUMN smart_fertilizing_enabled boolean NOT NULL DEFAULT true,
  ADD COLUMN smart_photos_enabled boolean NOT NULL DEFAULT true,
  ADD COLUMN smart_rotate_enabled boolean NOT NULL DEFAULT true,
  ADD COLUMN smart_mist_enabled boolean NOT NULL DEFAULT true,
  ADD COLUMN rotate_enabled boolean NOT NULL DEFAULT false,
  ADD COLUMN mist_enabled boolean NOT NULL DEFAULT false,
  ADD COLUMN nav_legend_seen_at timestamptz,
  ADD COLUMN app_promo_dismissals jsonb NOT NULL DEFAULT '{}',
  ADD COLUMN daily_brief jsonb,
  ADD COLUMN last_active_at timestamptz;

CREATE TRIGGER profiles_touch BEFORE UPDATE ON public.profiles
  FOR EACH ROW EXECUTE FUNCTION internal.touch_updated_at();

REVOKE UPDATE ON public.profiles FROM authenticated;
GRANT UPDATE (display_name, age_attested_at, terms_accepted_at, terms_version,
              has_completed_onboarding, onboarding_version, onboarding_completed_at,
              preferred_language, units, location, latitude, longitude, timezone,
              weather_enabled, rain_auto_water_enabled, sensor_auto_water_enabled,
              seasonal_care_enabled, naming_style, has_pets, goals, indoor_zones_enabled,
              outdoor_zones_enabled, sanctuary_name, growth_intent, care_cadence, growth_bias,
              interface_tier, sensors_enabled, propagation_enabled, avatar_url,
              smart_watering_enabled, smart_fertilizing_enabled, smart_photos_enabled,
              smart_rotate_enabled, smart_mist_enabled, rotate_enabled, mist_enabled,
              nav_legend_seen_at, app_promo_dismissals, updated_at)
  ON public.profiles TO authenticated;
