// Stand-ins for what the shell reaches outside itself: the user's browser and the release host.
import { createServer } from "node:http";
import { chmodSync, mkdirSync, readFileSync, existsSync, writeFileSync } from "node:fs";
import { join } from "node:path";

// Makes a recording "browser" the desktop's default for web, mail and telephone links: it
// appends every URL it is started with to a file.
export function installRecordingBrowser(dirs) {
  const log = join(dirs.root, "opened-urls.log");
  const script = join(dirs.root, "record-url.sh");
  writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${log}'\n`);
  chmodSync(script, 0o755);
  const applications = join(dirs.data, "applications");
  mkdirSync(applications, { recursive: true });
  writeFileSync(
    join(applications, "recording-browser.desktop"),
    [
      "[Desktop Entry]",
      "Type=Application",
      "Name=Recording browser",
      `Exec=${script} %u`,
      "MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;",
      "",
    ].join("\n"),
  );
  writeFileSync(
    join(dirs.config, "mimeapps.list"),
    [
      "[Default Applications]",
      "x-scheme-handler/http=recording-browser.desktop",
      "x-scheme-handler/https=recording-browser.desktop",
      "x-scheme-handler/mailto=recording-browser.desktop",
      "",
    ].join("\n"),
  );
  return {
    opened: () => (existsSync(log) ? readFileSync(log, "utf8").split("\n").filter(Boolean) : []),
  };
}

// Serves the release manifest where the shell's settings say it lives.
export async function startReleaseHost(url, body) {
  const requests = [];
  const server = createServer((request, response) => {
    requests.push({ url: request.url, accept: request.headers.accept });
    if (request.url !== url.pathname) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "content-type": "application/json" }).end(body);
  });
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(Number(url.port), url.hostname, resolve);
  });
  return {
    requests,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
