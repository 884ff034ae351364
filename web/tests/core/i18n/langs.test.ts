import { describe, expect, it } from "vitest";
import {
  clampToVisibleLocale,
  isSupportedLocale,
  isVisibleLang,
  LANG_DISPLAY_NAMES,
  LANGS,
  SUPPORTED_LOCALES,
} from "@core/i18n/langs";
import { REGISTERED_LOCALE_NAMESPACES } from "@core/i18n/namespaces";

describe("clampToVisibleLocale", () => {
  it.each<[string | null | undefined, string]>([
    ["en", "en"],
    ["en-GB", "en"],
    ["EN-us", "en"],
    ["de", "en"],
    ["ro-RO", "en"],
    ["", "en"],
    [null, "en"],
    [undefined, "en"],
    ["-en", "en"],
    ["klingon", "en"],
  ])("%j → %j", (value, expected) => {
    expect(clampToVisibleLocale(value)).toBe(expected);
  });
});

describe("language sets", () => {
  it.each<[unknown, boolean, boolean]>([
    ["en", true, true],
    ["de", false, true],
    ["zh", false, true],
    ["en-GB", false, false],
    ["EN", false, false],
    ["pt", false, false],
    [null, false, false],
    [1, false, false],
  ])("%j: visible %s, supported %s", (value, visible, supported) => {
    expect(isVisibleLang(value)).toBe(visible);
    expect(isSupportedLocale(value)).toBe(supported);
  });

  it("support, registration and display names cover exactly the languages", () => {
    expect([...SUPPORTED_LOCALES].sort()).toEqual([...LANGS].sort());
    expect(Object.keys(REGISTERED_LOCALE_NAMESPACES).sort()).toEqual([...LANGS].sort());
    expect(Object.keys(LANG_DISPLAY_NAMES).sort()).toEqual([...LANGS].sort());
  });
});
