// @vitest-environment node
import { describe, expect, it } from "vitest";
import { chromeIntentUrl, isAndroid, isInAppBrowser } from "@features/auth/in-app-browser";

describe("in-app browsers", () => {
  it.each([
    ["Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) Instagram 300.0", true, false],
    ["Mozilla/5.0 (Linux; Android 14) [FBAN/FB4A;FBAV/450.0]", true, true],
    ["Mozilla/5.0 (Linux; Android 14) musical_ly_2023 TikTok", true, true],
    ["Mozilla/5.0 (iPhone) LinkedInApp", true, false],
    ["Mozilla/5.0 (iPhone) Snapchat/12.0", true, false],
    ["Mozilla/5.0 (iPhone) Line/13.0.0", true, false],
    ["Mozilla/5.0 (Linux; Android 14) MicroMessenger/8.0", true, true],
    [
      "Mozilla/5.0 (Linux; Android 14; Pixel 8 Build/AP1A; wv) AppleWebKit/537.36 Chrome/120",
      true,
      true,
    ],
    ["Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Chrome/120 Mobile", false, true],
    ["Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 Chrome/156 Safari/537.36", false, false],
    [
      "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0",
      false,
      false,
    ],
  ])("%s", (userAgent, inApp, android) => {
    expect(isInAppBrowser(userAgent)).toBe(inApp);
    expect(isAndroid(userAgent)).toBe(android);
  });

  it("reopens the same address in Chrome", () => {
    expect(chromeIntentUrl("https://fernholt.example/access?next=%2Fcare#top")).toBe(
      "intent://fernholt.example/access?next=%2Fcare#Intent;scheme=https;package=com.android.chrome;end",
    );
  });
});
