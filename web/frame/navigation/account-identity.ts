import type { User } from "@supabase/supabase-js";

export interface AccountIdentity {
  name: string;
  initial: string;
}

/** What the account entry shows: the name given at sign-up, else the address. */
export function accountIdentityOf(
  user: Pick<User, "email" | "user_metadata"> | null,
): AccountIdentity {
  const fullName = user?.user_metadata?.full_name;
  const name = (typeof fullName === "string" && fullName.trim()) || user?.email || "";
  return { name, initial: name.charAt(0).toUpperCase() };
}
