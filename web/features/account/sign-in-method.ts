export type SignInMethod = "password" | "apple" | "google" | "other";

interface UserIdentities {
  identities?: readonly { provider?: unknown }[] | null;
  app_metadata?: { providers?: unknown; provider?: unknown } | null;
}

function providersOf(user: UserIdentities | null | undefined): string[] {
  const fromIdentities = (user?.identities ?? [])
    .map((identity) => identity.provider)
    .filter((provider): provider is string => typeof provider === "string");
  if (fromIdentities.length > 0) return fromIdentities;
  const listed = user?.app_metadata?.providers;
  return Array.isArray(listed)
    ? listed.filter((provider): provider is string => typeof provider === "string")
    : [];
}

/** A password is there to change whenever the account can sign in by e-mail. */
export function signInMethod(user: UserIdentities | null | undefined): SignInMethod {
  const providers = providersOf(user);
  if (providers.length === 0 || providers.includes("email")) return "password";
  if (providers.includes("apple")) return "apple";
  if (providers.includes("google")) return "google";
  return "other";
}
