import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { tEn } from "@core/i18n/english";

// The client at the page's edge: the current-password check and the password update.
const library = vi.hoisted(() => ({ invoke: vi.fn(), updateUser: vi.fn() }));

vi.mock("@core/data/supabase-client", () => ({
  loadSupabaseClient: async () => ({
    functions: { invoke: library.invoke },
    auth: { updateUser: library.updateUser },
  }),
}));

const { useRotatePassword } = await import("@features/auth/use-rotate-password");

afterEach(() => {
  library.invoke.mockReset();
  library.updateUser.mockReset();
});

async function rotate(fields: { current: string; next: string; confirm: string }) {
  const rotated = vi.fn();
  const { result } = renderHook(() => useRotatePassword(rotated));
  act(() => {
    result.current.set("current", fields.current);
    result.current.set("next", fields.next);
    result.current.set("confirm", fields.confirm);
  });
  await act(() => result.current.submit());
  const message = result.current.errorKey && tEn("auth", result.current.errorKey);
  return { result, rotated, message };
}

const good = { current: "Old-Pass-1234", next: "Fern-Leaf-2719", confirm: "Fern-Leaf-2719" };

describe("changing the password while signed in", () => {
  it.each([
    [{ ...good, next: "fern-leaf-2719", confirm: "fern-leaf-2719" }, "Add an uppercase letter."],
    [{ ...good, confirm: "Fern-Leaf-2718" }, "Passwords don't match."],
  ])("refuses %o before asking the backend", async (fields, message) => {
    expect((await rotate(fields)).message).toBe(message);
    expect(library.invoke).not.toHaveBeenCalled();
  });

  it.each([
    [
      { data: null, error: new Error("Edge Function returned a non-2xx status code") },
      "Couldn't update password.",
    ],
    [{ data: { valid: false }, error: null }, "Current password is incorrect."],
    [{ data: { valid: "true" }, error: null }, "Current password is incorrect."],
  ])("reports the check's answer %o", async (reply, message) => {
    library.invoke.mockResolvedValue(reply);
    const { message: shown, rotated } = await rotate(good);
    expect(shown).toBe(message);
    expect(library.updateUser).not.toHaveBeenCalled();
    expect(rotated).not.toHaveBeenCalled();
  });

  it("checks the current password, sets the new one, then clears and closes", async () => {
    library.invoke.mockResolvedValue({ data: { valid: true }, error: null });
    library.updateUser.mockResolvedValue({ data: {}, error: null });
    const { result, rotated, message } = await rotate(good);
    expect(library.invoke).toHaveBeenCalledWith("verify-password", {
      body: { password: "Old-Pass-1234" },
    });
    expect(library.updateUser).toHaveBeenCalledWith({ password: "Fern-Leaf-2719" });
    expect(rotated).toHaveBeenCalledOnce();
    expect(message).toBeNull();
    expect(result.current.fields).toEqual({ current: "", next: "", confirm: "" });
  });

  it.each([
    [
      { code: "weak_password", reasons: ["pwned"] },
      "This password has appeared in a data breach. Choose a different one.",
    ],
    [{ message: "boom" }, "Couldn't update password."],
  ])("explains a refused update %o", async (error, message) => {
    library.invoke.mockResolvedValue({ data: { valid: true }, error: null });
    library.updateUser.mockResolvedValue({ data: {}, error });
    expect((await rotate(good)).message).toBe(message);
  });
});
