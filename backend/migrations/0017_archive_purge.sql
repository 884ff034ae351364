-- Archived specimens are kept for a retention period (30 days) and then removed with everything
-- that hangs off them. The backend's daily job calls this as the service role and then removes
-- the photos it answers: the objects under the specimen's folder in "plant-images"
-- (<owner>/<specimen>/...), the same folder the page empties when a specimen is deleted.
CREATE FUNCTION public.purge_archived_specimens(p_retention_days integer DEFAULT 30)
RETURNS TABLE (bucket text, path text)
LANGUAGE plpgsql SECURITY INVOKER SET search_path = ''
AS $$
BEGIN
  IF p_retention_days IS NULL OR p_retention_days < 0 THEN
    RAISE EXCEPTION 'p_retention_days must be a number of days, 0 or more'
      USING ERRCODE = '22023';
  END IF;
  RETURN QUERY
  WITH purged AS (
    DELETE FROM public.specimens_v4 s
     WHERE s.archived_at IS NOT NULL
       AND s.archived_at < now() - make_interval(days => p_retention_days)
    RETURNING s.id, s.user_id
  )
  SELECT o.bucket_id, o.name::text
  FROM purged
  JOIN storage.objects o
    ON o.bucket_id = 'plant-images'
   AND o.name LIKE purged.user_id::text || '/' || purged.id::text || '/%'
  ORDER BY o.bucket_id, o.name;
END
$$;

REVOKE ALL ON FUNCTION public.purge_archived_specimens(integer) FROM PUBLIC, anon, authenticated;
GRANT EXECUTE ON FUNCTION public.purge_archived_specimens(integer) TO service_role;
