// @vitest-environment node
import { existsSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { tsconfigAliases } from "../../build/tsconfig-aliases";

const webDir = new URL("../../", import.meta.url).pathname;
const scratch = mkdtempSync(join(tmpdir(), "fernholt-aliases-"));

afterAll(() => rmSync(scratch, { recursive: true, force: true }));

function aliasesOf(paths: unknown) {
  const file = join(scratch, "tsconfig.json");
  writeFileSync(file, JSON.stringify({ compilerOptions: { paths } }));
  return () => tsconfigAliases(file);
}

describe("the path aliases", () => {
  it("name each layer's folder, as the page's tsconfig declares them", () => {
    const aliases = tsconfigAliases(join(webDir, "tsconfig.json"));
    expect(aliases.map(({ find }) => find)).toEqual(["@core", "@features", "@frame", "@locales"]);
    for (const { find, replacement } of aliases) {
      expect(replacement, find).toBe(join(webDir, find.slice(1)));
      expect(existsSync(replacement), find).toBe(true);
    }
  });

  it.each([
    ["an exact name", { "@core": ["./core"] }],
    ["two targets", { "@core/*": ["./core/*", "./shared/*"] }],
    ["a target that is one file", { "@core/*": ["./core/index.ts"] }],
  ])("refuse %s", (_case, paths) => {
    expect(aliasesOf(paths)).toThrow(/must map "name\/\*" to one "folder\/\*"/);
  });
});
