import type { AuthChangeEvent, Session } from "@supabase/supabase-js";
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import type { ComponentType } from "react";
import { createMemoryRouter, RouterProvider } from "react-router";
import { afterEach, describe, expect, it, vi } from "vitest";

type Listener = (event: AuthChangeEvent, session: Session | null) => void;

// The client at the page's edge: each test scripts what the backend answers.
const backend = vi.hoisted(() => ({
  signIn: vi.fn(),
  verifyOtp: vi.fn(),
  listeners: new Set<Listener>(),
}));

vi.mock("@core/data/supabase-client", () => ({
  loadSupabaseClient: async () => ({
    auth: {
      getSession: async () => ({ data: { session: null }, error: null }),
      onAuthStateChange: (listener: Listener) => {
        backend.listeners.add(listener);
        return {
          data: { subscription: { unsubscribe: () => backend.listeners.delete(listener) } },
        };
      },
      signInWithPassword: backend.signIn,
      verifyOtp: backend.verifyOtp,
    },
  }),
}));

const { AuthProvider } = await import("@features/auth/auth-provider");
const { SignInScreen } = await import("@features/auth/screens/sign-in-screen");
const { ConfirmScreen } = await import("@features/auth/screens/confirm-screen");
const { trackSignOutReason } = await import("@features/auth/sign-out-reason");

function show(Screen: ComponentType, at: string) {
  const router = createMemoryRouter(
    [
      { path: at.split("?")[0], Component: Screen },
      { path: "*", Component: () => <p>elsewhere</p> },
    ],
    { initialEntries: [at] },
  );
  render(
    <AuthProvider>
      <RouterProvider router={router} />
    </AuthProvider>,
  );
  return router;
}

const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string, value: string) =>
  fireEvent.change(field(label), { target: { value } });
const press = (name: string) => fireEvent.click(screen.getByRole("button", { name }));

afterEach(() => {
  cleanup();
  backend.signIn.mockReset();
  backend.verifyOtp.mockReset();
  backend.listeners.clear();
  window.localStorage.clear();
});

describe("the sign-in screen", () => {
  it.each([
    ["", "", "Enter your email."],
    ["ada@example", "x", "Enter a valid email address."],
    [" ada@example.com ", "", "Enter your password."],
  ])(
    "with %j and %j says %s next to the field, and asks nobody",
    async (email, password, message) => {
      show(SignInScreen, "/access");
      type("Email", email);
      type("Password", password);
      press("Sign in");
      expect(await screen.findByText(message)).toBeTruthy();
      expect(backend.signIn).not.toHaveBeenCalled();
    },
  );

  it("signs in with the trimmed address, forgetting the device when asked", async () => {
    backend.signIn.mockResolvedValue({ data: {}, error: null });
    show(SignInScreen, "/access");
    type("Email", "  ada@example.com ");
    type("Password", "Fern-Leaf-2719");
    fireEvent.click(screen.getByLabelText("Remember this device"));
    press("Sign in");
    await waitFor(() => expect(backend.signIn).toHaveBeenCalledOnce());
    expect(backend.signIn).toHaveBeenCalledWith({
      email: "ada@example.com",
      password: "Fern-Leaf-2719",
    });
    expect(window.localStorage.getItem("fh.auth.remember")).toBe("0");
  });

  it("ignores a second press while signing in", async () => {
    let finish: (value: unknown) => void = () => undefined;
    backend.signIn.mockReturnValue(new Promise((resolve) => (finish = resolve)));
    show(SignInScreen, "/access");
    type("Email", "ada@example.com");
    type("Password", "Fern-Leaf-2719");
    press("Sign in");
    await screen.findByRole("button", { name: "Signing in…" });
    press("Signing in…");
    await act(async () => finish({ data: {}, error: { message: "Invalid login credentials" } }));
    expect(backend.signIn).toHaveBeenCalledOnce();
    expect(await screen.findByText("Invalid email or password.")).toBeTruthy();
  });

  it("offers to resend the confirmation for an unconfirmed address", async () => {
    backend.signIn.mockResolvedValue({
      data: {},
      error: { code: "email_not_confirmed", message: "Email not confirmed" },
    });
    const router = show(SignInScreen, "/access");
    type("Email", "ada+fern@example.com");
    type("Password", "Fern-Leaf-2719");
    press("Sign in");
    expect(
      await screen.findByText(
        "Confirm your email first: open the confirmation link in your inbox, then sign in.",
      ),
    ).toBeTruthy();
    fireEvent.click(screen.getByRole("link", { name: "Resend the confirmation email" }));
    await waitFor(() =>
      expect(router.state.location.search).toBe("?email=ada%2Bfern%40example.com"),
    );
    expect(router.state.location.pathname).toBe("/verify-email");
  });

  it("shows the notices for a failed link and an expired session", async () => {
    let emit: Listener = () => undefined;
    trackSignOutReason({ onAuthStateChange: (listener) => (emit = listener) });
    show(SignInScreen, "/access?link=failed");
    expect(
      screen.getByText("That sign-in link has expired or was already used. Sign in again below."),
    ).toBeTruthy();
    expect(screen.queryByText("Your session expired. Sign in again.")).toBeNull();
    act(() => emit("SIGNED_OUT", null));
    expect(screen.getByText("Your session expired. Sign in again.")).toBeTruthy();
  });
});

