import { describe, expect, it } from "vitest";
import { getDict } from "@core/i18n/english";
import { showsSidebarShell, breakpointFor } from "@core/layout/breakpoints";
import { careLabelWithCount } from "@frame/navigation/care-label";
import { isGroupActive, matchActive } from "@frame/navigation/match-active";
import {
  buildNavModel,
  entryByKey,
  NATIVE_BAR_ROUTES,
  nativeBarLabels,
} from "@frame/navigation/nav-model";
import {
  backAffordanceFor,
  barBackFor,
  breadcrumbFor,
  documentTitleFor,
  pageIdentityFor,
} from "@frame/navigation/page-identity";

const dict = getDict("sanctuary");
const model = buildNavModel(dict);
const entry = (key: string) => entryByKey(model, key)!;

describe("the navigation model", () => {
  it("lists the entries with their labels, in order", () => {
    expect(model.primary.map((item) => [item.key, item.href, item.label])).toEqual([
      ["brief", "/brief", "Brief"],
      ["care", "/care", "Care"],
      ["sanctuary", "/sanctuary", "Sanctuary"],
    ]);
    expect(model.actions.map((item) => [item.key, item.href, item.label])).toEqual([
      ["identify", "/capture", "Identify"],
    ]);
    expect(model.account.map((item) => [item.key, item.href, item.label, item.shortLabel])).toEqual(
      [["settings", "/guardian", "Guardian Clearance", "Guardian"]],
    );
  });

  it("gives the care group its sub-pages only with advanced navigation", () => {
    expect(entry("care").children?.map((child) => [child.key, child.href, child.label])).toEqual([
      ["care-sensors", "/care-sensors", "Sensors"],
      ["care-propagation", "/propagation", "Propagation"],
    ]);
    const simple = buildNavModel(dict, { advancedNav: false });
    expect(entryByKey(simple, "care")!.children).toBeUndefined();
  });

  it("names the phone editions' tab routes", () => {
    expect(NATIVE_BAR_ROUTES).toEqual(["brief", "care", "index"]);
    expect(nativeBarLabels(dict)).toEqual({
      brief: { title: "Brief" },
      care: { title: "Care" },
      index: { title: "Sanctuary" },
      guardian: { title: "Guardian", spoken: "Guardian, Settings" },
      identify: { title: "Identify" },
    });
  });
});

describe("matchActive", () => {
  const withQuery = { href: "/guardian?section=profile" };
  it.each([
    [entry("settings"), "/guardian", "", true],
    [entry("settings"), "/guardian/", "", true],
    [entry("settings"), "/guardian", "?section=profile", false],
    [entry("settings"), "/guardian/extra", "", false],
    [withQuery, "/guardian", "?section=profile", true],
    [withQuery, "/guardian", "?section=profile&x=1", true],
    [withQuery, "/guardian", "?section=privacy", false],
    [withQuery, "/guardian", "", false],
    [withQuery, "/guardian/x", "?section=profile", false],
    [entry("sanctuary"), "/", "", true],
    [entry("sanctuary"), "/sanctuary", "", true],
    [entry("sanctuary"), "/sanctuary/extra", "", false],
    [entry("care"), "/care", "?filter=today", true],
    [entry("care"), "/care/", "", true],
    [entry("care"), "/care/history", "", true],
    [entry("care"), "/care-sensors", "", false],
    [entry("brief"), "/", "", false],
  ])("%j at %s%s → %s", (item, path, query, active) => {
    expect(matchActive(item, path, query)).toBe(active);
  });

  it("counts a group active when one of its sub-pages is", () => {
    expect(isGroupActive(entry("care"), "/propagation")).toBe(true);
    expect(isGroupActive(entry("care"), "/care-sensors/")).toBe(true);
    expect(
      isGroupActive(buildNavModel(dict, { advancedNav: false }).primary[1]!, "/propagation"),
    ).toBe(false);
  });
});

