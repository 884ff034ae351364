import { readFileSync } from "node:fs";
import { dirname, resolve } from "node:path";

export interface Alias {
  find: string;
  replacement: string;
}

/**
 * The path aliases declared in a tsconfig's `paths` ("@core/*": ["./core/*"]), as bundler
 * aliases. The type checker, the bundler, the tests and the lint all read the one list.
 */
export function tsconfigAliases(tsconfigFile: string): Alias[] {
  const { compilerOptions } = JSON.parse(readFileSync(tsconfigFile, "utf8")) as {
    compilerOptions?: { paths?: Record<string, string[]> };
  };
  return Object.entries(compilerOptions?.paths ?? {}).map(([pattern, targets]) => {
    const target = targets[0];
    if (targets.length !== 1 || !pattern.endsWith("/*") || !target?.endsWith("/*")) {
      throw new Error(`${tsconfigFile}: alias "${pattern}" must map "name/*" to one "folder/*"`);
    }
    return {
      find: pattern.slice(0, -2),
      replacement: resolve(dirname(tsconfigFile), target.slice(0, -2)),
    };
  });
}
