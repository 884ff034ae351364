-- A plant sitter with an active, unexpired grant may read (and so sign) the photos of the guardian
-- they sit for, in `plant-images` only; nothing else of the guardian's, and no writing. The
-- grants are asked through the sitting helper, which reads them with its owner's rights, so the
-- answer stops the moment a grant is revoked or ends.

CREATE POLICY objects_sitter_read ON storage.objects
  FOR SELECT TO authenticated
  USING (bucket_id = 'plant-images'
         AND storage.top_folder(name) IN (SELECT g::text FROM internal.guardians_sat_for() AS g));