describe("page identity, breadcrumbs and titles", () => {
  it.each([
    ["/", "Sanctuary"],
    ["/sanctuary/", "Sanctuary"],
    ["/brief", "Brief"],
    ["/care", "Care"],
    ["/care-sensors/", "Sensors"],
    ["/propagation", "Propagation"],
    ["/field-guide", "Field Guide"],
    ["/sensors", "Compatible sensors"],
    ["/guardian", "Guardian"],
    ["/capture", "Identify"],
    ["/grow", "Grow"],
    ["/notifications", "Sanctuary signals"],
    ["/insights", "Insights"],
    ["/shadow", "Vitality landscape"],
    ["/sitting", "Plants you're looking after"],
    ["/specimen/1", undefined],
    ["/about", undefined],
  ])("%s is titled %s", (path, title) => {
    expect(pageIdentityFor(path, dict)?.title).toBe(title);
  });

  it.each([
    [
      "/care-sensors/",
      [
        ["Care", "/care"],
        ["Sensors", "/care-sensors"],
      ],
      "Sensors · Fernholt",
    ],
    [
      "/propagation",
      [
        ["Care", "/care"],
        ["Propagation", "/propagation"],
      ],
      "Propagation · Fernholt",
    ],
    [
      "/sensors",
      [
        ["Care", "/care"],
        ["Sensors", "/care-sensors"],
        ["Compatible sensors", "/sensors"],
      ],
      "Compatible sensors · Fernholt",
    ],
    [
      "/shadow/",
      [
        ["Brief", "/brief"],
        ["Vitality landscape", "/shadow"],
      ],
      "Vitality landscape · Fernholt",
    ],
    ["/brief", [["Brief", "/brief"]], "Brief · Fernholt"],
    ["/guardian", [["Guardian", "/guardian"]], "Guardian · Fernholt"],
    ["/specimen/7", [], undefined],
  ])("%s: crumbs %j, title %s", (path, crumbs, title) => {
    const trail = breadcrumbFor(path, dict);
    expect(trail.map((crumb) => [crumb.label, crumb.href])).toEqual(crumbs);
    expect(documentTitleFor(path, trail, dict)).toBe(title);
  });

  it("calls a settings section's title Settings when the hub has a trail", () => {
    const crumbs = [
      { label: "Guardian", href: "/guardian" },
      { label: "Profile", href: "/guardian?section=profile" },
    ];
    expect(documentTitleFor("/guardian/", crumbs, dict)).toBe("Profile · Settings");
  });

  it.each([
    ["/care-sensors", "Care", "/care"],
    ["/sanctuary", undefined, undefined],
    ["/brief/", undefined, undefined],
    ["/", undefined, undefined],
    ["/grow", undefined, undefined],
    ["/capture", "Sanctuary", "/sanctuary"],
    ["/field-guide", "Sanctuary", "/sanctuary"],
  ])("the bar's back link on %s goes to %s", (path, label, href) => {
    const back = barBackFor(path, breadcrumbFor(path, dict), dict);
    expect(back && [back.label, back.href]).toEqual(label ? [label, href] : undefined);
  });

  it("offers the way back to the collection on a plant page only", () => {
    expect(backAffordanceFor("/specimen/42/", dict)).toEqual({
      label: "Back to collection",
      href: "/sanctuary",
    });
    expect(backAffordanceFor("/sanctuary", dict)).toBeUndefined();
    expect(backAffordanceFor("/specimen", dict)).toBeUndefined();
  });
});

describe("care count and layout", () => {
  it.each([
    [0, "Care"],
    [1, "Care, 1 due"],
    [12, "Care, 12 due"],
  ])("careLabelWithCount with %i → %s", (count, label) => {
    expect(careLabelWithCount("Care", count, "{count} due")).toBe(label);
  });

  it.each([
    [320, "xs", false],
    [479, "xs", false],
    [480, "sm", false],
    [767, "sm", false],
    [768, "md", true],
    [1023, "md", true],
    [1024, "lg", true],
    [1280, "xl", true],
  ])("at %i pixels: %s, sidebar %s", (width, breakpoint, sidebar) => {
    expect(breakpointFor(width)).toBe(breakpoint);
    expect(showsSidebarShell(width, false)).toBe(sidebar);
    expect(showsSidebarShell(width, true)).toBe(true);
  });
});
