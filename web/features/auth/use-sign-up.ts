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

type FieldCheck = (values: SignUpValues) => string | null;

// Each field's own rule, in the order the form reports them.
const CHECKS: readonly (readonly [SignUpField, FieldCheck])[] = [
  ["name", (values) => (values.name.trim() === "" ? "validation.nameRequired" : null)],
  ["email", (values) => (isValidEmail(values.email) ? null : "validation.emailInvalid")],
  [
    "password",
    (values) => {
      const rule = missingPasswordRule(values.password);
      return rule ? passwordPolicyErrorKey(rule) : null;
    },
  ],
  ["terms", (values) => (values.termsAccepted ? null : "validation.termsRequired")],
  ["age", (values) => (values.ageAttested ? null : "validation.ageRequired")],
];

/** The first thing wrong with the form, as the field it belongs to and an `auth` text key. */
export function signUpFieldError(values: SignUpValues): [SignUpField, string] | null {
  for (const [field, check] of CHECKS) {
    const key = check(values);
    if (key) return [field, key];
  }
  return null;
}

const FIELD_OF_VALUE: Readonly<Record<keyof SignUpValues, SignUpField | null>> = {
  name: "name",
  email: "email",
  password: "password",
  termsAccepted: "terms",
  ageAttested: "age",
  marketingEmail: null,
};

/**
 * The errors left after an edit: the edited field's error goes once the field passes its own
 * rule (a password error at any edit), so a fixed field stops saying it is wrong; the others
 * wait for the next submit.
 */
export function errorsAfterEdit(
  errors: Partial<Record<SignUpField, string>>,
  edited: keyof SignUpValues,
  values: SignUpValues,
): Partial<Record<SignUpField, string>> {
  const field = FIELD_OF_VALUE[edited];
  if (!field || !errors[field]) return errors;
  const check = CHECKS.find(([name]) => name === field)?.[1];
  if (field !== "password" && check?.(values)) return errors;
  const { [field]: _, ...rest } = errors;
  return rest;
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
    const next = { ...values, [field]: value };
    setValues(next);
    setErrors((current) => errorsAfterEdit(current, field, next));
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
