-- Storage rules written the way a hosted project writes them: each bucket is granted by its own
-- policies, naming the bucket and the caller's folder through the path helpers below, so a bucket
-- added later reaches nobody until a policy grants it. Schemas brought over from a hosted project
-- use the same helpers and apply unchanged.

-- The folders an object lies in, outermost first ('a/b/c.png' → {a,b}); none for a top-level
-- object.
CREATE FUNCTION storage.foldername(name text) RETURNS text[]
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE SET search_path = ''
AS $$
  SELECT parts[1:array_length(parts, 1) - 1] FROM string_to_array(name, '/') AS parts
$$;

-- The last segment of an object's name: the file itself.
CREATE FUNCTION storage.filename(name text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE SET search_path = ''
AS $$
  SELECT parts[array_length(parts, 1)] FROM string_to_array(name, '/') AS parts
$$;

-- What follows the last dot of the file name ('a/b.tar.gz' → 'gz'); empty when the file name has
-- no dot, so that a file called 'png' never passes for a PNG picture, and a dot in a folder's
-- name never counts.
CREATE FUNCTION storage.extension(name text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE SET search_path = ''
AS $$
  SELECT CASE WHEN position('.' IN file) = 0 THEN ''
              ELSE reverse(split_part(reverse(file), '.', 1)) END
  FROM storage.filename(name) AS file
$$;

GRANT EXECUTE ON FUNCTION storage.foldername(text), storage.filename(text),
  storage.extension(text) TO anon, authenticated, service_role;

DROP POLICY objects_own_folder ON storage.objects;

-- Our private buckets: a signed-in user reaches exactly the objects under their own user-id
-- folder, and what they write there is theirs.
CREATE POLICY plant_images_own_folder ON storage.objects
  FOR ALL TO authenticated
  USING (bucket_id = 'plant-images'
         AND (storage.foldername(name))[1] = (SELECT auth.uid())::text)
  WITH CHECK (bucket_id = 'plant-images'
              AND (storage.foldername(name))[1] = (SELECT auth.uid())::text
              AND owner = (SELECT auth.uid()));

CREATE POLICY avatars_own_folder ON storage.objects
  FOR ALL TO authenticated
  USING (bucket_id = 'avatars'
         AND (storage.foldername(name))[1] = (SELECT auth.uid())::text)
  WITH CHECK (bucket_id = 'avatars'
              AND (storage.foldername(name))[1] = (SELECT auth.uid())::text
              AND owner = (SELECT auth.uid()));

CREATE POLICY feedback_images_own_folder ON storage.objects
  FOR ALL TO authenticated
  USING (bucket_id = 'feedback-images'
         AND (storage.foldername(name))[1] = (SELECT auth.uid())::text)
  WITH CHECK (bucket_id = 'feedback-images'
              AND (storage.foldername(name))[1] = (SELECT auth.uid())::text
              AND owner = (SELECT auth.uid()));

-- The sitter's reading, in the same terms.
DROP POLICY objects_sitter_read ON storage.objects;
CREATE POLICY plant_images_sitter_read ON storage.objects
  FOR SELECT TO authenticated
  USING (bucket_id = 'plant-images'
         AND (storage.foldername(name))[1] IN (SELECT g::text
                                                FROM internal.guardians_sat_for() AS g));

-- Nothing reads the top folder alone any more.
DROP FUNCTION storage.top_folder(text);
