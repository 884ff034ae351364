import { createContext, useContext } from "react";

/**
 * The number of care tasks due today or overdue, for the care entry's badge.
 * The care engine provides it; until the collection is loaded it is 0.
 */
export const CareDueCountContext = createContext(0);

export function useCareDueCountBadge(): number {
  return useContext(CareDueCountContext);
}
