-- Accounts, sessions and the one-time secrets of /auth/v1. Only the backend's own login role
-- reads or writes these tables; the request roles get no privilege on them. Every secret handed
-- to a client (refresh tokens, e-mailed links, authorisation codes) is kept as its SHA-256 only.

CREATE TABLE auth.users (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  email text NOT NULL UNIQUE,  -- as the backend normalises it: trimmed, ASCII in lower case
  encrypted_password text,
  email_confirmed_at timestamptz,
  confirmation_sent_at timestamptz,
  recovery_sent_at timestamptz,
  raw_user_meta_data jsonb NOT NULL DEFAULT '{}'::jsonb,
  raw_app_meta_data jsonb NOT NULL DEFAULT '{}'::jsonb,
  last_sign_in_at timestamptz,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);

-- The ways a person signs in: "email" (password) and the providers.
CREATE TABLE auth.identities (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL REFERENCES auth.users ON DELETE CASCADE,
  provider text NOT NULL,
  provider_id text NOT NULL,
  identity_data jsonb NOT NULL DEFAULT '{}'::jsonb,
  last_sign_in_at timestamptz,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (provider, provider_id)
);
CREATE INDEX identities_user_id ON auth.identities (user_id);

CREATE TABLE auth.sessions (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL REFERENCES auth.users ON DELETE CASCADE,
  user_agent text,
  ip inet,
  aal text NOT NULL DEFAULT 'aal1',
  amr jsonb NOT NULL DEFAULT '[]'::jsonb,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  refreshed_at timestamptz,
  not_after timestamptz
);
CREATE INDEX sessions_user_id ON auth.sessions (user_id);

