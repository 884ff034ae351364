import type { AuthChangeEvent } from "@supabase/supabase-js";
import { act, cleanup, render } from "@testing-library/react";
import { createMemoryRouter, RouterProvider } from "react-router";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, removeFakeShell, type FakeShell } from "../../support/fake-shell";

// The code exchange is the backend client's; each test scripts its outcome.
const exchange = vi.hoisted(() => ({ complete: vi.fn() }));
vi.mock("@features/auth/oauth-callback", () => ({ completeDesktopOAuth: exchange.complete }));

/** The listeners mounted in a fresh page inside (or outside) the shell, at `start`. */
async function mountListeners(start: string, { inShell = true } = {}) {
  vi.resetModules();
  removeFakeShell();
  const shell: FakeShell | null = inShell ? installFakeShell() : null;
  // Which events the page has subscribed to, so that a test sends only once someone listens.
  const subscribed = new Set<string>();
  const global = window.__DESKTOP_SHELL__;
  if (global) {
    const listen = global.listen.bind(global);
    global.listen = (event, handler) => {
      subscribed.add(event);
      return listen(event, handler);
    };
  }
  const { DesktopDeepLinkListener, DesktopMenuListener } = await import("@features/desktop");
  const feedback = await import("@features/account/feedback-source");
  const router = createMemoryRouter(
    [
      {
        path: "*",
        element: (
          <>
            <DesktopMenuListener />
            <DesktopDeepLinkListener />
          </>
        ),
      },
    ],
    { initialEntries: [start] },
  );
  render(<RouterProvider router={router} />);
  const where = () => `${router.state.location.pathname}${router.state.location.search}`;
  const send = async (event: string, payload: unknown) => {
    await vi.waitFor(() => expect(subscribed.has(event)).toBe(true), { timeout: 10_000 });
    await act(async () => shell?.emit(event, payload));
  };
  return { shell, where, send, router, takeFeedbackSource: feedback.takeFeedbackSource };
}

// The first mount compiles the page's modules, which takes a while on a busy machine.
vi.setConfig({ testTimeout: 30_000 });

afterEach(() => {
  cleanup();
  removeFakeShell();
  exchange.complete.mockReset();
});

describe("DesktopMenuListener", () => {
  it.each([
    ["menu-nav-sanctuary", "/sanctuary"],
    ["menu-new-specimen", "/grow"],
    ["menu-preferences", "/guardian"],
    ["menu-help-docs", "/specimen/abc?tab=care"],
    ["tray-show", "/specimen/abc?tab=care"],
  ])("%s leads to %s", async (id, route) => {
    const page = await mountListeners("/specimen/abc?tab=care");
    await page.send("menu", id);
    expect(page.where()).toBe(route);
  });

  it("remembers the page a report was started from for the feedback form", async () => {
    const page = await mountListeners("/specimen/abc?tab=care");
    await page.send("menu", "menu-help-issue");
    expect(page.where()).toBe("/guardian?section=feedback");
    expect(page.takeFeedbackSource()).toBe("/specimen/abc?tab=care");
  });

  it("starts a manual release check", async () => {
    const page = await mountListeners("/brief");
    await page.send("menu", "menu-check-updates");
    await vi.waitFor(() =>
      expect(page.shell!.invocations.map((call) => call.command)).toContain(
        "fetch_release_manifest",
      ),
    );
    expect(page.where()).toBe("/brief");
  });
});

describe("DesktopDeepLinkListener", () => {
  it.each([
    ["fernholt://specimen/abc?tab=care", "/specimen/abc?tab=care"],
    ["FERNHOLT:///care", "/care"],
    ["fernholt://pricing", "/brief"],
    ["fernholt://auth-callbackx?code=abc", "/brief"],
    [42, "/brief"],
  ])("%s leads to %s", async (url, route) => {
    const page = await mountListeners("/brief");
    await page.send("deep-link", url);
    expect(page.where()).toBe(route);
    expect(exchange.complete).not.toHaveBeenCalled();
  });

  // The exchange announces its session as the library does, to the page's recovery tracker.
  const signedInBy = (event: AuthChangeEvent) => async () => {
    const { trackRecoverySession } = await import("@features/auth/recovery-session");
    trackRecoverySession({ onAuthStateChange: (callback) => callback(event, null) });
  };

  it.each<[string, string, () => Promise<unknown>]>([
    ["a sign-in", "/brief", signedInBy("SIGNED_IN")],
    ["a password recovery", "/update-password", signedInBy("PASSWORD_RECOVERY")],
    ["a failed exchange", "/access", () => Promise.reject(new Error("bad_code_verifier"))],
  ])("the return of %s replaces the page with %s", async (_, route, outcome) => {
    exchange.complete.mockImplementation(outcome);
    const page = await mountListeners("/access");
    const before = page.router.state.historyAction;
    await page.send("deep-link", "fernholt://auth-callback?code=abc");
    await vi.waitFor(() => expect(page.where()).toBe(route));
    expect(exchange.complete).toHaveBeenCalledWith("fernholt://auth-callback?code=abc");
    expect([before, page.router.state.historyAction]).toEqual(["POP", "REPLACE"]);
  });

  it("listens to nothing outside the shell", async () => {
    const page = await mountListeners("/brief", { inShell: false });
    const shell = installFakeShell();
    await act(() => new Promise((resolve) => setTimeout(resolve, 50)));
    shell.emit("deep-link", "fernholt://care");
    shell.emit("menu", "menu-nav-care");
    expect(page.where()).toBe("/brief");
  });
});
