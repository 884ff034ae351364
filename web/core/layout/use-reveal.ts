import { useLayoutEffect, useRef } from "react";

/**
 * A ref for something that appears in answer to a press (a confirmation, a result, a panel):
 * once it appears it is scrolled into view, so the answer shows where the user is looking
 * rather than below the fold.
 */
export function useReveal<T extends HTMLElement>(shown: boolean) {
  const ref = useRef<T>(null);
  useLayoutEffect(() => {
    if (shown) ref.current?.scrollIntoView?.({ block: "nearest", inline: "nearest" });
  }, [shown]);
  return ref;
}
