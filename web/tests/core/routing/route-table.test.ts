import { createMemoryRouter, matchRoutes, type RouteObject } from "react-router";
import { describe, expect, it } from "vitest";
import { ROUTE_ACCESS } from "@core/routing/route-access";
import { collectRouteFiles, routeFileName, routePathOf } from "@core/routing/route-files";
import { buildRouteTree, type RouteLoader } from "@core/routing/route-tree";
import type { RedirectScreen } from "@core/routing/redirect-to";

// The whole route table: file, address, access, and where a redirect leads.
const TABLE: readonly [string, string, string, string?][] = [
  ["./(tabs)/index", "/", "public"],
  ["./(tabs)/brief", "/brief", "session"],
  ["./(tabs)/care", "/care", "session"],
  ["./(tabs)/care-sensors", "/care-sensors", "session"],
  ["./(tabs)/sanctuary", "/sanctuary", "session"],
  ["./(tabs)/specimens", "/specimens", "redirect", "/sanctuary"],
  ["./(tabs)/propagation", "/propagation", "session"],
  ["./(tabs)/guardian", "/guardian", "session"],
  ["./(tabs)/sensors", "/sensors", "adaptive"],
  ["./(tabs)/about", "/about", "public"],
  ["./(tabs)/changelog", "/changelog", "public"],
  ["./(tabs)/download", "/download", "public"],
  ["./(tabs)/blog/index", "/blog", "public"],
  ["./(tabs)/blog/[slug]", "/blog/:slug", "public"],
  ["./(tabs)/journal/index", "/journal", "redirect", "/blog"],
  ["./(tabs)/journal/[slug]", "/journal/:slug", "redirect", "/blog"],
  ["./(tabs)/species/index", "/species", "public"],
  ["./(tabs)/species/[slug]", "/species/:slug", "public"],
  [
    "./(tabs)/(detail)/account/notifications",
    "/account/notifications",
    "redirect",
    "/guardian?section=notifications",
  ],
  [
    "./(tabs)/(detail)/account/preferences",
    "/account/preferences",
    "redirect",
    "/guardian?section=preferences",
  ],
  [
    "./(tabs)/(detail)/account/privacy",
    "/account/privacy",
    "redirect",
    "/guardian?section=privacy",
  ],
  [
    "./(tabs)/(detail)/account/profile",
    "/account/profile",
    "redirect",
    "/guardian?section=profile",
  ],
  ["./(tabs)/(detail)/dev-data-probe", "/dev-data-probe", "public"],
  ["./(tabs)/(detail)/field-guide", "/field-guide", "adaptive"],
  ["./(tabs)/(detail)/grow", "/grow", "session"],
  ["./(tabs)/(detail)/insights", "/insights", "redirect", "/brief"],
  ["./(tabs)/(detail)/shadow", "/shadow", "session"],
  ["./(tabs)/(detail)/sitting", "/sitting", "session"],
  ["./(tabs)/(detail)/specimen/[id]", "/specimen/:id", "session"],
  ["./(tabs)/(detail)/upcoming-events", "/upcoming-events", "redirect", "/care"],
  ["./(tabs)/(detail)/water/[id]", "/water/:id", "own"],
  ["./+not-found", "*", "public"],
  ["./access", "/access", "public"],
  ["./signup", "/signup", "public"],
  ["./auth-callback", "/auth-callback", "public"],
  ["./auth/confirm", "/auth/confirm", "public"],
  ["./forgot-password", "/forgot-password", "public"],
  ["./update-password", "/update-password", "own"],
  ["./verify-email", "/verify-email", "public"],
  ["./onboarding", "/onboarding", "own"],
  ["./capture", "/capture", "session"],
  ["./notifications", "/notifications", "own"],
  ["./engine-down", "/engine-down", "public"],
  ["./offline", "/offline", "public"],
  ["./locked-out", "/locked-out", "public"],
  ["./unsubscribe", "/unsubscribe", "public"],
  ["./help/index", "/help", "public"],
  ["./help/[page]", "/help/:page", "public"],
  ["./help/answers", "/help/answers", "public"],
  ["./help/explore", "/help/explore", "public"],
  ["./legal/index", "/legal", "public"],
  ["./legal/terms", "/legal/terms", "public"],
  ["./legal/privacy", "/legal/privacy", "public"],
  ["./legal/cookies", "/legal/cookies", "public"],
  ["./legal/acceptable-use", "/legal/acceptable-use", "public"],
  ["./legal/delete-account", "/legal/delete-account", "public"],
];

const LAYOUTS = [
  "./_layout",
  "./(tabs)/_layout",
  "./(tabs)/(detail)/_layout",
  "./(tabs)/blog/_layout",
  "./(tabs)/journal/_layout",
  "./(tabs)/species/_layout",
  "./legal/_layout",
];

