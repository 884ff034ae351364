import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installSystemScheme } from "../../support/system-scheme";

const KEY = "fh.theme.preference";

/** A fresh page load: the store reads storage and the system scheme once, at import. */
async function loadPage(stored: string | null, systemDark: boolean) {
  vi.resetModules();
  localStorage.clear();
  if (stored !== null) localStorage.setItem(KEY, stored);
  const system = installSystemScheme(window, systemDark);
  const store = await import("@core/theme/theme-store");
  const notified = vi.fn();
  store.subscribeToTheme(notified);
  return { store, system, notified };
}

function shownTheme() {
  const root = document.documentElement;
  return {
    dataTheme: root.getAttribute("data-theme"),
    colorScheme: root.style.colorScheme,
    rootBackground: root.style.backgroundColor,
    bodyBackground: document.body.style.backgroundColor,
    themeColors: [...document.querySelectorAll<HTMLMetaElement>('meta[name="theme-color"]')].map(
      (meta) => meta.content,
    ),
  };
}

const DARK_SHOWN = {
  dataTheme: "dark",
  colorScheme: "dark",
  rootBackground: "rgb(7, 13, 12)",
  bodyBackground: "rgb(7, 13, 12)",
  themeColors: ["#070d0c", "#070d0c"],
};

const LIGHT_SHOWN = {
  dataTheme: "light",
  colorScheme: "light",
  rootBackground: "rgb(249, 250, 251)",
  bodyBackground: "rgb(249, 250, 251)",
  themeColors: ["#f9fafb", "#f9fafb"],
};

beforeEach(() => {
  document.head.innerHTML =
    '<meta name="theme-color" content="#f9fafb" media="(prefers-color-scheme: light)">' +
    '<meta name="theme-color" content="#070d0c" media="(prefers-color-scheme: dark)">';
});

afterEach(() => {
  vi.restoreAllMocks();
  document.documentElement.removeAttribute("data-theme");
  document.documentElement.removeAttribute("style");
  document.body.removeAttribute("style");
});

describe("theme store at load", () => {
  it.each([
    ["dark", false, "dark", "dark"],
    ["light", true, "light", "light"],
    ["system", true, "system", "dark"],
    ["system", false, "system", "light"],
    [null, true, "system", "dark"],
    ["blue", true, "system", "dark"],
    ["blue", false, "system", "light"],
    ["DARK", false, "system", "light"],
  ])(
    "stored %s with the system dark=%s reads as %s, resolved %s",
    async (stored, systemDark, preference, resolved) => {
      const { store } = await loadPage(stored, systemDark);
      expect(store.readThemeState()).toEqual({ preference, resolved });
    },
  );

  it("reads unreadable storage as system", async () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new DOMException("denied", "SecurityError");
    });
    const { store } = await loadPage(null, true);
    expect(store.readThemeState()).toEqual({
      preference: "system",
      resolved: "dark",
    });
  });
});

describe("system colour scheme changes", () => {
  it("are applied at once while the preference is system", async () => {
    const { store, system, notified } = await loadPage("system", false);
    system.setDark(true);
    expect(store.readThemeState().resolved).toBe("dark");
    expect(shownTheme()).toEqual(DARK_SHOWN);
    system.setDark(false);
    expect(store.readThemeState().resolved).toBe("light");
    expect(shownTheme()).toEqual(LIGHT_SHOWN);
    expect(notified).toHaveBeenCalledTimes(2);
  });

  it("are ignored under an explicit preference", async () => {
    const { store, system, notified } = await loadPage("light", false);
    system.setDark(true);
    expect(store.readThemeState()).toEqual({
      preference: "light",
      resolved: "light",
    });
    expect(document.documentElement.hasAttribute("data-theme")).toBe(false);
    expect(notified).not.toHaveBeenCalled();
  });

  it("follow again once the preference returns to system", async () => {
    const { store, system } = await loadPage("light", false);
    system.setDark(true);
    store.setThemePreference("system");
    expect(shownTheme()).toEqual(DARK_SHOWN);
    system.setDark(false);
    expect(shownTheme()).toEqual(LIGHT_SHOWN);
  });
});

describe("setThemePreference", () => {
  it("stores, shows and announces a new preference", async () => {
    const { store, notified } = await loadPage(null, false);
    store.setThemePreference("dark");
    expect(localStorage.getItem(KEY)).toBe("dark");
    expect(store.readThemeState()).toEqual({
      preference: "dark",
      resolved: "dark",
    });
    expect(shownTheme()).toEqual(DARK_SHOWN);
    expect(notified).toHaveBeenCalledTimes(1);
  });

  it("does nothing when the preference is unchanged", async () => {
    const { store, notified } = await loadPage("dark", false);
    const setItem = vi.spyOn(Storage.prototype, "setItem");
    store.setThemePreference("dark");
    expect(setItem).not.toHaveBeenCalled();
    expect(notified).not.toHaveBeenCalled();
    expect(document.documentElement.hasAttribute("data-theme")).toBe(false);
  });

  it("still applies the theme when storage refuses the write", async () => {
    const { store, notified } = await loadPage(null, true);
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    store.setThemePreference("light");
    expect(store.readThemeState()).toEqual({
      preference: "light",
      resolved: "light",
    });
    expect(shownTheme()).toEqual(LIGHT_SHOWN);
    expect(notified).toHaveBeenCalledTimes(1);
  });

  it("stops announcing to a listener that unsubscribed", async () => {
    const { store } = await loadPage(null, false);
    const listener = vi.fn();
    const unsubscribe = store.subscribeToTheme(listener);
    unsubscribe();
    store.setThemePreference("dark");
    expect(listener).not.toHaveBeenCalled();
  });
});
