import { describe, expect, it } from "vitest";
import { mapProfileRow } from "@features/account/profile/profile";
import { resolveAgeGate } from "@frame/gates/age-gate";
import { attestationProblem } from "@frame/gates/attest-age";
import { onboardingDeferralKey, resolveOnboardingGate } from "@frame/gates/onboarding-gate";
import { holdsStoredSession } from "@frame/landing/stored-session";
import { initialSidebarState } from "@core/layout/sidebar-store";
import { nextThemePreference } from "@frame/theme/theme-cycle";

describe("the age gate", () => {
  it.each([
    [{ age_attested_at: "2026-01-02T03:04:05Z" }, false, "attested"],
    [{ age_attested_at: null }, false, "required"],
    [{}, false, "required"],
    [null, false, "required"],
    [null, true, "attested"],
  ])("row %j, failed %s → %s", (row, failed, state) => {
    expect(resolveAgeGate(row && mapProfileRow(row), failed)).toBe(state);
  });

  it.each([
    [false, false, "terms"],
    [false, true, "terms"],
    [true, false, "age"],
    [true, true, undefined],
  ])("terms %s, age %s → problem %s", (terms, age, problem) => {
    expect(attestationProblem(terms, age)).toBe(problem);
  });
});

describe("the onboarding gate", () => {
  it.each([
    [{ has_completed_onboarding: true, onboarding_version: 6 }, false, false, "complete"],
    [{ has_completed_onboarding: true, onboarding_version: 7 }, false, true, "complete"],
    [{ has_completed_onboarding: true, onboarding_version: 5 }, false, false, "incomplete"],
    [{ has_completed_onboarding: true, onboarding_version: 5 }, false, true, "deferred"],
    [{ has_completed_onboarding: true }, false, false, "incomplete"],
    [{ has_completed_onboarding: false, onboarding_version: 6 }, false, false, "incomplete"],
    [null, false, false, "incomplete"],
    [null, false, true, "deferred"],
    [null, true, false, "complete"],
  ])("row %j, failed %s, deferred %s → %s", (row, failed, deferred, state) => {
    expect(resolveOnboardingGate(row && mapProfileRow(row), failed, deferred)).toBe(state);
  });

  it("keeps the deferral per user", () => {
    expect(onboardingDeferralKey("u-1")).toBe("fh.onboarding.deferred.u-1");
  });
});

describe("the sidebar's start", () => {
  it.each([
    [null, null, { startup: "collapsed", collapsed: true }],
    ["collapsed", "0", { startup: "collapsed", collapsed: true }],
    ["expanded", "1", { startup: "expanded", collapsed: false }],
    ["remember", "0", { startup: "remember", collapsed: false }],
    ["remember", "1", { startup: "remember", collapsed: true }],
    ["remember", null, { startup: "remember", collapsed: true }],
    ["sideways", "0", { startup: "collapsed", collapsed: true }],
  ])("mode %j with flag %j → %j", (startup, flag, state) => {
    expect(initialSidebarState(startup, flag)).toEqual(state);
  });
});

describe("the theme button", () => {
  it.each([
    ["system", "light"],
    ["light", "dark"],
    ["dark", "system"],
  ] as const)("%s → %s", (from, to) => {
    expect(nextThemePreference(from)).toBe(to);
  });
});

describe("a stored session", () => {
  const storage = (keys: string[]) => {
    const store = new Map(keys.map((key) => [key, "x"]));
    return {
      get length() {
        return store.size;
      },
      key: (at: number) => [...store.keys()][at] ?? null,
    } as Storage;
  };

  it.each([
    [["sb-abcdefghijklmnopqrst-auth-token"], true],
    [["fh.theme.preference", "sb-x-auth-token-code-verifier"], true],
    [["sb-project-refresh"], false],
    [["my-sb-x-auth-token"], false],
    [[], false],
  ])("%j → %s", (keys, holds) => {
    expect(holdsStoredSession(storage(keys))).toBe(holds);
  });

  it("counts unreadable storage as holding nothing", () => {
    const blocked = {
      get length(): number {
        throw new Error("blocked");
      },
    } as Storage;
    expect(holdsStoredSession(blocked)).toBe(false);
  });
});
