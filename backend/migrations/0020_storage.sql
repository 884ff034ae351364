-- File storage: buckets and the metadata of their objects. The bytes live in the backend's file
-- store, one file per object version, so a row always names a file that was whole before the row
-- was committed. Row rules here decide who reaches which object; the backend only carries out
-- what the caller's statements were allowed to do.

CREATE SCHEMA storage;
GRANT USAGE ON SCHEMA storage TO anon, authenticated, service_role;

CREATE TABLE storage.buckets (
  -- Bucket ids name folders of the file store, so they are kept to a plain alphabet.
  id text PRIMARY KEY CHECK (id ~ '^[a-z0-9][a-z0-9_-]{0,62}$'),
  name text NOT NULL UNIQUE,
  public boolean NOT NULL DEFAULT false,
  file_size_limit bigint CHECK (file_size_limit > 0),
  owner uuid,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE storage.objects (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  bucket_id text NOT NULL REFERENCES storage.buckets,
  -- Byte order, so that the objects of one folder are one range of the index.
  name text COLLATE "C" NOT NULL CHECK (name <> ''),
  owner uuid,
  -- The file that holds this object's bytes; a replaced object gets a new one.
  version uuid NOT NULL UNIQUE,
  -- size, mimetype, cacheControl, eTag, lastModified, contentLength, httpStatusCode
  metadata jsonb NOT NULL DEFAULT '{}',
  user_metadata jsonb,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  last_accessed_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (bucket_id, name)
);

ALTER TABLE storage.buckets ENABLE ROW LEVEL SECURITY;
ALTER TABLE storage.objects ENABLE ROW LEVEL SECURITY;

-- The folder an object lies in at the top of its bucket: by convention its owner's user id.
CREATE FUNCTION storage.top_folder(name text) RETURNS text
LANGUAGE sql IMMUTABLE
AS $$ SELECT split_part(name, '/', 1) $$;

CREATE FUNCTION storage.is_public_bucket(bucket text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = ''
AS $$ SELECT coalesce((SELECT b.public FROM storage.buckets b WHERE b.id = bucket), false) $$;

-- Which buckets exist is no secret; only the service role makes or changes them.
CREATE POLICY buckets_readable ON storage.buckets
  FOR SELECT TO anon, authenticated USING (true);

-- Public buckets hold pictures shipped for everyone (the field guide's): anyone reads them.
CREATE POLICY objects_public_read ON storage.objects
  FOR SELECT TO anon, authenticated USING (storage.is_public_bucket(bucket_id));

-- In a private bucket a signed-in user reaches exactly the objects under their own user-id
-- folder, and what they write there is theirs.
CREATE POLICY objects_own_folder ON storage.objects
  FOR ALL TO authenticated
  USING (NOT storage.is_public_bucket(bucket_id)
         AND storage.top_folder(name) = (SELECT auth.uid())::text)
  WITH CHECK (NOT storage.is_public_bucket(bucket_id)
              AND storage.top_folder(name) = (SELECT auth.uid())::text
              AND owner = (SELECT auth.uid()));

REVOKE ALL ON storage.buckets, storage.objects FROM anon, authenticated;
GRANT SELECT ON storage.buckets TO anon, authenticated;
GRANT SELECT ON storage.objects TO anon;
GRANT SELECT, INSERT, UPDATE, DELETE ON storage.objects TO authenticated;
GRANT ALL ON storage.buckets, storage.objects TO service_role;

INSERT INTO storage.buckets (id, name, public) VALUES
  ('plant-images', 'plant-images', false),
  ('avatars', 'avatars', false),
  ('field-guide', 'field-guide', true);
