const VERSION = /^(\d+)\.(\d+)\.(\d+)$/;

/** The three numbers of a release version, or null for anything that is not one. */
export function versionParts(version: unknown): [bigint, bigint, bigint] | null {
  if (typeof version !== "string") return null;
  const match = VERSION.exec(version.trim());
  if (!match) return null;
  return [BigInt(match[1] ?? 0), BigInt(match[2] ?? 0), BigInt(match[3] ?? 0)];
}

/** -1 when `a` is older, 1 when newer, 0 when equal; null when either is not a version. */
export function compareVersions(a: unknown, b: unknown): -1 | 0 | 1 | null {
  const left = versionParts(a);
  const right = versionParts(b);
  if (!left || !right) return null;
  for (let i = 0; i < 3; i += 1) {
    const x = left[i] ?? 0n;
    const y = right[i] ?? 0n;
    if (x !== y) return x < y ? -1 : 1;
  }
  return 0;
}
