import { renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { useAdvancedNav } from "@frame/navigation/use-advanced-nav";

const profile = vi.hoisted(() => ({
  current: undefined as { interfaceTier: unknown } | undefined,
}));

vi.mock("@features/account/profile/use-profile", () => ({
  useProfile: () => ({ data: profile.current }),
}));

describe("the sidebar's advanced navigation", () => {
  it.each([
    ["a curator", { interfaceTier: "curator" }, true],
    ["a steward", { interfaceTier: "steward" }, false],
    ["a seedling", { interfaceTier: "seedling" }, false],
    ["a tier the page does not know", { interfaceTier: "archivist" }, false],
    ["a profile still loading", undefined, false],
  ])("for %s", (_who, current, expected) => {
    profile.current = current;
    expect(renderHook(() => useAdvancedNav()).result.current).toBe(expected);
  });
});
