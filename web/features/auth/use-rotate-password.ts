import { useRef, useState, type FormEvent } from "react";
import { authErrorKey } from "./auth-errors";
import { updatePassword } from "./auth-operations";
import {
  missingPasswordRule,
  passwordPolicyErrorKey,
  weakPasswordErrorKey,
} from "./password-policy";
import { loadSupabaseClient } from "@core/data/supabase-client";

const EMPTY = { current: "", next: "", confirm: "" };
type Fields = typeof EMPTY;

/** Checks the current password with the backend, then sets the new one. */
export function useRotatePassword(onRotated: () => void) {
  const [fields, setFields] = useState<Fields>(EMPTY);
  const [errorKey, setErrorKey] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const inFlight = useRef(false);

  const set = (field: keyof Fields, value: string) =>
    setFields((current) => ({ ...current, [field]: value }));

  function reset() {
    setFields(EMPTY);
    setErrorKey(null);
  }

  async function rotate(): Promise<void> {
    const client = await loadSupabaseClient();
    const { data, error } = await client.functions.invoke<{ valid?: unknown }>("verify-password", {
      body: { password: fields.current },
    });
    if (error) return setErrorKey("rotatePassword.failed");
    if (data?.valid !== true) return setErrorKey("rotatePassword.incorrect");
    await updatePassword(fields.next);
    reset();
    onRotated();
  }

  async function submit(event?: FormEvent) {
    event?.preventDefault();
    if (inFlight.current) return;
    const rule = missingPasswordRule(fields.next);
    if (rule) return setErrorKey(passwordPolicyErrorKey(rule));
    if (fields.next !== fields.confirm) return setErrorKey("validation.passwordMismatch");
    setErrorKey(null);
    inFlight.current = true;
    setSaving(true);
    try {
      await rotate();
    } catch (error) {
      setErrorKey(
        authErrorKey(error) === "error_weak_password"
          ? weakPasswordErrorKey(error)
          : "rotatePassword.failed",
      );
    } finally {
      inFlight.current = false;
      setSaving(false);
    }
  }

  return { fields, set, errorKey, saving, submit, reset };
}
