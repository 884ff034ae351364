import { TERMS_VERSION } from "@features/auth/sign-up-metadata";
import { loadSupabaseClient } from "@features/auth/supabase-client";

export type AttestationProblem = "terms" | "age";

/** The first box left unticked, in the order the gate asks for them. */
export function attestationProblem(
  termsAccepted: boolean,
  ageConfirmed: boolean,
): AttestationProblem | undefined {
  if (!termsAccepted) return "terms";
  if (!ageConfirmed) return "age";
  return undefined;
}

/** Records the attestation on the user's profile; false when it was not saved. */
export async function saveAgeAttestation(userId: string, now: Date = new Date()): Promise<boolean> {
  try {
    const client = await loadSupabaseClient();
    const at = now.toISOString();
    const { error } = await client
      .from("profiles")
      .update({ age_attested_at: at, terms_accepted_at: at, terms_version: TERMS_VERSION })
      .eq("user_id", userId);
    return !error;
  } catch {
    return false;
  }
}
