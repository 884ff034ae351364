// Reading the page's state from outside, as a test sees it.
import { readFileSync } from "node:fs";
import { join } from "node:path";

import { repositoryRoot } from "./page_build.mjs";

const settings = JSON.parse(readFileSync(join(repositoryRoot, "config/settings.json"), "utf8"));
export const AUTH_STORAGE_KEY = `sb-${settings.backend.projectRef}-auth-token`;

// The persisted session in the named store ("localStorage" or "sessionStorage"), or null.
export function sessionKey(page, store) {
  return page.evaluate(([where, key]) => window[where].getItem(key), [store, AUTH_STORAGE_KEY]);
}

export async function waitForPath(page, path) {
  await page.waitForURL((url) => url.pathname === path);
}
