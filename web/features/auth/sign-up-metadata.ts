export const TERMS_VERSION = "1.4";
export const MARKETING_CONSENT_VERSION = "marketing-1";

export interface SignUpOptions {
  ageAttested?: boolean;
  termsAccepted?: boolean;
  marketingEmail?: boolean;
  emailRedirectTo?: string;
}

export type SignUpMetadata = Partial<
  Record<
    | "full_name"
    | "age_attested"
    | "terms_accepted"
    | "terms_version"
    | "marketing_email"
    | "marketing_consent_version",
    string
  >
>;

/** Only the fields that apply; nothing at all when none does. */
export function buildSignUpMetadata(
  name: string | undefined,
  options: SignUpOptions,
): SignUpMetadata | undefined {
  const data: SignUpMetadata = {};
  if (name) data.full_name = name;
  if (options.ageAttested) data.age_attested = "true";
  if (options.termsAccepted) {
    data.terms_accepted = "true";
    data.terms_version = TERMS_VERSION;
  }
  if (options.marketingEmail) {
    data.marketing_email = "true";
    data.marketing_consent_version = MARKETING_CONSENT_VERSION;
  }
  return Object.keys(data).length > 0 ? data : undefined;
}
