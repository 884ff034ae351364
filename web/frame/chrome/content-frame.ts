import { createContext, useContext } from "react";

export type ContentFrame = "auth" | "public";

export const ContentFrameContext = createContext<ContentFrame>("public");

/** Which frame an adaptive screen was given. */
export function useContentFrame(): ContentFrame {
  return useContext(ContentFrameContext);
}
