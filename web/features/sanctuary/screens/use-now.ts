import { useEffect, useState } from "react";
import { localDayKey } from "@features/care";

const MINUTE_MS = 60_000;

interface Today {
  dayKey: string;
  nowMs: number;
}

const todayOf = (nowMs: number): Today => ({ dayKey: localDayKey(nowMs), nowMs });

/**
 * The time the collection's texts are relative to. It moves only when the local day turns over
 * (looked at every minute and when the window comes back), so "today" and "due tomorrow" turn at
 * midnight without every card being presented again each minute.
 */
export function useNow(): number {
  const [today, setToday] = useState(() => todayOf(Date.now()));
  useEffect(() => {
    const look = () => {
      const now = todayOf(Date.now());
      setToday((shown) => (shown.dayKey === now.dayKey ? shown : now));
    };
    const timer = window.setInterval(look, MINUTE_MS);
    const onVisible = () => {
      if (document.visibilityState === "visible") look();
    };
    document.addEventListener("visibilitychange", onVisible);
    return () => {
      window.clearInterval(timer);
      document.removeEventListener("visibilitychange", onVisible);
    };
  }, []);
  return today.nowMs;
}