describe("the confirmation link screen", () => {
  it.each([
    ["token_hash=abcdefghij_-012&type=signup"],
    ["token_hash=abcdefghij_-0123&type=magiclink"],
  ])("offers sign-in and sign-up for the invalid link ?%s", (query) => {
    show(ConfirmScreen, `/auth/confirm?${query}`);
    expect(screen.getByRole("heading", { name: "This link can't be used" })).toBeTruthy();
    expect(
      screen.getByText("This link is incomplete. Open it again from the email, or sign in."),
    ).toBeTruthy();
    expect(screen.getByRole("link", { name: "Sign in" }).getAttribute("href")).toBe("/access");
    expect(screen.getByRole("link", { name: "Create an account" }).getAttribute("href")).toBe(
      "/signup",
    );
  });

  it("verifies only when pressed, then goes to the new-password screen for a recovery", async () => {
    backend.verifyOtp.mockResolvedValue({ data: { session: { user: {} } }, error: null });
    const router = show(ConfirmScreen, "/auth/confirm?token_hash=abcdefghij_-0123&type=recovery");
    expect(screen.getByRole("heading", { name: "Choose a new password" })).toBeTruthy();
    expect(backend.verifyOtp).not.toHaveBeenCalled();
    press("Continue");
    await waitFor(() => expect(router.state.location.pathname).toBe("/update-password"));
    expect(backend.verifyOtp).toHaveBeenCalledWith({
      token_hash: "abcdefghij_-0123",
      type: "recovery",
    });
  });

  it.each([
    [
      { error: Object.assign(new Error("Failed to fetch"), { name: "AuthRetryableFetchError" }) },
      "Couldn't reach Fernholt",
      "Check your connection, then try again. The link is still good.",
    ],
    [
      { error: { message: "Token has expired or is invalid", code: "otp_expired" } },
      "This link can't be used",
      "It has expired or has already been used. If you already confirmed your email, just sign in.",
    ],
    [
      { error: null },
      "This link can't be used",
      "It has expired or has already been used. If you already confirmed your email, just sign in.",
    ],
  ])("reports %o", async (reply, title, body) => {
    backend.verifyOtp.mockResolvedValue({ data: { session: null }, ...reply });
    show(ConfirmScreen, "/auth/confirm?token_hash=abcdefghij_-0123");
    press("Confirm my email");
    expect(await screen.findByRole("heading", { name: title })).toBeTruthy();
    expect(screen.getByText(body)).toBeTruthy();
  });
});
