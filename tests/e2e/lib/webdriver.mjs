// Just enough of a W3C WebDriver client to drive the shell through WebKitWebDriver.
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { setTimeout as sleep } from "node:timers/promises";

export async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

export async function startDriver(env) {
  const port = await freePort();
  const process = spawn("WebKitWebDriver", [`--port=${port}`, "--host=127.0.0.1"], {
    env,
    stdio: ["ignore", "ignore", "inherit"],
  });
  const base = `http://127.0.0.1:${port}`;
  for (let attempt = 0; attempt < 100; attempt += 1) {
    try {
      const status = await fetch(`${base}/status`);
      if (status.ok) return { base, process };
    } catch {
      await sleep(50);
    }
  }
  process.kill();
  throw new Error("WebKitWebDriver did not start");
}

export class WebDriverError extends Error {}

async function request(base, method, path, body) {
  const response = await fetch(`${base}${path}`, {
    method,
    headers: { "content-type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const reply = await response.json();
  if (reply.value && reply.value.error) {
    throw new WebDriverError(`${reply.value.error}: ${reply.value.message}`);
  }
  return reply.value;
}

export class Session {
  static async create(driver, binary, args) {
    const value = await request(driver.base, "POST", "/session", {
      capabilities: {
        alwaysMatch: { "webkitgtk:browserOptions": { binary, args } },
      },
    });
    return new Session(driver.base, value.sessionId);
  }

  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  command(method, path, body) {
    return request(this.base, method, `/session/${this.id}${path}`, body);
  }

  // Runs a function body in the page; a returned promise is awaited.
  execute(script, ...args) {
    return this.command("POST", "/execute/sync", { script, args });
  }

  navigate(url) {
    return this.command("POST", "/url", { url });
  }

  url() {
    return this.command("GET", "/url");
  }

  title() {
    return this.command("GET", "/title");
  }

  async waitFor(script, { timeout = 10000, interval = 100 } = {}, ...args) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const value = await this.execute(script, ...args);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`timed out waiting for: ${script}`);
      await sleep(interval);
    }
  }

  async end() {
    try {
      await request(this.base, "DELETE", `/session/${this.id}`);
    } catch {
      // The shell may already have quit.
    }
  }
}
