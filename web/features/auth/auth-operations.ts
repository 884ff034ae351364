import { isDesktopShell } from "@core/desktop/is-desktop-shell";
import { startDesktopOAuth } from "./desktop-oauth";
import type { OAuthProvider } from "./oauth-signup-intent";
import { setRememberDevice } from "@core/data/secure-storage";
import { markDeliberateSignOut } from "./sign-out-reason";
import { buildSignUpMetadata, type SignUpOptions } from "./sign-up-metadata";
import { loadSupabaseClient } from "@core/data/supabase-client";

// Every operation throws the library's error unchanged; screens classify it.
function orThrow<T extends { error: unknown }>(reply: T): T {
  if (reply.error) throw reply.error;
  return reply;
}

export async function signInWithPassword(
  email: string,
  password: string,
  { remember }: { remember?: boolean } = {},
): Promise<void> {
  setRememberDevice(remember ?? true);
  const client = await loadSupabaseClient();
  orThrow(await client.auth.signInWithPassword({ email, password }));
}

export async function signUp(
  email: string,
  password: string,
  name: string,
  options: SignUpOptions = {},
): Promise<{ needsEmailConfirmation: boolean }> {
  const client = await loadSupabaseClient();
  const data = buildSignUpMetadata(name, options);
  const reply = orThrow(
    await client.auth.signUp({
      email,
      password,
      options: {
        ...(data && { data }),
        ...(options.emailRedirectTo && { emailRedirectTo: options.emailRedirectTo }),
      },
    }),
  );
  return { needsEmailConfirmation: !reply.data.session };
}

async function signInWithProvider(provider: OAuthProvider): Promise<void> {
  if (isDesktopShell) {
    await startDesktopOAuth(provider);
    return;
  }
  const client = await loadSupabaseClient();
  orThrow(
    await client.auth.signInWithOAuth({
      provider,
      options: { redirectTo: `${window.location.origin}/sanctuary` },
    }),
  );
}

export const signInWithGoogle = () => signInWithProvider("google");
export const signInWithApple = () => signInWithProvider("apple");
export const isAppleAuthAvailable = () => true;

export async function signOut(): Promise<void> {
  markDeliberateSignOut();
  const client = await loadSupabaseClient();
  orThrow(await client.auth.signOut({ scope: "local" }));
}

export async function updatePassword(password: string): Promise<void> {
  const client = await loadSupabaseClient();
  orThrow(await client.auth.updateUser({ password }));
}

export async function resetPasswordForEmail(
  email: string,
  { redirectTo }: { redirectTo?: string } = {},
): Promise<void> {
  const client = await loadSupabaseClient();
  orThrow(await client.auth.resetPasswordForEmail(email, { redirectTo }));
}

export async function resendSignUpConfirmation(
  email: string,
  { emailRedirectTo }: { emailRedirectTo?: string } = {},
): Promise<void> {
  const client = await loadSupabaseClient();
  orThrow(await client.auth.resend({ type: "signup", email, options: { emailRedirectTo } }));
}

export const authOperations = {
  signInWithPassword,
  signUp,
  signInWithGoogle,
  signInWithApple,
  isAppleAuthAvailable,
  signOut,
  updatePassword,
  resetPasswordForEmail,
  resendSignUpConfirmation,
};

export type AuthOperations = typeof authOperations;
