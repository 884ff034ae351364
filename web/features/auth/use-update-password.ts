import { useCallback, useEffect, useRef, useState, type FormEvent } from "react";
import { authErrorKey } from "./auth-errors";
import { updatePassword } from "./auth-operations";
import { sharedPasswordFormFailure } from "./form-failure";
import { missingPasswordRule, passwordPolicyErrorKey } from "./password-policy";
import { readSession } from "./session-read";
import { loadSupabaseClient } from "@core/data/supabase-client";

export type UpdatePasswordPhase = "checking" | "unreachable" | "expired" | "form";
type Field = "password" | "confirm" | "form";

/** Where a refused update's message goes; null when the recovery session is gone. */
export function updatePasswordFailure(error: unknown): [Field, string] | null {
  const message = (error as { message?: unknown } | null)?.message;
  if (typeof message === "string" && message.toLowerCase().includes("session")) return null;
  if (authErrorKey(error) === "update_password_same") {
    return ["password", "errors.update_password_same"];
  }
  return sharedPasswordFormFailure(error) ?? ["form", "updatePassword.failed"];
}

export function useUpdatePassword(onUpdated: () => void) {
  const [phase, setPhase] = useState<UpdatePasswordPhase>("checking");
  const [password, setPassword] = useState("");
  const [confirm, setConfirm] = useState("");
  const [errors, setErrors] = useState<Partial<Record<Field, string>>>({});
  const [busy, setBusy] = useState(false);
  const inFlight = useRef(false);
  const live = useRef(true);

  const check = useCallback(async () => {
    setPhase("checking");
    try {
      const client = await loadSupabaseClient();
      const read = await readSession(client.auth);
      if (!live.current) return;
      setPhase(read.unreachable ? "unreachable" : read.session ? "form" : "expired");
    } catch {
      if (live.current) setPhase("unreachable");
    }
  }, []);

  useEffect(() => {
    live.current = true;
    void check();
    return () => {
      live.current = false;
    };
  }, [check]);

  async function submit(event?: FormEvent) {
    event?.preventDefault();
    if (inFlight.current) return;
    const rule = missingPasswordRule(password);
    if (rule) return setErrors({ password: passwordPolicyErrorKey(rule) });
    if (password !== confirm) return setErrors({ confirm: "validation.passwordMismatch" });
    setErrors({});
    inFlight.current = true;
    setBusy(true);
    try {
      await updatePassword(password);
      onUpdated();
    } catch (error) {
      const failure = updatePasswordFailure(error);
      if (failure) setErrors({ [failure[0]]: failure[1] });
      else setPhase("expired");
    } finally {
      inFlight.current = false;
      setBusy(false);
    }
  }

  return { phase, retry: check, password, setPassword, confirm, setConfirm, errors, busy, submit };
}
