// What the page benchmarks that time the real screen share: the page built for the journeys and
// its server, the real backend on the address that build expects, an account past onboarding
// (and past the collection's one-time legend), and headless Chromium signed in as that account
// on /brief. `seed` fills the backend before the browser starts; `use` measures. Resolves to
// null when the backend is not built.
import { existsSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";

const root = resolve(import.meta.dirname, "../..");

export async function withSignedInPage({ seed, use }) {
  const lib = (path) => import(join(root, "tests", path));
  const { ensurePageBuild } = await lib("e2e/lib/page_build.mjs");
  const { startPageServer } = await lib("e2e/lib/page_server.mjs");
  const { backendProgram, makeTempRoot, startBackend } = await lib("conformance/lib/backend.mjs");
  const { confirmedAccount, freshEmail, goodPassword } = await lib("e2e/lib/page_accounts.mjs");
  if (!existsSync(backendProgram)) return null;
  const require = createRequire(join(root, "tests/e2e/lib/page_stack.mjs"));
  const { chromium } = require("playwright-core");

  const build = await ensurePageBuild();
  const server = await startPageServer(build.dir);
  const tempRoot = await makeTempRoot();
  let backend;
  let browser;
  try {
    backend = await startBackend({
      dataDir: join(tempRoot, "data"),
      args: ["--port", String(build.backendPort), "--site-url", server.origin],
    });
    const { email } = await confirmedAccount(backend, freshEmail("bench"));
    const [{ user_id: userId }] = await backend.sql(
      `UPDATE public.profiles SET age_attested_at = now(), has_completed_onboarding = true,
              onboarding_version = 6, nav_legend_seen_at = now()
        WHERE user_id = (SELECT id FROM auth.users WHERE email = $1) RETURNING user_id`,
      [email],
    );
    const account = { email, password: goodPassword, userId };
    const seeded = await seed({ backend, account });

    browser = await chromium.launch({
      executablePath: process.env.FERNHOLT_CHROMIUM ?? "/usr/bin/chromium",
      headless: true,
      args: process.getuid?.() === 0 ? ["--no-sandbox"] : [],
    });
    const page = await (
      await browser.newContext({ viewport: { width: 1280, height: 800 } })
    ).newPage();
    await page.goto(`${server.origin}/access`);
    await page.getByLabel("Email", { exact: true }).fill(email);
    await page.getByLabel("Password", { exact: true }).fill(goodPassword);
    await page.getByRole("button", { name: "Sign in" }).click();
    await page.waitForURL((url) => url.pathname === "/brief");
    return await use({ page, origin: server.origin, seeded });
  } finally {
    await browser?.close();
    await backend?.stop();
    await server.stop();
    rmSync(tempRoot, { recursive: true, force: true });
  }
}
