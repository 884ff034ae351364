// Soil checks by hand: a finger test recorded as a reading of the specimen's own manual soil
// sensor, created on its first check and reused after.
import { useAuth } from "@features/auth";
import { qk } from "@core/data/query-keys";
import { currentSession } from "@core/data/current-session";
import { STALE_TIME_MS } from "@core/data/stale-times";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useMutation, useQuery, useQueryClient } from "@core/data/use-query";
import { DAY_MS } from "../engine/dates";
import {
  afterCalibrationKeys,
  ENVIRONMENT_PREFIX,
  SANCTUARY_PREFIX,
  refresh,
} from "./care-cache-keys";
import { recalibrate } from "./care-side-effects";

export const SOIL_CHECK_LEVELS = [
  { key: "bone_dry", percent: 10 },
  { key: "dry", percent: 30 },
  { key: "damp", percent: 55 },
  { key: "moist", percent: 75 },
  { key: "wet", percent: 95 },
] as const;

export type SoilCheckLevel = (typeof SOIL_CHECK_LEVELS)[number]["key"];

const UNKNOWN_LEVEL_PERCENT = 50;

export function soilPercentForLevel(key: string): number {
  return SOIL_CHECK_LEVELS.find((level) => level.key === key)?.percent ?? UNKNOWN_LEVEL_PERCENT;
}

/** Hand checks it takes before the model measures a pot instead of estimating it. */
export const MANUAL_MIN_POINTS = 3;

export type SoilFootnote =
  { kind: "measured" } | { kind: "explanation" } | { kind: "remaining"; n: number };

/** The line under the levels: how many more checks, counting the one being entered. */
export function soilCheckFootnote(count: number | null, measured: boolean): SoilFootnote {
  if (measured) return { kind: "measured" };
  if (count === null) return { kind: "explanation" };
  const remaining = Math.max(0, MANUAL_MIN_POINTS - count - 1);
  return remaining > 0 ? { kind: "remaining", n: remaining } : { kind: "explanation" };
}

const MANUAL_SOIL_SENSOR = { provider: "manual", metric: "soil_moisture" } as const;

async function findSoilSensor(
  client: AppSupabaseClient,
  specimenId: string,
): Promise<{ id: string | null; error: unknown }> {
  const { data, error } = await client
    .from("sensors")
    .select("id")
    .eq("plant_id", specimenId)
    .eq("provider", MANUAL_SOIL_SENSOR.provider)
    .eq("metric", MANUAL_SOIL_SENSOR.metric)
    .is("deleted_at", null)
    .order("created_at", { ascending: true })
    .limit(1);
  const row = (data ?? [])[0] as { id: string } | undefined;
  return { id: row?.id ?? null, error };
}

/** The specimen's manual soil sensor, created when it has none; a parallel creation is found. */
export async function openSoilSensor(
  client: AppSupabaseClient,
  userId: string,
  specimenId: string,
): Promise<string> {
  const found = await findSoilSensor(client, specimenId);
  if (found.error) throw found.error;
  if (found.id) return found.id;
  const created = await client
    .from("sensors")
    .insert({ plant_id: specimenId, user_id: userId, name: "Soil check", ...MANUAL_SOIL_SENSOR })
    .select("id");
  const row = (created.data ?? [])[0] as { id: string } | undefined;
  if (row) return row.id;
  const again = await findSoilSensor(client, specimenId);
  if (again.id) return again.id;
  throw created.error ?? again.error ?? new Error("Could not open a soil-check record");
}

export interface SoilReadingInput {
  specimenId: string;
  soilMoisture: number;
  recordedAt?: string;
}

export async function logSoilReading(
  client: AppSupabaseClient,
  userId: string,
  { specimenId, soilMoisture, recordedAt }: SoilReadingInput,
): Promise<void> {
  const sensorId = await openSoilSensor(client, userId, specimenId);
  const { error } = await client.from("sensor_readings").insert({
    sensor_id: sensorId,
    soil_moisture: Math.min(100, Math.max(0, soilMoisture)),
    recorded_at: recordedAt ?? new Date().toISOString(),
  });
  if (error) throw error;
}

export function useLogSoilReading() {
  const queryClient = useQueryClient();
  return useMutation<void, Error, SoilReadingInput>({
    mutationFn: async (input) => {
      const session = await currentSession();
      if (!session) throw new Error("Not signed in");
      await logSoilReading(await loadSupabaseClient(), session.userId, input);
      await recalibrate(session, input.specimenId);
    },
    onSuccess: (_result, { specimenId }) =>
      refresh(queryClient, [
        ...afterCalibrationKeys(specimenId),
        qk.soilChecks(specimenId),
        ENVIRONMENT_PREFIX,
        SANCTUARY_PREFIX,
      ]),
  });
}

// With no watering on record the cycle is taken as the last month.
const CYCLE_FALLBACK_DAYS = 30;
const CYCLE_READINGS_LIMIT = 200;

/** Distinct hand-check times with a value between the cycle's start and now. */
export function countCycleChecks(
  readings: readonly { recorded_at: string | null; soil_moisture: unknown }[],
  cycleStartMs: number,
  nowMs: number,
): number {
  const times = new Set<number>();
  for (const reading of readings) {
    const at = Date.parse(reading.recorded_at ?? "");
    if (typeof reading.soil_moisture !== "number" || !Number.isFinite(reading.soil_moisture))
      continue;
    if (Number.isNaN(at) || at < cycleStartMs || at > nowMs) continue;
    times.add(at);
  }
  return times.size;
}

export async function fetchSoilChecksThisCycle(
  client: AppSupabaseClient,
  specimenId: string,
  nowMs: number = Date.now(),
): Promise<number> {
  const watering = await client
    .from("care_logs")
    .select("created_at")
    .eq("specimen_id", specimenId)
    .eq("action_type", "water")
    .order("created_at", { ascending: false })
    .limit(1);
  if (watering.error) throw watering.error;
  const lastWatered = Date.parse(
    ((watering.data ?? [])[0] as { created_at: string } | undefined)?.created_at ?? "",
  );
  const cycleStartMs = Number.isNaN(lastWatered)
    ? nowMs - CYCLE_FALLBACK_DAYS * DAY_MS
    : lastWatered;
  const sensors = await client
    .from("sensors")
    .select("id")
    .eq("plant_id", specimenId)
    .eq("provider", MANUAL_SOIL_SENSOR.provider)
    .eq("metric", MANUAL_SOIL_SENSOR.metric)
    .is("deleted_at", null);
  if (sensors.error) throw sensors.error;
  const ids = ((sensors.data ?? []) as { id: string }[]).map((sensor) => sensor.id);
  if (ids.length === 0) return 0;
  const readings = await client
    .from("sensor_readings")
    .select("recorded_at, soil_moisture")
    .in("sensor_id", ids)
    .gte("recorded_at", new Date(cycleStartMs).toISOString())
    .order("recorded_at", { ascending: false })
    .limit(CYCLE_READINGS_LIMIT);
  if (readings.error) throw readings.error;
  return countCycleChecks(
    (readings.data ?? []) as { recorded_at: string | null; soil_moisture: unknown }[],
    cycleStartMs,
    nowMs,
  );
}

export function useSoilChecksThisCycle(specimenId: string | null | undefined, enabled: boolean) {
  const userId = useAuth().user?.id;
  return useQuery({
    queryKey: qk.soilChecks(specimenId),
    queryFn: async () => fetchSoilChecksThisCycle(await loadSupabaseClient(), specimenId as string),
    enabled: enabled && Boolean(userId && specimenId),
    staleTime: STALE_TIME_MS.soilChecks,
  });
}
