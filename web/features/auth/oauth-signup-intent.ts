import type { Session, SupabaseClient, User } from "@supabase/supabase-js";
import { MARKETING_CONSENT_VERSION } from "./sign-up-metadata";

export const OAUTH_SIGNUP_INTENT_KEY = "fh.auth.oauthSignUpIntent";
export const OAUTH_SIGNUP_INTENT_TTL_MS = 1_800_000;
export const CLOCK_SKEW_TOLERANCE_MS = 300_000;
const USER_AGENT_MAX_LENGTH = 500;

export type OAuthProvider = "google" | "apple";

interface SignUpIntent {
  provider: OAuthProvider;
  storedAt: number;
  marketingEmail?: true;
}

function quietly<T>(run: () => T): T | undefined {
  try {
    return run();
  } catch {
    return undefined;
  }
}

export function rememberSignUpIntent(
  provider: OAuthProvider,
  marketingEmail: boolean,
  now = Date.now(),
): void {
  const intent: SignUpIntent = {
    provider,
    storedAt: now,
    ...(marketingEmail && { marketingEmail }),
  };
  quietly(() => window.localStorage.setItem(OAUTH_SIGNUP_INTENT_KEY, JSON.stringify(intent)));
}

export function forgetSignUpIntent(): void {
  quietly(() => window.localStorage.removeItem(OAUTH_SIGNUP_INTENT_KEY));
}

/**
 * Reads and forgets the intent; it counts only while fresh and only for an account this very
 * sign-up created, so signing in to an older account never records a consent.
 */
export function takeSignUpIntent(
  user: Pick<User, "created_at">,
  now = Date.now(),
): { marketingEmail: boolean } | null {
  const raw = quietly(() => window.localStorage.getItem(OAUTH_SIGNUP_INTENT_KEY)) ?? null;
  forgetSignUpIntent();
  if (raw === null) return null;
  const intent = quietly(() => JSON.parse(raw) as Partial<SignUpIntent>);
  const storedAt = intent?.storedAt;
  if (typeof storedAt !== "number" || now - storedAt >= OAUTH_SIGNUP_INTENT_TTL_MS) return null;
  const createdAt = Date.parse(user.created_at);
  if (Number.isNaN(createdAt) || createdAt < storedAt - CLOCK_SKEW_TOLERANCE_MS) return null;
  return { marketingEmail: intent?.marketingEmail === true };
}

export async function recordSignUpMarketingConsent(
  client: SupabaseClient,
  userId: string,
): Promise<void> {
  const userAgent = typeof navigator === "undefined" ? null : navigator.userAgent;
  const { error } = await client.from("consent_events").insert({
    user_id: userId,
    purpose: "marketing_email",
    marketing_granted: true,
    policy_version: MARKETING_CONSENT_VERSION,
    source: "signup",
    user_agent: userAgent ? userAgent.slice(0, USER_AGENT_MAX_LENGTH) : null,
  });
  if (error) throw error;
}

/** Once per page load, after the first successful sign-in. */
export function honourSignUpIntentOnSignIn(client: SupabaseClient): void {
  let done = false;
  client.auth.onAuthStateChange((event, session: Session | null) => {
    if (done || event !== "SIGNED_IN" || !session) return;
    done = true;
    const intent = takeSignUpIntent(session.user);
    if (!intent?.marketingEmail) return;
    // Out of the event's turn: the client still holds its session lock while it notifies.
    setTimeout(() => {
      recordSignUpMarketingConsent(client, session.user.id).catch((failure: unknown) =>
        console.error("[marketing-consent]", failure),
      );
    }, 0);
  });
}
