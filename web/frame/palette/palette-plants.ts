import { createContext, useContext } from "react";
import type { PalettePlant } from "./palette-entries";

/** The collection's plants for the palette, provided around it by `PalettePlantsProvider`. */
export const PalettePlantsContext = createContext<readonly PalettePlant[]>([]);

export function usePalettePlants(): readonly PalettePlant[] {
  return useContext(PalettePlantsContext);
}
