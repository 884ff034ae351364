import { useEffect, useState } from "react";

const THRESHOLD = 64;

/** The bar folds to one entry while the user scrolls down the page, and unfolds on the way up. */
export function useBarMinimised(): boolean {
  const [minimised, setMinimised] = useState(false);
  useEffect(() => {
    let last = window.scrollY;
    const onScroll = () => {
      const y = window.scrollY;
      if (Math.abs(y - last) < 8) return;
      setMinimised(y > last && y > THRESHOLD);
      last = y;
    };
    window.addEventListener("scroll", onScroll, { passive: true });
    return () => window.removeEventListener("scroll", onScroll);
  }, []);
  return minimised;
}
