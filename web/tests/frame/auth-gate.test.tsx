import { onlineManager, type QueryClient } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { createMemoryRouter, RouterProvider, useLocation } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { DataProvider } from "@core/data/data-provider";
import { createQueryClient } from "@core/data/query-client";
import { useQuery } from "@core/data/use-query";
import { profileQueryOptions } from "@features/account/profile/use-profile";
import type { AuthState } from "@features/auth/use-auth";
import { AuthGate } from "@frame/gates/auth-gate";
import { RequireSession } from "@frame/gates/require-session";

const session = vi.hoisted(() => ({ current: {} as Partial<AuthState> }));
// The backend's `profiles` table as the gates reach it, through the profile's own reads and writes.
const profile = vi.hoisted(() => ({
  row: null as Record<string, unknown> | null,
  failed: false,
  reads: 0,
  attestations: 0,
  attestationSaved: true,
}));

vi.mock("@features/auth/use-auth", () => ({ useAuth: () => session.current }));
vi.mock("@core/data/supabase-client", () => ({
  loadSupabaseClient: async () => ({
    from: (table: string) => {
      expect(table).toBe("profiles");
      return {
        select: () => ({
          eq: () => ({
            maybeSingle: async () => {
              profile.reads += 1;
              return profile.failed
                ? { data: null, error: new Error("backend down") }
                : { data: profile.row, error: null };
            },
          }),
        }),
        update: (columns: Record<string, unknown>) => ({
          eq: async () => {
            profile.attestations += 1;
            if (!profile.attestationSaved) return { error: new Error("refused") };
            profile.row = { ...profile.row, ...columns };
            return { error: null };
          },
        }),
      };
    },
  }),
}));

const USER = { id: "u-1" };
const signedIn = (): Partial<AuthState> => ({
  status: "authenticated",
  user: USER as AuthState["user"],
  unreachable: false,
  retry: vi.fn(),
});

function Where() {
  const { pathname, search } = useLocation();
  return <p data-testid="where">{`${pathname}${search}`}</p>;
}

let cache: QueryClient;

function renderAt(address: string, guard: (children: ReactNode) => ReactNode) {
  const router = createMemoryRouter(
    [
      { path: "/care", element: guard(<p>Care screen</p>) },
      { path: "/notifications", element: guard(<p>Signals</p>) },
      { path: "*", element: <Where /> },
    ],
    { initialEntries: [address] },
  );
  render(
    <DataProvider client={cache}>
      <RouterProvider router={router} />
    </DataProvider>,
  );
  return router;
}

const gate = (children: ReactNode) => <AuthGate>{children}</AuthGate>;

beforeEach(() => {
  profile.row = {
    age_attested_at: "2026-01-01T00:00:00Z",
    has_completed_onboarding: true,
    onboarding_version: 6,
  };
  profile.failed = false;
  profile.reads = 0;
  profile.attestations = 0;
  profile.attestationSaved = true;
  cache = createQueryClient();
  window.sessionStorage.clear();
  window.localStorage.clear();
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  onlineManager.setOnline(true);
});

function ProfileName() {
  const { data } = useQuery(profileQueryOptions(USER.id));
  return <p>{data ? `Name: ${data.displayName}` : "No name yet"}</p>;
}

