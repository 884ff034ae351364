// What a page suite runs against: the page's build on its own server, the real fernholt-backend
// (started through the conformance harness on a fresh data directory, at the port the build
// carries, with the page's origin as its site), and one headless Chromium for the suite's file.
import { rm } from "node:fs/promises";
import { join } from "node:path";
import { after, before } from "node:test";

import { chromium } from "playwright-core";

import { makeTempRoot, startBackend } from "../../conformance/lib/backend.mjs";
import { ensurePageBuild, portIsFree } from "./page_build.mjs";
import { startPageServer } from "./page_server.mjs";

const chromiumPath = process.env.FERNHOLT_CHROMIUM ?? "/usr/bin/chromium";

// Registers the suite's set-up and tear-down; the returned object is filled in before the tests.
//   page: the page's origin; geocodingPort: the loopback port the build sends place searches to;
//   backend: the harness's backend handle (url, sql, client, ...);
//   browser: the suite's Chromium; newPage(): a page in a fresh context (its own storage);
//   stopBackend() / startBackendAgain(): the same backend, down and up on the same data and port.
export function pageSuite({ backendArgs = [] } = {}) {
  const suite = {};
  let tempRoot;
  let server;
  let build;
  const contexts = [];

  const launchBackend = async () => {
    if (!(await portIsFree(build.backendPort))) {
      throw new Error(`port ${build.backendPort}, which the page build targets, is taken`);
    }
    suite.backend = await startBackend({
      dataDir: join(tempRoot, "data"),
      args: ["--port", String(build.backendPort), "--site-url", server.origin, ...backendArgs],
    });
  };

  before(async () => {
    build = await ensurePageBuild();
    server = await startPageServer(build.dir);
    tempRoot = await makeTempRoot();
    suite.page = server.origin;
    suite.geocodingPort = build.geocodingPort;
    await launchBackend();
    suite.browser = await chromium.launch({
      executablePath: chromiumPath,
      headless: true,
      // Chromium refuses its sandbox to root; CI containers often run as root.
      args: process.getuid?.() === 0 ? ["--no-sandbox"] : [],
    });
  });

  after(async () => {
    for (const context of contexts) await context.close().catch(() => {});
    await suite.browser?.close();
    await suite.backend?.stop();
    await server?.stop();
    if (tempRoot && !process.env.FERNHOLT_KEEP_TEST_DATA) {
      await rm(tempRoot, { recursive: true, force: true });
    }
  });

  suite.newPage = async () => {
    const context = await suite.browser.newContext();
    contexts.push(context);
    const page = await context.newPage();
    page.setDefaultTimeout(20_000);
    return page;
  };
  suite.stopBackend = async () => {
    const running = suite.backend;
    // Until it is started again there is no backend to stop at the end.
    suite.backend = null;
    await running.stop();
  };
  suite.startBackendAgain = launchBackend;
  return suite;
}
