-- Notification rows are written by the backend; their owner reads them, marks them read or
-- unread, and removes them (archiving a plant removes its signals).

CREATE TABLE public.notifications (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL REFERENCES auth.users ON DELETE CASCADE,
  type text NOT NULL,
  severity text,
  title text,
  message text,
  specimen_id uuid CONSTRAINT notifications_specimen_id_fkey
    REFERENCES public.specimens_v4 ON DELETE CASCADE,
  plant_id uuid,
  is_read boolean NOT NULL DEFAULT false,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX notifications_inbox ON public.notifications (user_id, is_read, created_at DESC);
CREATE INDEX notifications_specimen ON public.notifications (specimen_id)
  WHERE specimen_id IS NOT NULL;

ALTER TABLE public.notifications ENABLE ROW LEVEL SECURITY;
CREATE POLICY notifications_read ON public.notifications FOR SELECT TO authenticated
  USING (user_id = (SELECT auth.uid()));
CREATE POLICY notifications_mark ON public.notifications FOR UPDATE TO authenticated
  USING (user_id = (SELECT auth.uid())) WITH CHECK (user_id = (SELECT auth.uid()));
CREATE POLICY notifications_remove ON public.notifications FOR DELETE TO authenticated
  USING (user_id = (SELECT auth.uid()));

REVOKE ALL ON public.notifications FROM anon, authenticated;
GRANT SELECT, INSERT, DELETE ON public.notifications TO authenticated;
GRANT UPDATE (is_read) ON public.notifications TO authenticated;
GRANT ALL ON public.notifications TO service_role;
