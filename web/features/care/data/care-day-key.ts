import { useEffect, useState } from "react";
import { localDayKey } from "../engine/dates";

// Midnight is noticed within this long; coming back to the window notices it at once.
const DAY_CHECK_MS = 60_000;

/** The local calendar day, as "2026-03-05", that every day-dependent computation is keyed on. */
export function useCareDayKey(): string {
  const [dayKey, setDayKey] = useState(() => localDayKey(Date.now()));
  useEffect(() => {
    const check = () => setDayKey(localDayKey(Date.now()));
    const timer = window.setInterval(check, DAY_CHECK_MS);
    const onVisible = () => {
      if (document.visibilityState === "visible") check();
    };
    document.addEventListener("visibilitychange", onVisible);
    window.addEventListener("focus", check);
    return () => {
      window.clearInterval(timer);
      document.removeEventListener("visibilitychange", onVisible);
      window.removeEventListener("focus", check);
    };
  }, []);
  return dayKey;
}
