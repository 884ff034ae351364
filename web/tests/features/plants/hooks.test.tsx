import { act, cleanup, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { DataProvider } from "@core/data/data-provider";
import { createQueryClient } from "@core/data/query-client";
import { qk } from "@core/data/query-keys";
import {
  projectSpecimen,
  useArchiveSpecimen,
  useDeleteSpecimen,
  useEditSpecimenMetadata,
  useSanctuary,
  useSpecimen,
  useSpecimenHistory,
  useUpdateSpecimen,
  type Specimen,
} from "@features/plants";
import { fakeTables, type FakeTablesOptions } from "./fake-tables";

const ID = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

const backend = vi.hoisted(() => ({
  current: null as unknown,
  auth: { user: { id: "u1" } as { id: string } | null, status: "authenticated" as string },
}));

vi.mock("@core/data/supabase-client", () => ({
  loadSupabaseClient: () => Promise.resolve(backend.current),
}));
vi.mock("@features/auth/use-auth", () => ({ useAuth: () => backend.auth }));

function setUp(options: FakeTablesOptions = {}) {
  const fake = fakeTables(options);
  backend.current = fake.client;
  const cache = createQueryClient();
  const wrapper = ({ children }: { children: ReactNode }) => (
    <DataProvider client={cache}>{children}</DataProvider>
  );
  return { ...fake, cache, wrapper };
}

const FERN: Specimen = projectSpecimen({ id: ID, user_id: "u1", display_name: "Fern" });

afterEach(() => {
  cleanup();
  backend.auth = { user: { id: "u1" }, status: "authenticated" };
});

describe("useUpdateSpecimen", () => {
  it("shows the new name at once and puts the old one back when the write fails", async () => {
    let release: (answer: { error: unknown }) => void = () => undefined;
    const { cache, wrapper } = setUp();
    backend.current = {
      from: () => ({
        update: () => ({ eq: () => new Promise((resolve) => (release = resolve)) }),
      }),
    };
    cache.setQueryData(qk.specimen(ID), FERN);
    const { result } = renderHook(() => useUpdateSpecimen(), { wrapper });
    act(() => result.current.mutate({ plantId: ID, patch: { display_name: "Boston fern" } }));
    await waitFor(() =>
      expect(cache.getQueryData<Specimen>(qk.specimen(ID))?.name).toBe("Boston fern"),
    );
    act(() => release({ error: { message: "denied" } }));
    await waitFor(() => expect(result.current.isError).toBe(true));
    expect(cache.getQueryData<Specimen>(qk.specimen(ID))?.name).toBe("Fern");
  });
});

describe("useArchiveSpecimen", () => {
  it("marks every collection, archive and signal entry stale, and the specimen", async () => {
    const { cache, wrapper } = setUp();
    const keys = [
      qk.sanctuary("u1"),
      qk.sanctuary("someone-else"),
      qk.archived("u1"),
      qk.notifications("u1"),
      qk.specimen(ID),
      qk.profile("u1"),
    ];
    for (const key of keys) cache.setQueryData(key, []);
    const { result } = renderHook(() => useArchiveSpecimen(), { wrapper });
    await act(() => result.current.mutateAsync(ID));
    expect(keys.map((key) => cache.getQueryState(key)?.isInvalidated)).toEqual([
      true,
      true,
      true,
      true,
      true,
      false,
    ]);
  });
});

describe("useEditSpecimenMetadata", () => {
  const ENVIRONMENT = ["fh", "environment", "u1", "z1"];

  it.each([
    ["a new place marks the environment readings stale too", { location: "Kitchen" }, true],
    ["a new name leaves them", { displayName: "Fern" }, false],
  ])("%s", async (_, patch, environmentStale) => {
    const { cache, wrapper } = setUp({
      answer: (query) =>
        query.operation === "select"
          ? { data: query.table === "user_locations" ? [] : { dna: {}, user_id: "u1" } }
          : {},
      accessToken: null,
    });
    const keys = [qk.specimen(ID), qk.digitalShadow(ID), qk.sanctuary("u1"), ENVIRONMENT];
    for (const key of keys) cache.setQueryData(key, {});
    const { result } = renderHook(() => useEditSpecimenMetadata(), { wrapper });
    await act(() => result.current.mutateAsync({ plantId: ID, patch }));
    expect(keys.map((key) => cache.getQueryState(key)?.isInvalidated)).toEqual([
      true,
      true,
      true,
      environmentStale,
    ]);
  });
});

describe("useDeleteSpecimen", () => {
  it("drops the specimen's own entries and marks the collection stale", async () => {
    const { cache, wrapper } = setUp();
    for (const key of [
      qk.specimen(ID),
      qk.digitalShadow(ID),
      qk.plantImages(ID),
      qk.sanctuary("u1"),
    ])
      cache.setQueryData(key, []);
    const { result } = renderHook(() => useDeleteSpecimen(), { wrapper });
    await act(() => result.current.mutateAsync(ID));
    expect(cache.getQueryData(qk.specimen(ID))).toBeUndefined();
    expect(cache.getQueryData(qk.digitalShadow(ID))).toBeUndefined();
    expect(cache.getQueryData(qk.plantImages(ID))).toBeUndefined();
    expect(cache.getQueryState(qk.sanctuary("u1"))?.isInvalidated).toBe(true);
  });
});

describe("useSanctuary", () => {
  it("reports loading, not an empty collection, while the session is being read", () => {
    backend.auth = { user: null, status: "loading" };
    const { wrapper, queries } = setUp();
    const { result } = renderHook(() => useSanctuary(), { wrapper });
    expect(result.current.isLoading).toBe(true);
    expect(queries).toEqual([]);
  });
});

describe("useSpecimen", () => {
  it("gives up on a missing specimen at once, without the retry a failed read gets", async () => {
    const { wrapper, queries } = setUp({ answer: () => ({ data: null }) });
    const { result } = renderHook(() => useSpecimen(ID), { wrapper });
    await waitFor(() => expect(result.current.isError).toBe(true));
    expect(queries).toHaveLength(1);
  });
});

describe("useSpecimenHistory", () => {
  it("keeps the summary on screen while a new window loads, but never another plant's", async () => {
    const held: ((answer: { data: unknown }) => void)[] = [];
    const { wrapper } = setUp();
    const pending = () => ({
      order: () => ({
        order: () => ({
          range: () => new Promise<{ data: unknown }>((resolve) => held.push(resolve)),
        }),
      }),
    });
    backend.current = {
      from: () => ({ select: () => ({ gte: () => ({ eq: pending }) }) }),
    };
    const { result, rerender } = renderHook(
      ({ id, windowDays }) => useSpecimenHistory(id, { windowDays }),
      { wrapper, initialProps: { id: ID, windowDays: 7 } },
    );
    await waitFor(() => expect(held).toHaveLength(1));
    act(() =>
      held[0]?.({ data: [{ action_type: "water", created_at: new Date().toISOString() }] }),
    );
    await waitFor(() => expect(result.current.data?.totalEvents).toBe(1));

    rerender({ id: ID, windowDays: 30 });
    await waitFor(() => expect(held).toHaveLength(2));
    expect(result.current.data?.dailyCounts).toHaveLength(7);

    rerender({ id: "another-plant", windowDays: 30 });
    await waitFor(() => expect(held).toHaveLength(3));
    expect(result.current.data).toBeUndefined();
  });
});
