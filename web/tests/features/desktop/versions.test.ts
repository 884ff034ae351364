import { describe, expect, it } from "vitest";
import { compareVersions } from "@features/desktop/compare-versions";
import { detectDesktopPlatform } from "@features/desktop/platform";

describe("compareVersions", () => {
  it.each<[unknown, unknown, -1 | 0 | 1 | null]>([
    ["5.1.629", "5.1.630", -1],
    ["5.1.630", "5.1.629", 1],
    ["5.1.629", "5.1.629", 0],
    ["5.10.0", "5.9.12", 1],
    ["5.9.9", "5.10.0", -1],
    [" 5.1.629 ", "5.1.629", 0],
    ["05.01.0629", "5.1.629", 0],
    ["99999999999999999999.0.0", "99999999999999999998.0.0", 1],
    ["v5.1.630", "5.1.629", null],
    ["5.1.630.1", "5.1.629", null],
    ["5.1", "5.1.0", null],
    ["5.1.-1", "5.1.0", null],
    ["5.1.629", "", null],
    [null, "5.1.629", null],
    [5, "5.1.629", null],
  ])("compareVersions(%j, %j) is %j", (a, b, expected) => {
    expect(compareVersions(a, b)).toBe(expected);
  });
});

describe("detectDesktopPlatform", () => {
  it.each<[string | null | undefined, string | null]>([
    [undefined, null],
    [null, null],
    ["", null],
    ["Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36", "windows"],
    ["Mozilla/5.0 (compatible; WOW64)", "windows"],
    ["Mozilla/5.0 (Macintosh; Intel Mac OS X 14_5) AppleWebKit/605.1.15", "macos"],
    ["Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko)", "linux"],
    ["Mozilla/5.0 (X11; FreeBSD amd64)", "linux"],
    ["mozilla/5.0 (x11; netbsd)", "linux"],
    ["Mozilla/5.0 (Linux; Windows NT 10.0)", "windows"],
    ["Mozilla/5.0 (iPhone; CPU iPhone OS 17_0)", null],
  ])("%j is %j", (agent, platform) => {
    expect(detectDesktopPlatform(agent)).toBe(platform);
  });
});
