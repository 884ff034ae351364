import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, removeFakeShell } from "../../support/fake-shell";

// The client at the page's edge: each test scripts the library's replies.
const library = vi.hoisted(() => ({ signInWithOAuth: vi.fn(), exchangeCodeForSession: vi.fn() }));

vi.mock("@core/data/supabase-client", () => ({
  loadSupabaseClient: async () => ({ auth: library }),
}));

const { establishSessionFromCallback, parseOAuthCallback } =
  await import("@features/auth/oauth-callback");
const { startDesktopOAuth } = await import("@features/auth/desktop-oauth");
const { DESKTOP_OAUTH_RETURN_URL } = await import("@core/config/settings");

afterEach(() => {
  library.signInWithOAuth.mockReset();
  library.exchangeCodeForSession.mockReset();
  removeFakeShell();
});

describe("parseOAuthCallback", () => {
  it.each([
    ["fernholt://auth-callback?code=abc-123", { kind: "code", code: "abc-123" }],
    ["http://127.0.0.1:54321/sanctuary?state=x&code=c0de", { kind: "code", code: "c0de" }],
    ["fernholt://auth-callback?error=access_denied&error_description=No", null],
    ["fernholt://auth-callback?code=", null],
    ["fernholt://auth-callback", null],
    ["not an address", null],
  ])("%s", (url, expected) => {
    expect(parseOAuthCallback(url)).toEqual(expected);
  });
});

describe("establishSessionFromCallback", () => {
  const session = { access_token: "t", user: { id: "u1" } };

  it("exchanges the code for the session", async () => {
    library.exchangeCodeForSession.mockResolvedValue({ data: { session }, error: null });
    await expect(establishSessionFromCallback("http://x/?code=abc")).resolves.toBe(session);
    expect(library.exchangeCodeForSession).toHaveBeenCalledWith("abc");
  });

  it.each([
    [
      "fernholt://auth-callback?error=access_denied",
      null,
      "OAuth callback carried no authorization code",
    ],
    [
      "fernholt://auth-callback?code=abc",
      { data: { session: null }, error: null },
      "OAuth code exchange returned no session",
    ],
    [
      "fernholt://auth-callback?code=abc",
      { data: { session: null }, error: new Error("bad_code_verifier") },
      "bad_code_verifier",
    ],
  ])("%s with %o fails with %s", async (url, reply, message) => {
    library.exchangeCodeForSession.mockResolvedValue(reply);
    await expect(establishSessionFromCallback(url)).rejects.toThrow(message);
  });
});

describe("startDesktopOAuth", () => {
  it("opens the provider's page in the system browser, returning to the site's return page", async () => {
    const shell = installFakeShell();
    library.signInWithOAuth.mockResolvedValue({
      data: { url: "http://127.0.0.1:54321/auth/v1/authorize?provider=apple" },
      error: null,
    });
    await startDesktopOAuth("apple");
    expect(library.signInWithOAuth).toHaveBeenCalledWith({
      provider: "apple",
      options: { redirectTo: DESKTOP_OAUTH_RETURN_URL, skipBrowserRedirect: true },
    });
    expect(DESKTOP_OAUTH_RETURN_URL).toMatch(/\/auth\/desktop-callback$/);
    expect(shell.invocations).toEqual([
      {
        command: "open_external",
        args: { url: "http://127.0.0.1:54321/auth/v1/authorize?provider=apple" },
      },
    ]);
  });

  it("fails without an address and opens nothing", async () => {
    const shell = installFakeShell();
    library.signInWithOAuth.mockResolvedValue({ data: { url: null }, error: null });
    await expect(startDesktopOAuth("google")).rejects.toThrow(
      "Supabase did not return an OAuth URL",
    );
    expect(shell.invocations).toEqual([]);
  });
});
