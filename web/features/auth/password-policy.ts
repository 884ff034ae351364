export const PASSWORD_MIN_LENGTH = 12;

/** Every printable ASCII character that is neither a letter, a digit nor a blank. */
export const PASSWORD_SYMBOLS = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";

export type PasswordRule = "length" | "lower" | "upper" | "digit" | "symbol";

const RULE_CHECKS: Readonly<Record<PasswordRule, (password: string) => boolean>> = {
  length: (password) => password.length >= PASSWORD_MIN_LENGTH,
  lower: (password) => /[a-z]/.test(password),
  upper: (password) => /[A-Z]/.test(password),
  digit: (password) => /[0-9]/.test(password),
  symbol: (password) => [...password].some((character) => PASSWORD_SYMBOLS.includes(character)),
};

/** In the order they are checked and listed. */
export const PASSWORD_RULES: readonly PasswordRule[] = [
  "length",
  "lower",
  "upper",
  "digit",
  "symbol",
];

export function missingPasswordRule(password: string): PasswordRule | null {
  return PASSWORD_RULES.find((rule) => !RULE_CHECKS[rule](password)) ?? null;
}

/** The `auth` text key that names the first rule a password misses. */
export function passwordPolicyErrorKey(rule: PasswordRule): string {
  return `password.policy.${rule}`;
}

/** The backend refused a password the local rules accept: say why, if it said. */
export function weakPasswordErrorKey(error: unknown): string {
  const reasons = (error as { reasons?: unknown } | null)?.reasons;
  return Array.isArray(reasons) && reasons.includes("pwned") ? "password.pwned" : "password.weak";
}

export interface PasswordRuleItem {
  rule: PasswordRule;
  /** The `auth` text key of the checklist line. */
  labelKey: string;
  met: boolean;
}

export function passwordRuleItems(password: string): PasswordRuleItem[] {
  return PASSWORD_RULES.map((rule) => ({
    rule,
    labelKey: `password.rules.${rule}`,
    met: RULE_CHECKS[rule](password),
  }));
}

export type PasswordScore = 0 | 1 | 2 | 3 | 4;

export function scorePassword(password: string): PasswordScore {
  if (password.length === 0) return 0;
  if (password.length < PASSWORD_MIN_LENGTH) return 1;
  let score = 1;
  if (password.length >= 14) score += 1;
  if (/[a-z]/.test(password) && /[A-Z]/.test(password)) score += 1;
  if (/[0-9]/.test(password)) score += 1;
  if (/[^A-Za-z0-9]/.test(password)) score += 1;
  if (missingPasswordRule(password) !== null) score = Math.min(score, 2);
  return Math.min(score, 4) as PasswordScore;
}

const STRENGTH_LEVELS = ["weak", "fair", "good", "strong"] as const;

/** The `auth` text key of a non-zero score's level name. */
export function strengthLevelKey(score: Exclude<PasswordScore, 0>): string {
  return `password.strengthLevels.${STRENGTH_LEVELS[score - 1]}`;
}
