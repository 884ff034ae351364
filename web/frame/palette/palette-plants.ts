import { createContext, useContext } from "react";
import type { PalettePlant } from "./palette-entries";

/** The collection's plants for the palette; the collection screens provide it once loaded. */
export const PalettePlantsContext = createContext<readonly PalettePlant[]>([]);

export function usePalettePlants(): readonly PalettePlant[] {
  return useContext(PalettePlantsContext);
}
