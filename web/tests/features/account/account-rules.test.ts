import { describe, expect, it } from "vitest";
import { archiveFileName } from "@features/account/export-archive";
import {
  browserInfoOf,
  feedbackStatus,
  resolveFeedbackSource,
  validateFeedback,
} from "@features/account/feedback";
import { guardianName, initialsOf } from "@features/account/guardian-name";
import { drawPlan } from "@features/account/image-encode";
import { resolveGuardianSection } from "@features/account/sections";
import { signInMethod } from "@features/account/sign-in-method";
import { deleteConfirmed } from "@features/account/use-delete-account";

describe("signInMethod", () => {
  it.each([
    ["no identities, no metadata", {}, "password"],
    ["an e-mail identity", { identities: [{ provider: "email" }] }, "password"],
    [
      "e-mail beside a provider",
      { identities: [{ provider: "google" }, { provider: "email" }] },
      "password",
    ],
    [
      "Apple before Google",
      { identities: [{ provider: "google" }, { provider: "apple" }] },
      "apple",
    ],
    ["Google alone", { identities: [{ provider: "google" }] }, "google"],
    ["another provider", { identities: [{ provider: "github" }] }, "other"],
    [
      "metadata when there are no identities",
      { identities: [], app_metadata: { providers: ["apple"] } },
      "apple",
    ],
    [
      "identities win over metadata",
      { identities: [{ provider: "google" }], app_metadata: { providers: ["email"] } },
      "google",
    ],
  ])("%s", (_, user, method) => {
    expect(signInMethod(user)).toBe(method);
  });
});

describe("validateFeedback", () => {
  const ok = { subject: "Broken log", description: "It fails every single time.", images: [] };
  it.each([
    ["a good report", ok, { ok: true }],
    [
      "a subject of 4 after trimming",
      { ...ok, subject: "  abcd  " },
      { ok: false, subject: "subject-too-short" },
    ],
    ["a subject of exactly 5", { ...ok, subject: "abcde" }, { ok: true }],
    [
      "a subject of 101",
      { ...ok, subject: "x".repeat(101) },
      { ok: false, subject: "subject-too-long" },
    ],
    [
      "a description of 9",
      { ...ok, description: " 123456789 " },
      { ok: false, description: "description-too-short" },
    ],
    [
      "a description of 2001",
      { ...ok, description: "y".repeat(2001) },
      { ok: false, description: "description-too-long" },
    ],
    [
      "four screenshots",
      { ...ok, images: ["a", "b", "c", "d"] },
      { ok: false, images: "too-many-images" },
    ],
    [
      "everything wrong at once",
      { subject: "", description: "", images: ["a", "b", "c", "d"] },
      {
        ok: false,
        subject: "subject-too-short",
        description: "description-too-short",
        images: "too-many-images",
      },
    ],
  ])("%s", (_, input, expected) => {
    expect(validateFeedback(input)).toEqual(expected);
  });
});

describe("feedback details", () => {
  it.each([
    ["in_progress", "in_progress"],
    ["resolved", "resolved"],
    ["closed", "closed"],
    ["received", "received"],
    ["triaged", "received"],
    [null, "received"],
  ])("status %j reads as %s", (stored, word) => {
    expect(feedbackStatus(stored)).toBe(word);
  });

  it.each([
    ["/care", "/guardian", "/care"],
    [undefined, "/guardian", "/guardian"],
    [undefined, "", "unknown"],
  ])("source from %j with the page at %j is %j", (remembered, current, source) => {
    expect(resolveFeedbackSource(remembered, current)).toBe(source);
  });

  it("sends nulls where a fact is unknown and rounds the window", () => {
    expect(
      browserInfoOf({
        route: "/care",
        appVersion: "5.1.629",
        width: 1279.6,
        height: 800.2,
        theme: "dark",
        locale: "",
        userAgent: "",
      }),
    ).toEqual({
      route: "/care",
      appVersion: "5.1.629",
      platform: "web",
      platformVersion: null,
      viewport: { width: 1280, height: 800 },
      theme: "dark",
      locale: null,
      userAgent: null,
    });
  });
});

describe("guardianName", () => {
  it.each([
    ["the display name", { displayName: " Ada ", email: "x@y.z" }, "Ada"],
    [
      "the full name when the display name is blank",
      { displayName: "  ", metadata: { full_name: "Ada L" } },
      "Ada L",
    ],
    [
      "not a name that is an address",
      { displayName: "ada@example.com", metadata: { name: "Ada" } },
      "Ada",
    ],
    ["made from the address", { email: "ada.lovelace+plants@example.com" }, "Ada Lovelace Plants"],
    ["the fallback", { email: null }, "Guardian"],
  ])("%s", (_, source, name) => {
    expect(guardianName(source)).toBe(name);
  });

  it.each([
    ["Ada Lovelace King", "AL"],
    ["ada", "A"],
    ["", "G"],
  ])("initials of %j are %s", (name, initials) => {
    expect(initialsOf(name)).toBe(initials);
  });
});

describe("hub and account helpers", () => {
  it.each([
    ["privacy", "privacy"],
    ["overview", "overview"],
    ["archived", "archived"],
    ["admin", "overview"],
    [null, "overview"],
  ])("section %j shows %s", (param, section) => {
    expect(resolveGuardianSection(param)).toBe(section);
  });

  it.each([
    ["DELETE", true],
    ["delete", true],
    ["DELETE ", true],
    ["DELET", false],
    ["DELETE ME", false],
  ])("typing %j confirms: %s", (typed, confirmed) => {
    expect(deleteConfirmed(typed)).toBe(confirmed);
  });

  it("names the archive by product and UTC day", () => {
    expect(archiveFileName("Fernholt", new Date("2026-03-05T23:30:00-05:00"))).toBe(
      "fernholt-2026-03-06.zip",
    );
    expect(archiveFileName("Fern Holt", new Date("2026-01-02T00:00:00Z"))).toBe(
      "fern-holt-2026-01-02.zip",
    );
  });

  it.each([
    [
      "a wide photo cropped to the centre square",
      400,
      200,
      { kind: "square", side: 512 } as const,
      { source: { x: 100, y: 0, width: 200, height: 200 }, width: 512, height: 512 },
    ],
    [
      "a tall screenshot scaled to 1600",
      1000,
      3200,
      { kind: "longest", max: 1600 } as const,
      { source: { x: 0, y: 0, width: 1000, height: 3200 }, width: 500, height: 1600 },
    ],
    [
      "a small screenshot kept",
      800,
      600,
      { kind: "longest", max: 1600 } as const,
      { source: { x: 0, y: 0, width: 800, height: 600 }, width: 800, height: 600 },
    ],
  ])("draws %s", (_, width, height, fit, plan) => {
    expect(drawPlan(width, height, fit)).toEqual(plan);
  });
});
