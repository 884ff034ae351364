import { describe, expect, it } from "vitest";
import { deepLinkToPath, isDesktopAuthCallback } from "@features/desktop/deep-link-to-path";

describe("deepLinkToPath", () => {
  it.each<[string, string | null]>([
    ["fernholt://specimen/abc?tab=care", "/specimen/abc?tab=care"],
    ["fernholt:///care", "/care"],
    ["fernholt://///guardian#feedback", "/guardian#feedback"],
    ["fernholt://", "/"],
    ["fernholt:///", "/"],
    ["FERNHOLT://specimen/abc", "/specimen/abc"],
    ["  Fernholt://insights  ", "/insights"],
    ["fernholt://care?day=today", "/care?day=today"],
    ["fernholt://legal/privacy", "/legal/privacy"],
    ["fernholt://pricing", null],
    ["fernholt://Care", null],
    ["fernholt://auth-callbackx?code=abc", null],
    ["fernholt://specimens/abc", null],
    ["https://fernholt.example/care", null],
    ["fernholt:care", null],
    ["", null],
  ])("%s opens %s", (url, route) => {
    expect(deepLinkToPath(url)).toBe(route);
  });
});

describe("isDesktopAuthCallback", () => {
  it.each<[string, boolean]>([
    ["fernholt://auth-callback?code=abc", true],
    ["FERNHOLT://AUTH-CALLBACK?code=abc", true],
    [" fernholt://auth-callback", true],
    ["fernholt://auth-callback/", true],
    ["fernholt://auth-callbackx?code=abc", false],
    ["fernholt://auth-callback_2?code=abc", false],
    ["fernholt://auth-callback9", false],
    ["fernholt:///auth-callback?code=abc", false],
  ])("%s is a sign-in return: %s", (url, expected) => {
    expect(isDesktopAuthCallback(url)).toBe(expected);
  });
});
