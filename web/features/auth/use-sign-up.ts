import { useRef, useState, type FormEvent } from "react";
import { authErrorKey } from "./auth-errors";
import { isValidEmail } from "./email";
import { signUpEmailRedirect } from "./email-redirect";
import { sharedPasswordFormFailure } from "./form-failure";
import { missingPasswordRule, passwordPolicyErrorKey } from "./password-policy";
import { useRedirectIfAuthenticated } from "./use-redirect-if-authenticated";

export type SignUpField = "name" | "email" | "password" | "terms" | "age" | "form";

export interface SignUpValues {
  name: string;
  email: string;
  password: string;
  termsAccepted: boolean;
  ageAttested: boolean;
  marketingEmail: boolean;
}

/** The first thing wrong with the form, as the field it belongs to and an `auth` text key. */
export function signUpFieldError(values: SignUpValues): [SignUpField, string] | null {
  if (values.name.trim() === "") return ["name", "validation.nameRequired"];
  if (!isValidEmail(values.email)) return ["email", "validation.emailInvalid"];
  const rule = missingPasswordRule(values.password);
  if (rule) return ["password", passwordPolicyErrorKey(rule)];
  if (!values.termsAccepted) return ["terms", "validation.termsRequired"];
  if (!values.ageAttested) return ["age", "validation.ageRequired"];
  return null;
}

/** Where a refused sign-up's message goes, and which it is. */
export function signUpFailure(error: unknown): [SignUpField, string] {
  if (authErrorKey(error) === "email_already_exists")
    return ["email", "errors.email_already_exists"];
  return sharedPasswordFormFailure(error) ?? ["form", "errors.error_unknown"];
}

const EMPTY: SignUpValues = {
  name: "",
  email: "",
  password: "",
  termsAccepted: false,
  ageAttested: false,
  marketingEmail: false,
};

export function useSignUp(fallback: string, initial: Partial<SignUpValues> = {}) {
  const auth = useRedirectIfAuthenticated(fallback);
  const [values, setValues] = useState<SignUpValues>(() => ({ ...EMPTY, ...initial }));
  const [errors, setErrors] = useState<Partial<Record<SignUpField, string>>>({});
  const [busy, setBusy] = useState(false);
  const [sentTo, setSentTo] = useState<string | null>(null);
  const inFlight = useRef(false);

  function set<K extends keyof SignUpValues>(field: K, value: SignUpValues[K]) {
    setValues((current) => ({ ...current, [field]: value }));
    if (field === "password") setErrors(({ password: _, ...rest }) => rest);
  }

  async function submit(event?: FormEvent) {
    event?.preventDefault();
    if (inFlight.current) return;
    const invalid = signUpFieldError(values);
    setErrors(invalid ? { [invalid[0]]: invalid[1] } : {});
    if (invalid) return;
    inFlight.current = true;
    setBusy(true);
    const email = values.email.trim();
    try {
      const { needsEmailConfirmation } = await auth.signUp(
        email,
        values.password,
        values.name.trim(),
        {
          ageAttested: values.ageAttested,
          termsAccepted: values.termsAccepted,
          marketingEmail: values.marketingEmail,
          emailRedirectTo: signUpEmailRedirect(),
        },
      );
      // Without confirmation the new session moves the screen on by itself.
      if (needsEmailConfirmation) setSentTo(email);
    } catch (error) {
      const [field, key] = signUpFailure(error);
      setErrors({ [field]: key });
    } finally {
      inFlight.current = false;
      setBusy(false);
    }
  }

  return { values, set, errors, busy, sentTo, submit };
}
