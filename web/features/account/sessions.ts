export const SESSIONS_SHOWN = 5;

export interface AccountSession {
  id: string;
  current: boolean;
  user_agent: string | null;
  ip: string | null;
  refreshed_at: string | null;
  updated_at: string | null;
}

const text = (value: unknown) => (typeof value === "string" ? value : null);

/** The rows of a `list-sessions` reply; anything without an id is dropped. */
export function parseSessions(reply: unknown): AccountSession[] {
  const list = (reply as { sessions?: unknown } | null)?.sessions;
  if (!Array.isArray(list)) return [];
  return list.flatMap((item: Record<string, unknown>) => {
    const id = text(item?.id);
    if (!id) return [];
    return [
      {
        id,
        current: item.current === true,
        user_agent: text(item.user_agent),
        ip: text(item.ip),
        refreshed_at: text(item.refreshed_at),
        updated_at: text(item.updated_at),
      },
    ];
  });
}

function activityTime(session: AccountSession): number {
  const at = Date.parse(session.refreshed_at ?? session.updated_at ?? "");
  return Number.isNaN(at) ? 0 : at;
}

export interface VisibleSessions {
  current: AccountSession | null;
  others: AccountSession[];
  /** Others left out while the list is folded. */
  hiddenCount: number;
}

export function visibleSessions(
  sessions: readonly AccountSession[],
  expanded: boolean,
): VisibleSessions {
  const current = sessions.find((session) => session.current) ?? null;
  const others = sessions
    .filter((session) => !session.current)
    .sort((a, b) => activityTime(b) - activityTime(a));
  const shown = expanded ? others : others.slice(0, SESSIONS_SHOWN);
  return { current, others: shown, hiddenCount: others.length - shown.length };
}

const SYSTEMS: readonly [string, (agent: string) => boolean][] = [
  ["iPhone", (agent) => agent.includes("iphone")],
  ["iPad", (agent) => agent.includes("ipad")],
  ["Android", (agent) => agent.includes("android")],
  ["ChromeOS", (agent) => agent.includes("cros")],
  ["Mac", (agent) => agent.includes("mac os x") || agent.includes("macintosh")],
  ["Windows", (agent) => agent.includes("windows")],
  ["Linux", (agent) => agent.includes("linux")],
];

const APPLE_SYSTEMS = new Set(["iPhone", "iPad", "Mac"]);

function browserOf(agent: string, system: string): string {
  const has = (...marks: string[]) => marks.some((mark) => agent.includes(mark));
  if (has("edg/", "edga/", "edgios/")) return "Edge";
  if (has("firefox/", "fxios/")) return "Firefox";
  if (has("chrome/", "crios/", "chromium/")) return "Chrome";
  if (has("safari/") && APPLE_SYSTEMS.has(system)) return "Safari";
  if (has("applewebkit/")) return "WebKit";
  return "Browser";
}

/** A readable name for the device behind a session's user agent. */
export function deviceLabel(userAgent: string | null | undefined): string {
  const agent = (userAgent ?? "").toLowerCase();
  if (agent.trim() === "") return "Unknown device";
  if (agent.startsWith("fernholt") && (agent.includes("cfnetwork") || agent.includes("darwin")))
    return "iOS · Fernholt app";
  if (agent.startsWith("okhttp/")) return "Android · Fernholt app";
  const system = SYSTEMS.find(([, test]) => test(agent))?.[0] ?? "Browser";
  return `${system} · ${browserOf(agent, system)}`;
}

/** Enough of an address to recognise a network, not enough to locate anyone. */
export function maskAddress(ip: string | null | undefined): string {
  const address = (ip ?? "").trim();
  if (address === "") return "";
  if (address.includes(":")) {
    const groups = address.split(":").filter((group) => group !== "");
    return `${groups.slice(0, 2).join(":")}::•`;
  }
  const parts = address.split(".");
  return `${parts.slice(0, 2).join(".")}.•.•`;
}

export type LastActivity =
  { unit: "now" } | { unit: "minutes" | "hours" | "days"; count: number } | null;

const MINUTE_MS = 60_000;
const HOUR_MS = 60 * MINUTE_MS;
const DAY_MS = 24 * HOUR_MS;

export function lastActivity(at: string | null | undefined, now: number): LastActivity {
  const time = Date.parse(at ?? "");
  if (Number.isNaN(time)) return null;
  const ago = Math.max(0, now - time);
  if (ago < MINUTE_MS) return { unit: "now" };
  if (ago < HOUR_MS) return { unit: "minutes", count: Math.round(ago / MINUTE_MS) };
  if (ago < DAY_MS) return { unit: "hours", count: Math.round(ago / HOUR_MS) };
  return { unit: "days", count: Math.round(ago / DAY_MS) };
}

export function sessionActivityTime(session: AccountSession): string | null {
  return session.refreshed_at ?? session.updated_at;
}
