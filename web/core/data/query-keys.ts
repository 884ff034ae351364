type Id = string | null | undefined;

// A missing id gets a stand-in that no real id can equal, so an anonymous
// entry never collides with a user's.
const user = (uid: Id) => uid || "anon";
const item = (id: Id) => id || "none";

export const qk = {
  all: () => ["fh"] as const,
  auth: {
    session: () => ["fh", "auth", "session"] as const,
  },
  sanctuary: (uid: Id) => ["fh", "sanctuary", user(uid)] as const,
  archived: (uid: Id) => ["fh", "archived", user(uid)] as const,
  specimen: (id: Id) => ["fh", "specimen", item(id)] as const,
  digitalShadow: (id: Id) => ["fh", "digital-shadow", item(id)] as const,
  careEvents: (id: Id, cursor: Id) => ["fh", "care-events", item(id), cursor || "head"] as const,
  careSnoozes: (uid: Id) => ["fh", "care-snoozes", user(uid)] as const,
  /** `day` is the local calendar day, as in "2026-03-05". */
  careDayPlan: (uid: Id, day: string) => ["fh", "care-day-plan", user(uid), day] as const,
  specimenAlerts: (id: Id) => ["fh", "specimen-alerts", item(id)] as const,
  plantImages: (id: Id) => ["fh", "plant-images", item(id)] as const,
  species: (key: Id) => ["fh", "species", item(key)] as const,
  growthHistory: (id: Id) => ["fh", "growth-history", item(id)] as const,
  vitalityTrends: (id: Id) => ["fh", "vitality-trends", item(id)] as const,
  notifications: (uid: Id) => ["fh", "notifications", user(uid)] as const,
  profile: (uid: Id) => ["fh", "profile", user(uid)] as const,
  feedback: (uid: Id) => ["fh", "feedback", user(uid)] as const,
  dailyBrief: (uid: Id) => ["fh", "daily-brief", user(uid)] as const,
  userSettings: (uid: Id) => ["fh", "user-settings", user(uid)] as const,
  marketingConsent: (uid: Id) => ["fh", "marketing-consent", user(uid)] as const,
  locations: (uid: Id) => ["fh", "locations", user(uid)] as const,
  /** The forecast hook appends latitude, longitude and a third value. */
  weather: (uid: Id) => ["fh", "weather", user(uid)] as const,
  weatherHistory: (uid: Id, windowDays = 7) =>
    ["fh", "weather-history", user(uid), windowDays] as const,
  /** The connection probe appends "connections". */
  sensors: (uid: Id) => ["fh", "sensors", user(uid)] as const,
  sensorLatest: (uid: Id) => ["fh", "sensor-latest", user(uid)] as const,
  soilChecks: (id: Id) => ["fh", "soil-checks", item(id)] as const,
  sitterGrants: (uid: Id) => ["fh", "sitter-grants", user(uid)] as const,
  sittingGrants: (uid: Id) => ["fh", "sitting-grants", user(uid)] as const,
  /** Callers pass "none" when there is no guardian id. */
  sharedCollection: (uid: Id, guardianId: string) =>
    ["fh", "shared-collection", user(uid), guardianId] as const,
  potSizes: () => ["fh", "pot-sizes"] as const,
  soilTypes: () => ["fh", "soil-types"] as const,
};
