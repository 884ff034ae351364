import { cleanup, render, screen } from "@testing-library/react";
import { createMemoryRouter, RouterProvider } from "react-router";
import { afterEach, describe, expect, it, vi } from "vitest";
import { projectSpecimen } from "@features/plants";
import { SanctuaryScreen } from "@features/sanctuary";

const sanctuary = vi.hoisted(() => ({
  current: {} as { data?: unknown; isError?: boolean; isFetching?: boolean; refetch?: () => void },
}));

vi.mock("@features/plants", async (original) => ({
  ...(await original<typeof import("@features/plants")>()),
  useSanctuary: () => sanctuary.current,
  // Photos go through the signed image store, which is not what these cases look at.
  SpecimenImage: () => null,
}));

afterEach(cleanup);

function show() {
  const router = createMemoryRouter([{ path: "*", element: <SanctuaryScreen /> }]);
  render(<RouterProvider router={router} />);
}

const specimen = (id: string, name: string | null, species: string | null) =>
  projectSpecimen({ id, user_id: "u-1", display_name: name, scientific_name: species });

describe("the sanctuary list", () => {
  it("lists each live specimen as a link to its page, and ends with the add tile", () => {
    sanctuary.current = {
      data: [
        specimen("s-1", "Fern", "Nephrolepis exaltata"),
        specimen("s-2", null, "Ficus lyrata"),
      ],
    };
    show();
    const list = screen.getByRole("list", { name: "Your specimens" });
    const links = [...list.querySelectorAll("a")].map((link) => [
      link.textContent,
      link.getAttribute("href"),
    ]);
    expect(links).toEqual([
      ["FernNephrolepis exaltata", "/specimen/s-1"],
      ["Ficus lyrataFicus lyrata", "/specimen/s-2"],
      ["New specimen", "/grow"],
    ]);
  });

  it("offers to add the first plant when there is none", () => {
    sanctuary.current = { data: [] };
    show();
    expect(screen.getByRole("heading", { name: "No specimens yet" })).toBeTruthy();
    expect(screen.getByRole("link", { name: "New specimen" }).getAttribute("href")).toBe("/grow");
  });

  it("says it is loading, then what failed with a way to try again", () => {
    sanctuary.current = {};
    show();
    expect(screen.getByRole("status").textContent).toBe("Loading your Sanctuary…");
    cleanup();
    sanctuary.current = { isError: true, isFetching: false, refetch: vi.fn() };
    show();
    expect(screen.getByRole("alert").textContent).toContain("Couldn't load your collection.");
    expect(screen.getByRole("button", { name: "Try again" })).toBeTruthy();
  });
});
