import { startTransition, useEffect, useState } from "react";

/** About two screens of tiles on a large window: what the first frame after the data shows. */
export const FIRST_CARDS = 48;
const MORE_CARDS_PER_FRAME = 96;

/**
 * How many of `total` items to render now: a first screenful at once, the rest a batch per frame
 * as background work, so a large collection paints its first cards without waiting for the last.
 */
export function useProgressiveCount(total: number): number {
  const [count, setCount] = useState(FIRST_CARDS);
  useEffect(() => {
    if (count >= total) return;
    const frame = requestAnimationFrame(() =>
      startTransition(() => setCount((shown) => shown + MORE_CARDS_PER_FRAME)),
    );
    return () => cancelAnimationFrame(frame);
  }, [count, total]);
  return Math.min(count, total);
}
