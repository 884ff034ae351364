export const DESKTOP_PLATFORMS = ["macos", "windows", "linux"] as const;

export type DesktopPlatform = (typeof DESKTOP_PLATFORMS)[number];

// Tried in order, the first sign found deciding: several agents name more than one system.
const SIGNS: readonly [RegExp, DesktopPlatform][] = [
  [/windows nt|win64|wow64/i, "windows"],
  [/macintosh|mac os x/i, "macos"],
  [/linux|x11|freebsd|openbsd|netbsd/i, "linux"],
];

/** The operating system whose builds fit this user agent, or null when it names none we ship. */
export function detectDesktopPlatform(
  userAgent: string | null | undefined,
): DesktopPlatform | null {
  if (!userAgent) return null;
  return SIGNS.find(([sign]) => sign.test(userAgent))?.[1] ?? null;
}
