// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  accessHrefFor,
  resolvePostAuthDestination,
  sanitizeNext,
} from "@features/auth/post-auth-destination";

describe("sanitizeNext", () => {
  it.each([
    ["/care", "/care"],
    ["  /care  ", "/care"],
    ["/care?tab=due#top", "/care?tab=due#top"],
    ["/", "/"],
    ["/access-log", "/access-log"],
    ["//evil.example", null],
    ["https://evil.example/care", null],
    ["javascript:alert(1)", null],
    ["/care\\..\\", null],
    ["care", null],
    ["", null],
    ["   ", null],
    [42, null],
    [undefined, null],
    ["/access", null],
    ["/signup?next=/care", null],
    ["/onboarding/", null],
    ["/forgot-password", null],
    ["/verify-email?email=a", null],
    ["/auth/confirm", null],
  ])("%j → %j", (value, expected) => {
    expect(sanitizeNext(value)).toBe(expected);
  });

  it("builds the sign-in address with a return only for a safe path", () => {
    expect(accessHrefFor("/care?tab=due")).toBe("/access?next=%2Fcare%3Ftab%3Ddue");
    expect(accessHrefFor("//evil.example")).toBe("/access");
    expect(resolvePostAuthDestination("/sanctuary", "/brief")).toBe("/sanctuary");
    expect(resolvePostAuthDestination("https://evil.example", "/brief")).toBe("/brief");
    expect(resolvePostAuthDestination(null, "/brief")).toBe("/brief");
  });
});
