import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { createMemoryRouter, RouterProvider, useLocation } from "react-router";
import { afterEach, describe, expect, it } from "vitest";
import { takeFeedbackSource } from "@features/account/feedback-source";
import { CommandPaletteTrigger } from "@frame/palette/command-palette-trigger";
import type { PalettePlant } from "@frame/palette/palette-entries";
import { PalettePlantsContext } from "@frame/palette/palette-plants";

function Page() {
  const { pathname, search } = useLocation();
  return (
    <>
      <p data-testid="where">{`${pathname}${search}`}</p>
      <CommandPaletteTrigger />
    </>
  );
}

async function renderPalette(
  plants: readonly PalettePlant[] = [{ id: "p1", name: "Monstera", species: "Monstera deliciosa" }],
) {
  const router = createMemoryRouter([{ path: "*", element: <Page /> }], {
    initialEntries: ["/care"],
  });
  render(
    <PalettePlantsContext value={plants}>
      <RouterProvider router={router} />
    </PalettePlantsContext>,
  );
  await act(async () => {
    fireEvent.keyDown(window, { key: "k", ctrlKey: true });
  });
  return { input: await screen.findByRole("combobox"), router };
}

const highlighted = () => screen.getByRole("option", { selected: true }).textContent;

afterEach(cleanup);

describe("the command palette", () => {
  it("opens with Ctrl+K and closes with it again", async () => {
    await renderPalette();
    expect(screen.getByRole("dialog", { name: "Command palette" })).toBeTruthy();
    await act(async () => {
      fireEvent.keyDown(window, { key: "K", ctrlKey: true });
    });
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("wraps the highlight around both ends and resets it when the query changes", async () => {
    const { input } = await renderPalette();
    expect(highlighted()).toBe("Brief");
    fireEvent.keyDown(input, { key: "ArrowUp" });
    expect(highlighted()).toBe("Report a problemBug, crash, or something broken, plus ideas");
    fireEvent.keyDown(input, { key: "ArrowDown" });
    expect(highlighted()).toBe("Brief");
    fireEvent.keyDown(input, { key: "ArrowDown" });
    expect(highlighted()).toBe("Care");
    fireEvent.change(input, { target: { value: "monstera" } });
    expect(highlighted()).toBe("MonsteraMonstera deliciosa");
  });

  it("opens the highlighted entry with Enter, closing the palette first", async () => {
    const { input, router } = await renderPalette();
    fireEvent.change(input, { target: { value: "privacy" } });
    await act(async () => {
      fireEvent.keyDown(input, { key: "Enter" });
    });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(`${router.state.location.pathname}${router.state.location.search}`).toBe(
      "/guardian?section=privacy",
    );
  });

  it("remembers where a problem report was started", async () => {
    const { input } = await renderPalette();
    fireEvent.change(input, { target: { value: "report a problem" } });
    await act(async () => {
      fireEvent.keyDown(input, { key: "Enter" });
    });
    expect(screen.getByTestId("where").textContent).toBe("/guardian?section=feedback");
    expect(takeFeedbackSource()).toBe("/care");
  });

  it("says so when nothing matches", async () => {
    const { input } = await renderPalette();
    fireEvent.change(input, { target: { value: "xylophone" } });
    expect(screen.getByText("Nothing matches that.")).toBeTruthy();
    expect(screen.queryByRole("option")).toBeNull();
  });

  it("shows at most 24 rows", async () => {
    const plants = Array.from({ length: 30 }, (_, at) => ({ id: `p${at}`, name: `Fern ${at}` }));
    const { input } = await renderPalette(plants);
    fireEvent.change(input, { target: { value: "fern" } });
    expect(screen.getAllByRole("option")).toHaveLength(24);
  });
});
