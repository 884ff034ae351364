import { splitProfilePatch, type ProfilePatch } from "./profile-patch";

type Reply = PromiseLike<{ error: unknown }>;

/** The two ways the profile is written; the page's client has both. */
export interface ProfileWriter {
  rpc(name: "merge_notification_preferences", args: { p_patch: Record<string, unknown> }): Reply;
  from(table: "profiles"): {
    update(columns: Record<string, unknown>): { eq(column: "user_id", value: string): Reply };
  };
}

export async function updateProfile(
  client: ProfileWriter,
  userId: string | undefined,
  patch: ProfilePatch,
): Promise<void> {
  if (!userId) throw new Error("Not authenticated");
  const { preferences, columns } = splitProfilePatch(patch);
  if (!preferences && !columns) return;
  // The procedure first: a preferences patch is checked key by key there, and a
  // refusal should stop the rest of the patch too.
  if (preferences) {
    const { error } = await client.rpc("merge_notification_preferences", { p_patch: preferences });
    if (error) throw error;
  }
  if (columns) {
    const { error } = await client.from("profiles").update(columns).eq("user_id", userId);
    if (error) throw error;
  }
}
