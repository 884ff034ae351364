-- The user object goes out with every session and every refresh, and changes far more rarely.
-- Built on every read it cost as much as the rest of a refresh; now it is kept ready in its
-- row, rebuilt whenever the user or one of their identities changes.
ALTER TABLE auth.users ADD COLUMN document jsonb;

-- The object of one user row as it is being stored; identities come from their table.
CREATE FUNCTION auth.build_user_document(u auth.users) RETURNS jsonb
LANGUAGE plpgsql STABLE
AS $$
BEGIN
  RETURN jsonb_build_object(
    'id', u.id,
    'aud', 'authenticated',
    'role', 'authenticated',
    'email', u.email,
    'email_confirmed_at', auth.iso(u.email_confirmed_at),
    'phone', '',
    'confirmation_sent_at', auth.iso(u.confirmation_sent_at),
    'recovery_sent_at', auth.iso(u.recovery_sent_at),
    'confirmed_at', auth.iso(u.email_confirmed_at),
    'last_sign_in_at', auth.iso(u.last_sign_in_at),
    'app_metadata', u.raw_app_meta_data,
    'user_metadata', u.raw_user_meta_data,
    'identities', coalesce((
      SELECT jsonb_agg(jsonb_build_object(
               'identity_id', i.id,
               'id', i.provider_id,
               'user_id', i.user_id,
               'identity_data', i.identity_data,
               'provider', i.provider,
               'email', i.identity_data ->> 'email',
               'last_sign_in_at', auth.iso(i.last_sign_in_at),
               'created_at', auth.iso(i.created_at),
               'updated_at', auth.iso(i.updated_at)) ORDER BY i.created_at, i.id)
      FROM auth.identities i WHERE i.user_id = u.id), '[]'::jsonb),
    'created_at', auth.iso(u.created_at),
    'updated_at', auth.iso(u.updated_at),
    'is_anonymous', false);
END
$$;

CREATE FUNCTION auth.keep_user_document() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
  NEW.document := auth.build_user_document(NEW);
  RETURN NEW;
END
$$;
CREATE TRIGGER keep_document BEFORE INSERT OR UPDATE ON auth.users
FOR EACH ROW EXECUTE FUNCTION auth.keep_user_document();

-- An identity added, changed or removed changes its user's object (the one it leaves and the
-- one it joins). When the user itself is being deleted, the update finds no row.
CREATE FUNCTION auth.identity_changed() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
  UPDATE auth.users SET document = NULL
  WHERE id IN (OLD.user_id, NEW.user_id);
  RETURN NULL;
END
$$;
CREATE TRIGGER identity_changed AFTER INSERT OR UPDATE OR DELETE ON auth.identities
FOR EACH ROW EXECUTE FUNCTION auth.identity_changed();

UPDATE auth.users SET document = NULL;
ALTER TABLE auth.users ALTER COLUMN document SET NOT NULL;

CREATE OR REPLACE FUNCTION auth.user_document(target uuid) RETURNS jsonb
LANGUAGE plpgsql STABLE
AS $$
BEGIN
  RETURN (SELECT u.document FROM auth.users u WHERE u.id = target);
END
$$;
