// Plain HTTP requests with full control over headers and connections, for what fetch hides
// (Origin, oversized heads, reused sockets).
import http from "node:http";

export function request(url, { method = "GET", headers = {}, body, agent } = {}) {
  return new Promise((resolveAnswer, rejectAnswer) => {
    const outgoing = http.request(url, { method, headers, agent }, (incoming) => {
      const chunks = [];
      incoming.on("data", (chunk) => chunks.push(chunk));
      incoming.on("end", () =>
        resolveAnswer({
          status: incoming.statusCode,
          headers: incoming.headers,
          body: Buffer.concat(chunks).toString("utf8"),
          reusedSocket: outgoing.reusedSocket,
        }),
      );
    });
    outgoing.on("error", rejectAnswer);
    if (body !== undefined) outgoing.write(body);
    outgoing.end();
  });
}
