import { describe, expect, it } from "vitest";
import {
  deviceLabel,
  lastActivity,
  maskAddress,
  parseSessions,
  visibleSessions,
  type AccountSession,
} from "@features/account/sessions";

const session = (id: string, at: string | null, extra: Partial<AccountSession> = {}) => ({
  id,
  current: false,
  user_agent: null,
  ip: null,
  refreshed_at: at,
  updated_at: null,
  ...extra,
});

describe("visibleSessions", () => {
  const current = session("here", "2026-03-01T00:00:00Z", { current: true });
  const others = Array.from({ length: 7 }, (_, at) =>
    session(`other-${at}`, `2026-03-0${at + 1}T12:00:00Z`),
  );

  it("puts the current session first and the others newest first, five while folded", () => {
    const shown = visibleSessions([...others, current], false);
    expect(shown.current?.id).toBe("here");
    expect(shown.others.map((s) => s.id)).toEqual([
      "other-6",
      "other-5",
      "other-4",
      "other-3",
      "other-2",
    ]);
    // The expand button names every session: the current one and all seven others.
    expect(shown.hiddenCount).toBe(2);
    expect(1 + shown.others.length + shown.hiddenCount).toBe(8);
  });

  it("shows every other session once expanded", () => {
    const shown = visibleSessions([current, ...others], true);
    expect(shown.others).toHaveLength(7);
    expect(shown.hiddenCount).toBe(0);
  });

  it.each([
    [
      "refreshed time wins over the update time",
      session("a", "2026-03-05T00:00:00Z", { updated_at: "2026-01-01T00:00:00Z" }),
      session("b", null, { updated_at: "2026-03-04T00:00:00Z" }),
      ["a", "b"],
    ],
    [
      "the update time stands in when never refreshed",
      session("a", null, { updated_at: "2026-03-01T00:00:00Z" }),
      session("b", null, { updated_at: "2026-03-04T00:00:00Z" }),
      ["b", "a"],
    ],
    [
      "an unreadable time counts as the oldest",
      session("a", "yesterday"),
      session("b", "2020-01-01T00:00:00Z"),
      ["b", "a"],
    ],
  ])("orders by last activity: %s", (_, first, second, order) => {
    expect(visibleSessions([first, second], false).others.map((s) => s.id)).toEqual(order);
  });

  it("has no current session when the reply marks none", () => {
    expect(visibleSessions([session("a", null)], false).current).toBeNull();
  });
});

describe("parseSessions", () => {
  it("keeps rows with an id and reads missing fields as absent", () => {
    expect(
      parseSessions({
        sessions: [{ id: "s1", current: true, ip: "10.0.0.1" }, { current: false }, null],
      }),
    ).toEqual([
      {
        id: "s1",
        current: true,
        user_agent: null,
        ip: "10.0.0.1",
        refreshed_at: null,
        updated_at: null,
      },
    ]);
    expect(parseSessions({ sessions: "nope" })).toEqual([]);
    expect(parseSessions(null)).toEqual([]);
  });
});

describe("deviceLabel", () => {
  it.each([
    ["", "Unknown device"],
    [null, "Unknown device"],
    ["Fernholt/5.1 CFNetwork/1490 Darwin/23.0", "iOS · Fernholt app"],
    ["fernholt/5.1 Darwin/23.0", "iOS · Fernholt app"],
    ["okhttp/4.12.0", "Android · Fernholt app"],
    [
      "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 Version/17.0 Mobile/15E148 Safari/604.1",
      "iPhone · Safari",
    ],
    [
      "Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15 CriOS/120.0 Mobile Safari/604.1",
      "iPad · Chrome",
    ],
    [
      "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Chrome/120.0 Mobile Safari/537.36",
      "Android · Chrome",
    ],
    [
      "Mozilla/5.0 (X11; CrOS x86_64 14541.0.0) AppleWebKit/537.36 Chrome/120.0 Safari/537.36",
      "ChromeOS · Chrome",
    ],
    [
      "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 Version/17.0 Safari/605.1.15",
      "Mac · Safari",
    ],
    [
      "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 Chrome/120.0 Safari/537.36 Edg/120.0",
      "Windows · Edge",
    ],
    ["Mozilla/5.0 (Windows NT 10.0; rv:121.0) Gecko/20100101 Firefox/121.0", "Windows · Firefox"],
    [
      "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Safari/605.1.15",
      "Linux · WebKit",
    ],
    ["Mozilla/5.0 (X11; Linux x86_64) HeadlessChromium/156.0 Chromium/156.0", "Linux · Chrome"],
    ["node-fetch/1.0", "Browser · Browser"],
  ])("%j reads as %s", (agent, label) => {
    expect(deviceLabel(agent)).toBe(label);
  });
});

describe("maskAddress", () => {
  it.each([
    ["203.0.113.42", "203.0.•.•"],
    ["2001:db8:85a3::8a2e:370:7334", "2001:db8::•"],
    ["fe80:0:0:0:1:2:3:4", "fe80:0::•"],
    ["", ""],
    [null, ""],
  ])("%j → %j", (ip, masked) => {
    expect(maskAddress(ip)).toBe(masked);
  });
});

describe("lastActivity", () => {
  const now = Date.parse("2026-03-10T12:00:00Z");
  const ago = (ms: number) => new Date(now - ms).toISOString();
  it.each([
    [ago(30_000), { unit: "now" }],
    [ago(89_000), { unit: "minutes", count: 1 }],
    [ago(91_000), { unit: "minutes", count: 2 }],
    [ago(59 * 60_000), { unit: "minutes", count: 59 }],
    [ago(60 * 60_000), { unit: "hours", count: 1 }],
    [ago(150 * 60_000), { unit: "hours", count: 3 }],
    [ago(24 * 3_600_000), { unit: "days", count: 1 }],
    [ago(84 * 3_600_000), { unit: "days", count: 4 }],
    ["not a time", null],
    [null, null],
  ])("%j → %j", (at, expected) => {
    expect(lastActivity(at, now)).toEqual(expected);
  });
});