describe("AuthGate", () => {
  it("sends an anonymous visitor to sign in with the path and query to come back to", async () => {
    session.current = { status: "anonymous", user: null, unreachable: false, retry: vi.fn() };
    renderAt("/care?filter=today", gate);
    expect((await screen.findByTestId("where")).textContent).toBe(
      "/access?next=%2Fcare%3Ffilter%3Dtoday",
    );
  });

  it("shows the screen once both gates pass", async () => {
    session.current = signedIn();
    renderAt("/care", gate);
    expect(await screen.findByText("Care screen")).toBeTruthy();
    expect(screen.queryByText("Finish calibrating your sanctuary")).toBeNull();
  });

  it("asks for attestation before onboarding, then sends the user to onboarding", async () => {
    session.current = signedIn();
    profile.row = { age_attested_at: null, has_completed_onboarding: false };
    const router = renderAt("/care", gate);
    expect(await screen.findByText("Before you continue")).toBeTruthy();
    expect(router.state.location.pathname).toBe("/care");

    fireEvent.click(screen.getByRole("button", { name: "Confirm and continue" }));
    expect(screen.getByRole("alert").textContent).toBe(
      "You must accept the Terms of Service and Privacy Policy to create an account.",
    );
    fireEvent.click(screen.getByRole("checkbox", { name: /I accept the/ }));
    fireEvent.click(screen.getByRole("button", { name: "Confirm and continue" }));
    expect(screen.getByRole("alert").textContent).toBe("Confirm you're 16 or older to continue.");
    expect(profile.attestations).toBe(0);

    fireEvent.click(screen.getByRole("checkbox", { name: "I am 16 or older." }));
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Confirm and continue" }));
    });
    expect(profile.attestations).toBe(1);
    expect((await screen.findByTestId("where")).textContent).toBe("/onboarding");
  });

  it("keeps the gate up with its message when the attestation is not saved", async () => {
    session.current = signedIn();
    profile.row = { age_attested_at: null };
    profile.attestationSaved = false;
    renderAt("/care", gate);
    fireEvent.click(await screen.findByRole("checkbox", { name: /I accept the/ }));
    fireEvent.click(screen.getByRole("checkbox", { name: "I am 16 or older." }));
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Confirm and continue" }));
    });
    expect(screen.getByRole("alert").textContent).toBe(
      "Something interrupted access to your Sanctuary. Try again in a moment.",
    );
    expect(screen.getByText("Before you continue")).toBeTruthy();
  });

  it("sends an account onboarded under an older version through the wizard again", async () => {
    session.current = signedIn();
    profile.row = {
      age_attested_at: "2026-01-01T00:00:00Z",
      has_completed_onboarding: true,
      onboarding_version: 5,
    };
    renderAt("/care", gate);
    expect((await screen.findByTestId("where")).textContent).toBe("/onboarding");
  });

  it("shows the resume banner above the screen when onboarding was put off", async () => {
    session.current = signedIn();
    profile.row = { age_attested_at: "2026-01-01T00:00:00Z", has_completed_onboarding: false };
    window.localStorage.setItem("fh.onboarding.deferred.u-1", "1");
    renderAt("/care", gate);
    expect(await screen.findByText("Care screen")).toBeTruthy();
    fireEvent.click(
      screen.getByRole("button", { name: "Finish calibrating your sanctuary. Resume" }),
    );
    expect((await screen.findByTestId("where")).textContent).toBe("/onboarding");
  });

  it("stops an account without a profile row at the attestation", async () => {
    session.current = signedIn();
    profile.row = null;
    renderAt("/care", gate);
    expect(await screen.findByText("Before you continue")).toBeTruthy();
  });

  it("lets the user through offline without asking the backend", async () => {
    session.current = signedIn();
    onlineManager.setOnline(false);
    renderAt("/care", gate);
    expect(await screen.findByText("Care screen")).toBeTruthy();
    expect(profile.reads).toBe(0);
  });

  it("reads the profile once for both gates and the screen behind them, and again only when stale", async () => {
    session.current = signedIn();
    profile.row = { ...profile.row, display_name: "Ada" };
    renderAt("/care", (children) => (
      <AuthGate>
        {children}
        <ProfileName />
      </AuthGate>
    ));
    expect(await screen.findByText("Name: Ada")).toBeTruthy();
    expect(profile.reads).toBe(1);

    cleanup();
    renderAt("/care", gate);
    expect(await screen.findByText("Care screen")).toBeTruthy();
    expect(profile.reads).toBe(1);

    cleanup();
    await act(() => cache.invalidateQueries());
    renderAt("/care", gate);
    expect(await screen.findByText("Care screen")).toBeTruthy();
    expect(profile.reads).toBe(2);
  });

  it("reads the profile afresh once the attestation is saved", async () => {
    session.current = signedIn();
    profile.row = { age_attested_at: null, has_completed_onboarding: true, onboarding_version: 6 };
    renderAt("/care", gate);
    fireEvent.click(await screen.findByRole("checkbox", { name: /I accept the/ }));
    fireEvent.click(screen.getByRole("checkbox", { name: "I am 16 or older." }));
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Confirm and continue" }));
    });
    expect(await screen.findByText("Care screen")).toBeTruthy();

    cleanup();
    renderAt("/care", gate);
    expect(await screen.findByText("Care screen")).toBeTruthy();
    expect(screen.queryByText("Before you continue")).toBeNull();
    expect(profile.reads).toBe(2);
  });

  it("lets the user through when the profile cannot be read", async () => {
    session.current = signedIn();
    profile.failed = true;
    renderAt("/care", gate);
    expect(await screen.findByText("Care screen")).toBeTruthy();
  });

  it("goes to the remembered provider return once both gates pass", async () => {
    session.current = signedIn();
    window.sessionStorage.setItem(
      "fh.auth.oauthReturn",
      JSON.stringify({ next: "/sitting?from=invite", storedAt: Date.now() }),
    );
    renderAt("/care", gate);
    expect((await screen.findByTestId("where")).textContent).toBe("/sitting?from=invite");
    expect(window.sessionStorage.getItem("fh.auth.oauthReturn")).toBeNull();
  });

  it("offers to try again instead of waiting forever when the backend is out of reach", () => {
    const retry = vi.fn();
    session.current = { status: "loading", user: null, unreachable: true, retry };
    renderAt("/care", gate);
    expect(screen.getByText("Connection lost")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    expect(retry).toHaveBeenCalledOnce();
  });

  it("shows the loading state while the session is read", () => {
    session.current = { status: "loading", user: null, unreachable: false, retry: vi.fn() };
    renderAt("/care", gate);
    expect(screen.getByText("Loading your Sanctuary…")).toBeTruthy();
  });
});

describe("RequireSession", () => {
  it("sends an anonymous visitor to sign in with the path alone", async () => {
    session.current = { status: "anonymous", user: null, unreachable: false, retry: vi.fn() };
    renderAt("/notifications?tab=all", (children) => <RequireSession>{children}</RequireSession>);
    expect((await screen.findByTestId("where")).textContent).toBe("/access?next=%2Fnotifications");
    expect(screen.getByTestId("where").textContent).not.toContain("tab");
  });

  it("shows the screen to a signed-in user", () => {
    session.current = signedIn();
    renderAt("/notifications", (children) => <RequireSession>{children}</RequireSession>);
    expect(screen.getByText("Signals")).toBeTruthy();
  });
});