-- Each refresh token is used once; its successor names it as parent. A revoked token stays
-- until its session ends so that late reuse can be recognised.
CREATE TABLE auth.refresh_tokens (
  id bigserial PRIMARY KEY,
  token_hash text NOT NULL UNIQUE,
  session_id uuid NOT NULL REFERENCES auth.sessions ON DELETE CASCADE,
  parent bigint REFERENCES auth.refresh_tokens ON DELETE SET NULL,
  revoked boolean NOT NULL DEFAULT false,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX refresh_tokens_session_id ON auth.refresh_tokens (session_id);

-- Links sent by e-mail. The PKCE columns are kept when the requesting client used that flow, so
-- that a link opened through GET /verify can end in an authorisation code.
CREATE TABLE auth.one_time_tokens (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL REFERENCES auth.users ON DELETE CASCADE,
  token_type text NOT NULL CHECK (token_type IN ('signup', 'recovery', 'email_change', 'invite')),
  token_hash text NOT NULL UNIQUE,
  relates_to text NOT NULL,
  code_challenge text,
  code_challenge_method text CHECK (code_challenge_method IN ('s256', 'plain')),
  redirect_to text,
  created_at timestamptz NOT NULL DEFAULT now(),
  expires_at timestamptz NOT NULL
);
CREATE INDEX one_time_tokens_user_type ON auth.one_time_tokens (user_id, token_type);

-- A sign-in in progress: a provider flow waiting on the local identity page (state_hash), then an
-- authorisation code waiting to be exchanged (auth_code_hash).
CREATE TABLE auth.flow_state (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  state_hash text UNIQUE,
  auth_code_hash text UNIQUE,
  provider text NOT NULL,
  authentication_method text NOT NULL,
  code_challenge text,
  code_challenge_method text CHECK (code_challenge_method IN ('s256', 'plain')),
  user_id uuid REFERENCES auth.users ON DELETE CASCADE,
  redirect_to text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now(),
  expires_at timestamptz NOT NULL
);

-- Every e-mail the backend sends, delivered or not, for the local outbox page.
CREATE TABLE auth.outbox (
  id bigserial PRIMARY KEY,
  kind text NOT NULL,
  recipient text NOT NULL,
  subject text NOT NULL,
  text_body text NOT NULL,
  html_body text,
  links jsonb NOT NULL DEFAULT '[]'::jsonb,
  created_at timestamptz NOT NULL DEFAULT now()
);

-- Counters of fixed windows, shared by every instance on this database.
CREATE TABLE auth.rate_limits (
  key text NOT NULL,
  window_start timestamptz NOT NULL,
  count integer NOT NULL,
  PRIMARY KEY (key, window_start)
);

REVOKE ALL ON ALL TABLES IN SCHEMA auth FROM PUBLIC, anon, authenticated, service_role;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA auth FROM PUBLIC, anon, authenticated, service_role;

-- Times as the client library reads them: UTC with microseconds and "Z".
CREATE FUNCTION auth.iso(moment timestamptz) RETURNS text
LANGUAGE sql IMMUTABLE STRICT
AS $$ SELECT to_char(moment AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"') $$;

-- The user object of every auth reply and of the access token's claims. PL/pgSQL keeps the
-- statement's plan for the connection; a SQL function would plan it again on every call.
CREATE FUNCTION auth.user_document(target uuid) RETURNS jsonb
LANGUAGE plpgsql STABLE
AS $$
BEGIN
  RETURN (
    SELECT jsonb_build_object(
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
      'is_anonymous', false)
    FROM auth.users u WHERE u.id = target);
END
$$;

-- Opens a session with its first refresh token (given as hash) and records the sign-in.
CREATE FUNCTION auth.start_session(target uuid, first_token_hash text, agent text, address inet,
                                   method text)
RETURNS TABLE (session_id uuid, amr jsonb, user_document jsonb)
LANGUAGE plpgsql
AS $$
DECLARE
  opened auth.sessions%ROWTYPE;
BEGIN
  INSERT INTO auth.sessions (user_id, user_agent, ip, amr, refreshed_at)
  VALUES (target, agent, address,
          jsonb_build_array(jsonb_build_object('method', method,
                                               'timestamp', floor(extract(epoch FROM now()))::bigint)),
          now())
  RETURNING * INTO opened;
  INSERT INTO auth.refresh_tokens (token_hash, session_id) VALUES (first_token_hash, opened.id);
  UPDATE auth.users SET last_sign_in_at = now() WHERE id = target;
  UPDATE auth.identities SET last_sign_in_at = now() WHERE user_id = target;
  RETURN QUERY SELECT opened.id, opened.amr, auth.user_document(target);
END
$$;

-- Rotates a refresh token in one statement. `next_hashes` are the hashes of the tokens that
-- descend from the presented one (its child, grandchild...), which the backend can derive from
-- the presented token: within the grace period a rotated token yields the session's live
-- descendant again (two tabs refreshing at once end up with the same token); after it, reuse
-- means the token leaked, and the whole session ends.
--
-- The rotation commits without waiting for the disk, which roughly doubles the refreshes a small
-- machine can make. What a crash can lose is the last fraction of a second of rotations: a client
-- that got its new token in that moment is then signed out, and nothing becomes usable that was
-- not usable before.
CREATE FUNCTION auth.refresh_session(presented_hash text, next_hashes text[],
                                     grace_seconds double precision)
RETURNS TABLE (outcome text, session_id uuid, issued integer, amr jsonb, user_document jsonb)
LANGUAGE plpgsql
AS $$
DECLARE
  presented auth.refresh_tokens%ROWTYPE;
  descendant auth.refresh_tokens%ROWTYPE;
  owner auth.sessions%ROWTYPE;
BEGIN
  PERFORM set_config('synchronous_commit', 'off', true);
  SELECT * INTO presented FROM auth.refresh_tokens WHERE token_hash = presented_hash FOR UPDATE;
  IF NOT FOUND THEN
    RETURN QUERY SELECT 'not_found'::text, NULL::uuid, 0, NULL::jsonb, NULL::jsonb;
    RETURN;
  END IF;
  SELECT * INTO owner FROM auth.sessions WHERE id = presented.session_id;
  IF owner.not_after IS NOT NULL AND owner.not_after <= now() THEN
    RETURN QUERY SELECT 'session_expired'::text, owner.id, 0, NULL::jsonb, NULL::jsonb;
    RETURN;
  END IF;

  IF NOT presented.revoked THEN
    UPDATE auth.refresh_tokens SET revoked = true, updated_at = now() WHERE id = presented.id;
    INSERT INTO auth.refresh_tokens (token_hash, session_id, parent)
    VALUES (next_hashes[1], owner.id, presented.id);
    UPDATE auth.sessions SET refreshed_at = now(), updated_at = now() WHERE id = owner.id;
    RETURN QUERY SELECT 'rotated'::text, owner.id, 1, owner.amr, auth.user_document(owner.user_id);
    RETURN;
  END IF;

  IF presented.updated_at > now() - make_interval(secs => grace_seconds) THEN
    FOR step IN 1 .. coalesce(array_length(next_hashes, 1), 0) LOOP
      SELECT * INTO descendant FROM auth.refresh_tokens
      WHERE token_hash = next_hashes[step] AND refresh_tokens.session_id = owner.id;
      EXIT WHEN NOT FOUND;
      IF NOT descendant.revoked THEN
        UPDATE auth.sessions SET refreshed_at = now(), updated_at = now() WHERE id = owner.id;
        RETURN QUERY SELECT 'reused'::text, owner.id, step, owner.amr,
                            auth.user_document(owner.user_id);
        RETURN;
      END IF;
    END LOOP;
  END IF;

  DELETE FROM auth.sessions WHERE id = owner.id;
  RETURN QUERY SELECT 'reuse_detected'::text, owner.id, 0, NULL::jsonb, NULL::jsonb;
END
$$;

REVOKE ALL ON FUNCTION auth.user_document(uuid) FROM PUBLIC;
REVOKE ALL ON FUNCTION auth.start_session(uuid, text, text, inet, text) FROM PUBLIC;
REVOKE ALL ON FUNCTION auth.refresh_session(text, text[], double precision) FROM PUBLIC;
