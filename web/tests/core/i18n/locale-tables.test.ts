import { describe, expect, it } from "vitest";
import type { Dictionary } from "@core/i18n/dictionary";
import { ENGLISH } from "@core/i18n/english";
import { LANGS, type Lang } from "@core/i18n/langs";
import { createLocaleTables, loadTableChunk, type TableLoader } from "@core/i18n/locale-tables";
import { NAMESPACES, REGISTERED_LOCALE_NAMESPACES, type Namespace } from "@core/i18n/namespaces";

const OTHER_LANGS = LANGS.filter((lang) => lang !== "en");

/** Every text of a table by its dotted key. */
function texts(table: Dictionary, prefix = ""): Map<string, string> {
  const found = new Map<string, string>();
  for (const [key, value] of Object.entries(table)) {
    const path = prefix + key;
    if (typeof value === "string") found.set(path, value);
    else texts(value as Dictionary, `${path}.`).forEach((text, at) => found.set(at, text));
  }
  return found;
}

function placeholders(text: string): string[] {
  return [...text.matchAll(/\{(\w+)\}/g)].map((match) => match[1]!).sort();
}

describe("the shipped tables", () => {
  it.each(OTHER_LANGS)(
    "%s loads a table for each registered namespace and no other",
    async (lang) => {
      for (const namespace of NAMESPACES) {
        const load = loadTableChunk(lang, namespace);
        if (REGISTERED_LOCALE_NAMESPACES[lang].includes(namespace)) {
          await expect(load, `${lang}/${namespace}`).resolves.toBeTypeOf("object");
        } else {
          await expect(load, `${lang}/${namespace}`).rejects.toThrow(
            `no table for ${lang}/${namespace}`,
          );
        }
      }
    },
  );

  it.each(OTHER_LANGS)(
    "%s translates every English text, keeping its placeholders",
    async (lang) => {
      for (const namespace of REGISTERED_LOCALE_NAMESPACES[lang]) {
        const english = texts(ENGLISH[namespace]);
        const translated = texts(await loadTableChunk(lang, namespace));
        expect([...translated.keys()].sort(), `${lang}/${namespace}`).toEqual(
          [...english.keys()].sort(),
        );
        for (const [key, text] of translated) {
          expect(text, `${lang}/${namespace}: ${key}`).not.toBe("");
          expect(placeholders(text), `${lang}/${namespace}: ${key}`).toEqual(
            placeholders(english.get(key)!),
          );
        }
      }
    },
  );
});

interface Call {
  lang: Lang;
  namespace: Namespace;
  settle(table: Dictionary | Error): void;
}

/** A loader whose chunks arrive only when the test says so. */
function controlledLoader() {
  const calls: Call[] = [];
  const loader: TableLoader = (lang, namespace) =>
    new Promise((resolve, reject) => {
      calls.push({
        lang,
        namespace,
        settle: (table) => (table instanceof Error ? reject(table) : resolve(table)),
      });
    });
  return { calls, loader };
}

describe("createLocaleTables", () => {
  it("has English from the start and loads nothing for it", async () => {
    const { calls, loader } = controlledLoader();
    const tables = createLocaleTables(loader);
    await expect(tables.load("en")).resolves.toBe(true);
    expect(tables.table("en", "sanctuary")).toBe(ENGLISH.sanctuary);
    expect(calls).toEqual([]);
  });

  it("asks for all of a language's chunks at once and keeps them together", async () => {
    const { calls, loader } = controlledLoader();
    const tables = createLocaleTables(loader);
    const first = tables.load("ro");
    const second = tables.load("ro");
    expect(calls.map((call) => `${call.lang}/${call.namespace}`)).toEqual([
      "ro/onboarding",
      "ro/auth",
      "ro/plants",
      "ro/consent",
      "ro/sensors",
    ]);
    calls.slice(0, 4).forEach((call) => call.settle({ from: call.namespace }));
    await Promise.resolve();
    expect(tables.has("ro")).toBe(false);
    calls[4]!.settle({ from: "sensors" });
    await expect(Promise.all([first, second])).resolves.toEqual([true, true]);
    expect(tables.table("ro", "sensors")).toEqual({ from: "sensors" });
    expect(tables.table("ro", "marketing")).toBeUndefined();
    await tables.load("ro");
    expect(calls).toHaveLength(5);
  });

  it("keeps no table when one chunk fails, and tries again on the next load", async () => {
    const { calls, loader } = controlledLoader();
    const tables = createLocaleTables(loader);
    const failed = tables.load("ja");
    calls[0]!.settle(new Error("chunk request failed"));
    calls.slice(1).forEach((call) => call.settle({ from: call.namespace }));
    await expect(failed).resolves.toBe(false);
    expect(tables.has("ja")).toBe(false);
    expect(tables.table("ja", "plants")).toBeUndefined();

    const retried = tables.load("ja");
    expect(calls).toHaveLength(8);
    calls.slice(4).forEach((call) => call.settle({ from: call.namespace }));
    await expect(retried).resolves.toBe(true);
    expect(tables.table("ja", "plants")).toEqual({ from: "plants" });
  });
});
