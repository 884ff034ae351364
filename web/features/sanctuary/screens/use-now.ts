import { useEffect, useState } from "react";

const MINUTE_MS = 60_000;

/**
 * The time the collection's texts are relative to. It moves every minute and when the window
 * comes back, so "today" and "due tomorrow" turn over at midnight, but not on every render.
 */
export function useNow(): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const tick = () => setNow(Date.now());
    const timer = window.setInterval(tick, MINUTE_MS);
    const onVisible = () => {
      if (document.visibilityState === "visible") tick();
    };
    document.addEventListener("visibilitychange", onVisible);
    return () => {
      window.clearInterval(timer);
      document.removeEventListener("visibilitychange", onVisible);
    };
  }, []);
  return now;
}
