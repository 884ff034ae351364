const BOOLEAN_DEFAULTS = {
  water: true,
  fertilizer: true,
  photo: true,
  repotting: true,
  salinity: true,
  weather_alerts: true,
  sensor_stale: true,
  water_email: true,
  fertilizer_email: true,
  photo_email: true,
  repotting_email: true,
  weather_alerts_email: true,
  sensor_stale_email: true,
  vacation_mode: false,
  weekly_report: false,
  streams_by_type: false,
} as const;

type BooleanKey = keyof typeof BOOLEAN_DEFAULTS;

export type NotificationPreferences = { [K in BooleanKey]: boolean } & {
  quiet_hours_start: string;
  quiet_hours_end: string;
  away_from: string | null;
  away_until: string | null;
};

export const NOTIFICATION_PREFERENCE_DEFAULTS: NotificationPreferences = {
  ...BOOLEAN_DEFAULTS,
  quiet_hours_start: "22:00",
  quiet_hours_end: "07:00",
  away_from: null,
  away_until: null,
};

const CLOCK_TIME = /^\d{1,2}:\d{2}$/;

function day(value: unknown): string | null {
  return typeof value === "string" && value !== "" ? value : null;
}

/** Each key from the stored object when it has the right type, else its default. */
export function parseNotificationPreferences(stored: unknown): NotificationPreferences {
  const source =
    typeof stored === "object" && stored !== null && !Array.isArray(stored)
      ? (stored as Record<string, unknown>)
      : {};
  const booleans = Object.fromEntries(
    (Object.keys(BOOLEAN_DEFAULTS) as BooleanKey[]).map((key) => [
      key,
      typeof source[key] === "boolean" ? source[key] : BOOLEAN_DEFAULTS[key],
    ]),
  ) as { [K in BooleanKey]: boolean };
  const clock = (key: "quiet_hours_start" | "quiet_hours_end") => {
    const value = source[key];
    return typeof value === "string" && CLOCK_TIME.test(value)
      ? value
      : NOTIFICATION_PREFERENCE_DEFAULTS[key];
  };
  return {
    ...booleans,
    quiet_hours_start: clock("quiet_hours_start"),
    quiet_hours_end: clock("quiet_hours_end"),
    away_from: day(source.away_from),
    away_until: day(source.away_until),
  };
}
