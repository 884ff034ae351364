-- Cheaper token refresh, the busiest write of the authentication endpoints.

-- auth.iso was declared IMMUTABLE around to_char, which is only STABLE; PostgreSQL refuses to
-- inline such a function and runs it as a separate SQL function call each time, a dozen of them
-- for every user document. Declared STABLE it is inlined into the calling statement.
ALTER FUNCTION auth.iso(timestamptz) STABLE;

-- The lineage column stays as a record, but as a foreign key it cost a lookup on every rotation
-- and, having no index, a scan of the whole table for every token deleted with its session.
ALTER TABLE auth.refresh_tokens DROP CONSTRAINT refresh_tokens_parent_fkey;

-- The common case (an unused token of a live session) is now one UPDATE that both finds and
-- revokes the token, instead of a locking SELECT followed by an UPDATE. A concurrent refresh
-- with the same token waits on the row lock, then finds it revoked and takes the grace path
-- below, which sees the successor the first refresh committed.
CREATE OR REPLACE FUNCTION auth.refresh_session(presented_hash text, next_hashes text[],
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
  UPDATE auth.refresh_tokens SET revoked = true, updated_at = now()
  WHERE token_hash = presented_hash AND NOT revoked
  RETURNING * INTO presented;
  IF FOUND THEN
    UPDATE auth.sessions SET refreshed_at = now(), updated_at = now()
    WHERE id = presented.session_id AND (not_after IS NULL OR not_after > now())
    RETURNING * INTO owner;
    IF NOT FOUND THEN
      -- The session has expired; the token it just lost was of no use any more.
      RETURN QUERY SELECT 'session_expired'::text, presented.session_id, 0, NULL::jsonb,
                          NULL::jsonb;
      RETURN;
    END IF;
    INSERT INTO auth.refresh_tokens (token_hash, session_id, parent)
    VALUES (next_hashes[1], owner.id, presented.id);
    RETURN QUERY SELECT 'rotated'::text, owner.id, 1, owner.amr, auth.user_document(owner.user_id);
    RETURN;
  END IF;

  SELECT * INTO presented FROM auth.refresh_tokens WHERE token_hash = presented_hash;
  IF NOT FOUND THEN
    RETURN QUERY SELECT 'not_found'::text, NULL::uuid, 0, NULL::jsonb, NULL::jsonb;
    RETURN;
  END IF;
  SELECT * INTO owner FROM auth.sessions WHERE id = presented.session_id;
  IF owner.not_after IS NOT NULL AND owner.not_after <= now() THEN
    RETURN QUERY SELECT 'session_expired'::text, owner.id, 0, NULL::jsonb, NULL::jsonb;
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
REVOKE ALL ON FUNCTION auth.refresh_session(text, text[], double precision) FROM PUBLIC;
