-- The benchmark's tables: items owned by users, each item under a parent (the embedded
-- resource). Row rules by auth.uid() as an application would write them. :bench_user is the
-- signed-up user who makes the requests; the other 49 owners are plain uuids, since row rules
-- only compare ids and the rows of other owners are what the rules must filter out.
CREATE TABLE public.parents (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL,
  name text NOT NULL
);

CREATE TABLE public.items (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL,
  name text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now(),
  parent_id uuid REFERENCES public.parents
);
CREATE INDEX items_user_created ON public.items (user_id, created_at DESC);

ALTER TABLE public.parents ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.items ENABLE ROW LEVEL SECURITY;
CREATE POLICY parents_own ON public.parents FOR ALL TO authenticated
  USING (user_id = auth.uid()) WITH CHECK (user_id = auth.uid());
CREATE POLICY items_own ON public.items FOR ALL TO authenticated
  USING (user_id = auth.uid()) WITH CHECK (user_id = auth.uid());
GRANT SELECT, INSERT, UPDATE, DELETE ON public.parents, public.items TO authenticated;

CREATE TEMPORARY TABLE owners AS
  SELECT :'bench_user'::uuid AS user_id
  UNION ALL SELECT gen_random_uuid() FROM generate_series(1, 49);

-- Ten parents per owner, 200 items per owner: 10,000 items over 50 users.
INSERT INTO public.parents (user_id, name)
  SELECT user_id, 'parent ' || n FROM owners, generate_series(1, 10) AS n;

INSERT INTO public.items (user_id, name, created_at, parent_id)
  SELECT o.user_id, 'item ' || n, now() - make_interval(mins => n),
         (SELECT p.id FROM public.parents p WHERE p.user_id = o.user_id
          ORDER BY p.name OFFSET (n % 10) LIMIT 1)
  FROM owners o, generate_series(1, 200) AS n;

ANALYZE public.parents;
ANALYZE public.items;
