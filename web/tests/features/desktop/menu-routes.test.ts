import { describe, expect, it } from "vitest";
import { desktopMenuChoice, DESKTOP_MENU_ROUTES } from "@features/desktop/menu-routes";

describe("DESKTOP_MENU_ROUTES", () => {
  it("routes each menu item of the shell", () => {
    expect(DESKTOP_MENU_ROUTES).toEqual({
      "menu-new-specimen": "/grow",
      "menu-nav-sanctuary": "/sanctuary",
      "menu-nav-brief": "/brief",
      "menu-nav-care": "/care",
      "menu-nav-guardian": "/guardian",
      "menu-nav-insights": "/insights",
      "menu-preferences": "/guardian",
      "menu-help-issue": "/guardian?section=feedback",
    });
  });
});

describe("desktopMenuChoice", () => {
  it.each<[unknown, ReturnType<typeof desktopMenuChoice>]>([
    ["menu-nav-sanctuary", { kind: "navigate", route: "/sanctuary", feedback: false }],
    ["menu-preferences", { kind: "navigate", route: "/guardian", feedback: false }],
    ["menu-help-issue", { kind: "navigate", route: "/guardian?section=feedback", feedback: true }],
    ["menu-check-updates", { kind: "check-updates" }],
    ["menu-help-docs", null],
    ["tray-show", null],
    ["toString", null],
    ["constructor", null],
    [42, null],
  ])("%j", (id, expected) => {
    expect(desktopMenuChoice(id)).toEqual(expected);
  });
});
