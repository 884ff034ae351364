// A stand-in for the place search the page asks while onboarding: a loopback HTTP server that
// answers `/v1/search?name=…` from a small table, in the reply shape of the public service,
// and records every question. A name listed in `failing` gets a 503.
import { createServer } from "node:http";

export async function startGeocodingFixture(port, { places = {}, failing = [] } = {}) {
  const requests = [];
  const server = createServer((request, response) => {
    const url = new URL(request.url, "http://fixture");
    const params = Object.fromEntries(url.searchParams);
    requests.push({ path: url.pathname, params });
    const headers = {
      "content-type": "application/json",
      // The page asks from its own origin.
      "access-control-allow-origin": "*",
    };
    if (url.pathname !== "/v1/search") {
      response.writeHead(404, headers).end("{}");
      return;
    }
    if (failing.includes(params.name)) {
      response.writeHead(503, headers).end(JSON.stringify({ error: true, reason: "fixture" }));
      return;
    }
    const results = places[params.name?.toLowerCase()];
    response
      .writeHead(200, headers)
      .end(
        JSON.stringify(results ? { results, generationtime_ms: 0.1 } : { generationtime_ms: 0.1 }),
      );
  });
  await new Promise((resolveListen, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", resolveListen);
  });
  return {
    requests,
    stop: () => new Promise((resolveStop) => server.close(resolveStop)),
  };
}
