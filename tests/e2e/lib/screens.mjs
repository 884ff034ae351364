// Screenshots the journeys leave for a reviewer, beside the other test logs of the build
// directory: one file per screen, theme and width, overwritten on every run.
import { mkdir } from "node:fs/promises";
import { join, resolve } from "node:path";

import { repositoryRoot } from "./page_build.mjs";

const screensDir = resolve(
  repositoryRoot,
  process.env.FERNHOLT_BUILD_DIR ?? "build",
  "test-logs",
  "screens",
);

// Sets the stored theme preference and reloads so that the page paints in it from the start.
export async function showInTheme(page, theme) {
  await page.evaluate((value) => localStorage.setItem("fh.theme.preference", value), theme);
  await page.reload();
}

export async function saveScreen(page, name) {
  await mkdir(screensDir, { recursive: true });
  const width = page.viewportSize()?.width ?? 0;
  await page.screenshot({ path: join(screensDir, `${name}-${width}.png`), fullPage: true });
}
