// The schema and accounts the REST suites share: two users, each with plants and signals under
// row rules by auth.uid(), a security-invoker view, a reference table readable by everyone, and
// procedures with named arguments. Created through the cluster's superuser after the backend
// has started, so the backend learns of it the way it learns of any later schema change.
import assert from "node:assert/strict";

import { startBackend } from "../lib/backend.mjs";

export const schemaSql = `
-- The REST suites use small stand-ins of the application's tables under the same names, so the
-- migrated ones make way first.
drop view if exists public.specimen_shadow_v5;
drop table if exists public.care_snoozes, public.notifications, public.user_settings,
  public.specimens_v4 cascade;
create table public.specimens_v4 (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null default auth.uid(),
  display_name text not null,
  image_url text,
  vitality_score numeric,
  tags text[] not null default '{}',
  dna jsonb not null default '{}',
  created_at timestamptz not null default now(),
  archived_at timestamptz
);
create table public.notifications (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null default auth.uid(),
  specimen_id uuid constraint notifications_specimen_id_fkey
    references public.specimens_v4(id) on delete cascade,
  title text not null,
  read boolean not null default false,
  created_at timestamptz not null default now()
);
create table public.user_settings (
  user_id uuid primary key default auth.uid(),
  units text not null default 'metric',
  theme text not null default 'light',
  digest boolean not null default true
);
create table public.care_snoozes (
  id bigint generated always as identity primary key,
  specimen_id uuid not null references public.specimens_v4(id) on delete cascade,
  action text not null,
  snoozed_until date not null,
  note text,
  unique (specimen_id, action)
);
create table public.numbers (n integer primary key, label text);
insert into public.numbers select n, 'n' || n from generate_series(1, 1500) as n;

alter table public.specimens_v4 enable row level security;
alter table public.notifications enable row level security;
alter table public.user_settings enable row level security;
alter table public.care_snoozes enable row level security;
alter table public.numbers enable row level security;
create policy own on public.specimens_v4 for all to authenticated
  using (user_id = auth.uid()) with check (user_id = auth.uid());
create policy own on public.notifications for all to authenticated
  using (user_id = auth.uid()) with check (user_id = auth.uid());
create policy own on public.user_settings for all to authenticated
  using (user_id = auth.uid()) with check (user_id = auth.uid());
create policy through_specimen on public.care_snoozes for all to authenticated
  using (exists (select 1 from public.specimens_v4 s
                 where s.id = specimen_id and s.user_id = auth.uid()))
  with check (exists (select 1 from public.specimens_v4 s
                      where s.id = specimen_id and s.user_id = auth.uid()));
create policy everyone on public.numbers for select to anon, authenticated using (true);

create view public.specimen_shadow_v5 with (security_invoker = true) as
  select id, user_id, display_name, vitality_score, archived_at from public.specimens_v4;

create function public.add_numbers(a integer, b integer default 10) returns integer
  language sql immutable as 'select a + b';
create function public.my_specimens(p_pattern text default '%') returns setof public.specimens_v4
  language sql stable as $$
    select * from public.specimens_v4 where display_name like p_pattern order by display_name
  $$;
create function public.specimen_names() returns setof text
  language sql stable as 'select display_name from public.specimens_v4 order by display_name';
create function public.plan_rows() returns table (out_specimen_id uuid, out_action text)
  language sql stable as $$
    select id, 'water' from public.specimens_v4 order by display_name
  $$;
create function public.bump_vitality(p_id uuid) returns void
  language sql as $$
    update public.specimens_v4 set vitality_score = coalesce(vitality_score, 0) + 1 where id = p_id
  $$;
create function public.fail_loudly(p_reason text) returns integer
  language plpgsql as $$
  begin
    raise exception 'refused: %', p_reason using hint = 'ask again later';
  end
  $$;
create function public.merge_settings(p_patch jsonb) returns jsonb
  language sql as $$
    update public.user_settings
       set units = coalesce(p_patch ->> 'units', units), theme = coalesce(p_patch ->> 'theme', theme)
     where user_id = auth.uid()
    returning to_jsonb(user_settings.*) - 'user_id'
  $$;
create function public.echo_body(jsonb) returns jsonb language sql immutable as 'select $1';
`;

export const password = "Fern-Leaf-2719";

// A backend without e-mail confirmation, the schema, and two signed-in users with clients.
// `args` are more flags for the backend.
export async function startWithUsers({ args = [] } = {}) {
  const backend = await startBackend({ args: ["--confirm-email=false", ...args] });
  await backend.sql(schemaSql);
  const users = {};
  for (const name of ["ada", "ben"]) {
    const client = backend.client();
    const email = `${name}.${Date.now().toString(36)}@example.com`;
    const { data, error } = await client.auth.signUp({ email, password });
    assert.equal(error, null);
    assert.ok(data.session, "sign-up without confirmation gives a session");
    users[name] = {
      client,
      id: data.user.id,
      token: data.session.access_token,
    };
  }
  return { backend, users };
}

// A request to /rest/v1 as it is sent, for what the client does not expose (headers, statuses).
export async function rest(backend, path, { token, method = "GET", headers = {}, body } = {}) {
  const response = await fetch(`${backend.url}/rest/v1/${path}`, {
    method,
    headers: {
      apikey: backend.anonKey,
      ...(token ? { Authorization: `Bearer ${token}` } : {}),
      ...(body === undefined ? {} : { "Content-Type": "application/json" }),
      ...headers,
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  let json = null;
  try {
    json = text === "" ? null : JSON.parse(text);
  } catch {
    json = text;
  }
  return { status: response.status, headers: response.headers, json, text };
}
