/**
 * How each route is reached:
 * - `session`: inside the signed-in frame and its gates; anonymous visitors go to sign-in.
 * - `own`: the screen checks the session itself.
 * - `adaptive`: the signed-in frame when signed in, else the public frame.
 * - `public`: no session needed; the screen brings its own frame.
 * - `redirect`: the screen only replaces the address.
 */
export type AccessClass = "session" | "own" | "adaptive" | "public" | "redirect";

/** Every route file (by its name under app/, without extension) and how it is reached. */
export const ROUTE_ACCESS: Readonly<Record<string, AccessClass>> = {
  "./(tabs)/index": "public",
  "./(tabs)/brief": "session",
  "./(tabs)/care": "session",
  "./(tabs)/care-sensors": "session",
  "./(tabs)/sanctuary": "session",
  "./(tabs)/specimens": "redirect",
  "./(tabs)/propagation": "session",
  "./(tabs)/guardian": "session",
  "./(tabs)/sensors": "adaptive",
  "./(tabs)/about": "public",
  "./(tabs)/changelog": "public",
  "./(tabs)/download": "public",
  "./(tabs)/blog/index": "public",
  "./(tabs)/blog/[slug]": "public",
  "./(tabs)/journal/index": "redirect",
  "./(tabs)/journal/[slug]": "redirect",
  "./(tabs)/species/index": "public",
  "./(tabs)/species/[slug]": "public",
  "./(tabs)/(detail)/account/notifications": "redirect",
  "./(tabs)/(detail)/account/preferences": "redirect",
  "./(tabs)/(detail)/account/privacy": "redirect",
  "./(tabs)/(detail)/account/profile": "redirect",
  "./(tabs)/(detail)/dev-data-probe": "public",
  "./(tabs)/(detail)/field-guide": "adaptive",
  "./(tabs)/(detail)/grow": "session",
  "./(tabs)/(detail)/insights": "redirect",
  "./(tabs)/(detail)/shadow": "session",
  "./(tabs)/(detail)/sitting": "session",
  "./(tabs)/(detail)/specimen/[id]": "session",
  "./(tabs)/(detail)/upcoming-events": "redirect",
  "./(tabs)/(detail)/water/[id]": "own",
  "./+not-found": "public",
  "./access": "public",
  "./signup": "public",
  "./auth-callback": "public",
  "./auth/confirm": "public",
  "./forgot-password": "public",
  "./update-password": "own",
  "./verify-email": "public",
  "./onboarding": "own",
  "./capture": "session",
  "./notifications": "own",
  "./engine-down": "public",
  "./offline": "public",
  "./locked-out": "public",
  "./unsubscribe": "public",
  "./help/index": "public",
  "./help/[page]": "public",
  "./help/answers": "public",
  "./help/explore": "public",
  "./legal/index": "public",
  "./legal/terms": "public",
  "./legal/privacy": "public",
  "./legal/cookies": "public",
  "./legal/acceptable-use": "public",
  "./legal/delete-account": "public",
};
