export type SignupDraftField = "name" | "email" | "password";

export interface SignupShellDraft {
  values: Partial<Record<SignupDraftField, string>>;
  focused: SignupDraftField | null;
}

const FIELDS: readonly SignupDraftField[] = ["name", "email", "password"];

let captured: SignupShellDraft | null = null;

/**
 * Keeps what a visitor already typed into a prerendered sign-up form, before
 * the page replaces it, so the real form can take it over.
 */
export function captureSignupShellDraft(root: ParentNode = document): void {
  const form = root.querySelector('[data-prerender="signup"]');
  if (!form || captured) return;
  const values: SignupShellDraft["values"] = {};
  let focused: SignupDraftField | null = null;
  for (const field of FIELDS) {
    const input = form.querySelector<HTMLInputElement>(`input[name="${field}"]`);
    if (!input) continue;
    if (input.value !== "") values[field] = input.value;
    if (input === document.activeElement) focused = field;
  }
  captured = { values, focused };
}

/** The captured draft, once. */
export function takeSignupShellDraft(): SignupShellDraft | null {
  const draft = captured;
  captured = null;
  return draft;
}
