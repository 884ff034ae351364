import { writeProfileColumns } from "@features/account";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { DEFAULT_DELIVERY_TIME } from "./catalogues";
import { onboardingProfilePatch } from "./profile-patch";
import type { OnboardingData } from "./wizard-data";
import { planZones, wantedZones, type ExistingZone } from "./zone-plan";

export type SaveStage = "zones" | "reminders" | "profile";

function causeText(cause: unknown): string {
  if (cause instanceof Error) return cause.message;
  if (typeof cause === "object" && cause !== null && "message" in cause) {
    return String((cause as { message: unknown }).message);
  }
  return String(cause);
}

export class OnboardingSaveError extends Error {
  readonly stage: SaveStage;
  override readonly cause: unknown;

  constructor(stage: SaveStage, cause: unknown) {
    super(`onboarding save failed at ${stage}: ${causeText(cause)}`);
    this.name = "OnboardingSaveError";
    this.stage = stage;
    this.cause = cause;
  }
}

type Failure = { error: unknown };

/** Turns a backend reply's error into a throw, so each stage reads as a straight line. */
function check<T extends Failure>(reply: T): T {
  if (reply.error) throw reply.error;
  return reply;
}

async function saveZones(client: AppSupabaseClient, userId: string, data: OnboardingData) {
  const wanted = wantedZones(data);
  if (wanted.length === 0) return;
  const { data: rows } = check(
    await client
      .from("user_locations")
      .select("id, name, name_key, type, light_level, facing")
      .eq("user_id", userId),
  );
  const plan = planZones(wanted, (rows ?? []) as ExistingZone[]);
  if (plan.inserts.length > 0) {
    check(
      await client
        .from("user_locations")
        .insert(plan.inserts.map((zone) => ({ ...zone, user_id: userId }))),
    );
  }
  for (const update of plan.updates) {
    check(
      await client
        .from("user_locations")
        .update(update.patch)
        .eq("id", update.id)
        .eq("user_id", userId),
    );
  }
}

async function saveReminders(client: AppSupabaseClient, userId: string, data: OnboardingData) {
  check(
    await client.from("user_settings").upsert(
      {
        user_id: userId,
        push_notifications: data.pushEnabled,
        email_notifications: data.emailEnabled,
      },
      { onConflict: "user_id" },
    ),
  );
  // The morning start is when quiet hours end.
  check(
    await client.rpc("merge_notification_preferences", {
      p_patch: { quiet_hours_end: data.deliveryTime || DEFAULT_DELIVERY_TIME },
    }),
  );
}

// An update that reached no row saved nothing: the gate would send the user straight back.
async function saveProfile(client: AppSupabaseClient, userId: string, data: OnboardingData) {
  await writeProfileColumns(client, userId, onboardingProfilePatch(data, new Date()));
}

const STAGES: readonly [SaveStage, typeof saveZones][] = [
  ["zones", saveZones],
  ["reminders", saveReminders],
  ["profile", saveProfile],
];

/**
 * Writes the wizard's answers in order, stopping at the first stage that fails.
 * Every stage can run again: places are only added when missing, and the other
 * writes set values rather than add rows.
 */
export async function saveOnboarding(
  userId: string,
  data: OnboardingData,
  loadClient: () => Promise<AppSupabaseClient> = loadSupabaseClient,
): Promise<void> {
  const client = await loadClient();
  for (const [stage, run] of STAGES) {
    try {
      await run(client, userId, data);
    } catch (cause) {
      throw new OnboardingSaveError(stage, cause);
    }
  }
}

/** The key of the text that tells the user what was and was not saved. */
export function saveFailureKey(error: unknown): string {
  return error instanceof OnboardingSaveError
    ? `save.errors.${error.stage}`
    : "save.errors.interrupted";
}
