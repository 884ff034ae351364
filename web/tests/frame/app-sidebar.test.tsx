import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { createMemoryRouter, RouterProvider } from "react-router";
import { afterEach, describe, expect, it, vi } from "vitest";
import { AppSidebar } from "@frame/navigation/app-sidebar";
import { SignedImageStoreProvider } from "@core/data/signed-image-store-provider";
import { setSidebarStartup } from "@core/layout/sidebar-store";

vi.mock("@features/auth/use-auth", () => ({
  useAuth: () => ({ user: { email: "ada@example.com", user_metadata: { full_name: "Ada" } } }),
}));

function renderSidebar(address: string, advancedNav = true) {
  const router = createMemoryRouter(
    [{ path: "*", element: <AppSidebar advancedNav={advancedNav} /> }],
    {
      initialEntries: [address],
    },
  );
  // The account entry reads the profile and its photo; with no signed-in id neither is fetched.
  render(
    <QueryClientProvider client={new QueryClient()}>
      <SignedImageStoreProvider userId={null} loadClient={() => Promise.reject(new Error("none"))}>
        <RouterProvider router={router} />
      </SignedImageStoreProvider>
    </QueryClientProvider>,
  );
}

afterEach(() => {
  cleanup();
  window.localStorage.clear();
});

// The first render loads the icon set, which on a busy machine outlasts the default timeout.
describe("AppSidebar", { timeout: 30_000 }, () => {
  it("collapses to a rail and back, keeping the choice", () => {
    setSidebarStartup("expanded");
    renderSidebar("/brief");
    fireEvent.click(screen.getByRole("button", { name: "Collapse sidebar" }));
    expect(window.localStorage.getItem("fh.web.sidebar.collapsed")).toBe("1");
    expect(screen.getByRole("navigation").style.width).toBe("76px");
    fireEvent.click(screen.getByRole("button", { name: "Expand sidebar" }));
    expect(window.localStorage.getItem("fh.web.sidebar.collapsed")).toBe("0");
    expect(screen.getByRole("navigation").style.width).toBe("248px");
  });

  it("sets the flag at once when a fixed start-up mode is chosen", () => {
    setSidebarStartup("collapsed");
    expect(window.localStorage.getItem("fh.web.sidebar.startup")).toBe("collapsed");
    expect(window.localStorage.getItem("fh.web.sidebar.collapsed")).toBe("1");
  });

  it.each([
    ["/guardian", true],
    ["/guardian?section=profile", false],
  ])("marks the account entry current at %s: %s", (address, current) => {
    setSidebarStartup("expanded");
    renderSidebar(address);
    // The entry is named by what it shows, the name and the role under it.
    const account = screen.getByRole("link", { name: /^Ada\s*Guardian$/ });
    expect(account.getAttribute("aria-current")).toBe(current ? "page" : null);
  });

  it("shows the care group's sub-pages only with advanced navigation", () => {
    setSidebarStartup("expanded");
    renderSidebar("/propagation", false);
    expect(screen.queryByRole("link", { name: "Propagation" })).toBeNull();
    cleanup();
    renderSidebar("/propagation", true);
    expect(screen.getByRole("link", { name: "Propagation" }).getAttribute("aria-current")).toBe(
      "page",
    );
    expect(screen.getByRole("link", { name: "Care" }).getAttribute("aria-current")).toBe("page");
  });
});
