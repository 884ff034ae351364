import { act, cleanup, render } from "@testing-library/react";
import { createMemoryRouter, RouterProvider, type To } from "react-router";
import { afterEach, describe, expect, it } from "vitest";
import { GROW_HISTORY_KEY, markerOf } from "@features/propagation/grow/grow-history";
import { INITIAL_STATE } from "@features/propagation/grow/grow-state";
import { next, type GrowEvent } from "@features/propagation/grow/grow-transitions";
import { useGrowHistory, type GrowHistory } from "@features/propagation/grow/use-grow-history";

const KEY = "[null,null,null]";
let wizard: GrowHistory;

function Probe() {
  wizard = useGrowHistory(INITIAL_STATE, KEY);
  return null;
}

type Entry = { pathname: string; state?: unknown };

function mount(entries: Entry[] = [{ pathname: "/brief" }, { pathname: "/grow" }]) {
  const router = createMemoryRouter(
    [
      { path: "/grow", element: <Probe /> },
      { path: "*", element: null },
    ],
    { initialEntries: entries as unknown as To[], initialIndex: entries.length - 1 },
  );
  render(<RouterProvider router={router} />);
  return router;
}

const tick = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

async function send(event: GrowEvent) {
  await act(async () => {
    const changed = next(wizard.current(), event);
    if (event.type === "draft") wizard.update(changed);
    else wizard.go(changed);
  });
  await tick();
}

async function pop(router: ReturnType<typeof mount>, delta: number) {
  await act(() => router.navigate(delta));
  await tick();
}

afterEach(() => {
  cleanup();
  sessionStorage.clear();
});

const seedToEnv: GrowEvent[] = [
  { type: "pick-type", growType: "seed" },
  { type: "draft", fields: { name: "Tomato", species: "Solanum" } },
  { type: "set-seed-identity", name: "Tomato", species: "Solanum" },
  { type: "draft", fields: { location: "Greenhouse" } },
];

describe("useGrowHistory", () => {
  it("gives every step an entry and walks them with back and forward", async () => {
    const router = mount();
    await tick();
    for (const event of seedToEnv) await send(event);
    expect([wizard.state.step, wizard.depth]).toEqual(["seed-env", 2]);
    expect(markerOf(router.state.location.state)?.depth).toBe(2);

    await pop(router, -1);
    expect([wizard.state.step, wizard.state.data.location]).toEqual([
      "seed-identity",
      "Greenhouse",
    ]);
    await pop(router, 1);
    expect([wizard.state.step, wizard.depth]).toEqual(["seed-env", 2]);
  });

  it("finds its step again on a reload of the entry", async () => {
    const router = mount();
    await tick();
    for (const event of seedToEnv) await send(event);
    const reloaded: Entry = {
      pathname: "/grow",
      state: router.state.location.state,
    };
    cleanup();
    mount([reloaded]);
    await tick();
    expect([wizard.state.step, wizard.depth, wizard.state.data.location]).toEqual([
      "seed-env",
      2,
      "Greenhouse",
    ]);
  });

  it("starts over on an entry of another visit", async () => {
    mount();
    await tick();
    for (const event of seedToEnv) await send(event);
    cleanup();
    mount([{ pathname: "/grow", state: { fhGrowStep: { session: "other", depth: 2 } } }]);
    await tick();
    expect([wizard.state.step, wizard.depth]).toEqual(["choice", 0]);
  });

  it("returns from a detour to the review's own entry", async () => {
    const router = mount();
    await tick();
    for (const event of seedToEnv) await send(event);
    await send({ type: "set-seed-env", location: "Greenhouse", light: "medium", humidity: "low" });
    expect([wizard.state.step, wizard.depth]).toEqual(["confirm", 3]);
    await send({ type: "edit-from-review", step: "seed-identity" });
    await send({ type: "set-seed-identity", name: "Cherry", species: "Solanum" });
    await act(() => new Promise((resolve) => setTimeout(resolve, 450)));
    expect([wizard.state.step, wizard.depth, wizard.state.data.name]).toEqual([
      "confirm",
      3,
      "Cherry",
    ]);
    expect(markerOf(router.state.location.state)?.depth).toBe(3);
    await pop(router, -1);
    expect(wizard.state.step).toBe("seed-env");
  });

  it("undoes a back while busy, and unwinds its entries when leaving", async () => {
    const router = mount();
    await tick();
    for (const event of seedToEnv) await send(event);
    wizard.setBusy(true);
    await pop(router, -1);
    expect(wizard.state.step).toBe("seed-env");
    wizard.setBusy(false);

    await act(() => wizard.leave("/specimen/abc"));
    await tick();
    expect(router.state.location.pathname).toBe("/specimen/abc");
    expect(sessionStorage.getItem(GROW_HISTORY_KEY)).toBeNull();
    await pop(router, -1);
    expect(router.state.location.pathname).toBe("/brief");
  });
});