// The route files as they are on disk, loaded here at once.
const APP_MODULES = import.meta.glob<{ default: unknown }>("../../../app/**/*.tsx", {
  eager: true,
});

describe("the route table", () => {
  it("gives every route file its address and access class", () => {
    const routes = collectRouteFiles([...LAYOUTS, ...TABLE.map(([file]) => file)], ROUTE_ACCESS);
    expect(routes.map(({ file, path, access }) => [file, path, access])).toEqual(
      TABLE.map(([file, path, access]) => [file, path, access]),
    );
  });

  it("has exactly the files of the table on disk, no more and no fewer", () => {
    const onDisk = Object.keys(APP_MODULES).map(routeFileName).sort();
    expect(onDisk).toEqual([...LAYOUTS, ...TABLE.map(([file]) => file)].sort());
  });

  it.each(TABLE.filter(([, , access]) => access === "redirect"))(
    "%s replaces the address with %s",
    (file, _path, _access, target) => {
      const screen = APP_MODULES[`../../../app/${file.slice(2)}.tsx`]!.default as RedirectScreen;
      expect(screen.redirectTarget).toBe(target);
    },
  );

  it("puts each screen inside the layout files of its folders, the root excluded", () => {
    const routes = collectRouteFiles(
      [...LAYOUTS, "./(tabs)/(detail)/specimen/[id]", "./legal/terms", "./access"],
      {
        ...ROUTE_ACCESS,
      },
    );
    expect(routes.map((route) => route.layouts)).toEqual([
      ["./(tabs)/_layout", "./(tabs)/(detail)/_layout"],
      ["./legal/_layout"],
      [],
    ]);
  });

  it("refuses a screen file that the access table does not name", () => {
    expect(() => collectRouteFiles(["./secret-admin"], ROUTE_ACCESS)).toThrow(
      "route file ./secret-admin has no entry in the route access table",
    );
  });

  it.each([
    ["../../app/(tabs)/brief.tsx", "./(tabs)/brief", "/brief"],
    ["./help/[page].tsx", "./help/[page]", "/help/:page"],
    ["/abs/web/app/(tabs)/(detail)/water/[id].tsx", "./(tabs)/(detail)/water/[id]", "/water/:id"],
  ])("names %s as %s at %s", (key, name, path) => {
    expect(routeFileName(key)).toBe(name);
    expect(routePathOf(name)).toBe(path);
  });
});

describe("the router built from the table", () => {
  const loader = (): RouteLoader => () => Promise.resolve({ default: () => null });
  const modules = Object.fromEntries(
    [...LAYOUTS.filter((name) => name !== "./_layout"), ...TABLE.map(([file]) => file)].map(
      (name) => [`../../app/${name.slice(2)}.tsx`, loader()],
    ),
  );
  const SessionFrame = () => null;
  const AdaptiveFrame = () => null;
  const tree: RouteObject[] = [
    {
      path: "/",
      children: buildRouteTree(modules, ROUTE_ACCESS, {
        session: SessionFrame,
        adaptive: AdaptiveFrame,
      }),
    },
  ];

  const frameOf = (address: string) => {
    const matches = matchRoutes(tree, address) ?? [];
    const frame = matches.find((match) => match.route.Component !== undefined)?.route.Component;
    if (frame === SessionFrame) return "session";
    if (frame === AdaptiveFrame) return "adaptive";
    return "none";
  };

  it.each([
    ["/brief", "session"],
    ["/care-sensors/", "session"],
    ["/specimen/42", "session"],
    ["/capture", "session"],
    ["/sensors", "adaptive"],
    ["/field-guide", "adaptive"],
    ["/", "none"],
    ["/water/42", "none"],
    ["/access", "none"],
    ["/help/answers", "none"],
    ["/no/such/page", "none"],
  ])("frames %s as %s", (address, frame) => {
    expect(frameOf(address)).toBe(frame);
  });

  it.each([
    ["/help/answers", "/help/answers"],
    ["/help/getting-started", "/help/:page"],
    ["/blog/first-light", "/blog/:slug"],
    ["/specimen/abc", "/specimen/:id"],
    ["/nowhere", "*"],
    ["/brief/extra", "*"],
  ])("matches %s to %s", (address, pattern) => {
    const leaf = matchRoutes(tree, address)?.at(-1)?.route;
    expect(leaf?.index ? "/" : leaf?.path).toBe(pattern);
  });

  it("keeps a screen's layouts mounted across screens of the same frame", async () => {
    const router = createMemoryRouter(tree, { initialEntries: ["/brief"] });
    await router.navigate("/care");
    const before = router.state.matches.map((match) => match.route.id);
    await router.navigate("/sanctuary");
    const after = router.state.matches.map((match) => match.route.id);
    // Same frame and layout routes; only the screen changes.
    expect(after.slice(0, -1)).toEqual(before.slice(0, -1));
    expect(after.at(-1)).not.toBe(before.at(-1));
  });
});
