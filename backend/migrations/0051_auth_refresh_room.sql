-- Every refresh rewrites one token row (revoked) and its session (refreshed_at). Neither change
-- touches an indexed column, so PostgreSQL can keep the new row version on the same page without
-- new index entries (a heap-only update), but only when the page has room: packed full, each
-- refresh added an entry to every index of both tables. New pages keep 30 % free for that.
ALTER TABLE auth.refresh_tokens SET (fillfactor = 70);
ALTER TABLE auth.sessions SET (fillfactor = 70);
