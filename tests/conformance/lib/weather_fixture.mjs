// A stand-in for the forecast service: answers every GET with a fixed forecast in the shape the
// backend asks for (hourly series, times in UTC without a zone, two past days and seven ahead),
// the same hourly temperature pattern every day, and counts the requests per place.
import { createServer } from "node:http";

// `lowC` and `highC`: the daily low (at 04:00 UTC) and high (at 16:00 UTC).
export async function startWeatherFixture({ lowC = 12, highC = 22 } = {}) {
  const requests = [];
  const server = createServer((request, response) => {
    const address = new URL(request.url, "http://fixture");
    requests.push({
      path: address.pathname,
      latitude: address.searchParams.get("latitude"),
      longitude: address.searchParams.get("longitude"),
      hourly: address.searchParams.get("hourly"),
    });
    const start = new Date();
    start.setUTCHours(0, 0, 0, 0);
    start.setUTCDate(start.getUTCDate() - 2);
    const hourly = {
      time: [],
      temperature_2m: [],
      relative_humidity_2m: [],
      precipitation: [],
      et0_fao_evapotranspiration: [],
    };
    for (let hour = 0; hour < 9 * 24; hour += 1) {
      const at = new Date(start.getTime() + hour * 3_600_000);
      const clock = at.getUTCHours();
      const warmth = (1 - Math.cos(((clock - 4) / 24) * 2 * Math.PI)) / 2;
      hourly.time.push(at.toISOString().slice(0, 16));
      hourly.temperature_2m.push(Math.round((lowC + (highC - lowC) * warmth) * 10) / 10);
      hourly.relative_humidity_2m.push(70);
      hourly.precipitation.push(0);
      hourly.et0_fao_evapotranspiration.push(clock >= 8 && clock < 18 ? 0.2 : 0);
    }
    response.writeHead(200, { "Content-Type": "application/json" });
    response.end(JSON.stringify({ latitude: 0, longitude: 0, utc_offset_seconds: 0, hourly }));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/v1/forecast`,
    requests,
    stop: () => new Promise((resolve) => server.close(resolve)),
  };
}
