import type { RouteLoader, RouteModule } from "../../core/routing/route-tree";

/**
 * Every route file under app/ but the root layout, each loaded when first
 * visited so the entry page carries only the frame.
 */
export const ROUTE_MODULES: Readonly<Record<string, RouteLoader>> = import.meta.glob<RouteModule>([
  "../../app/**/*.tsx",
  "!../../app/_layout.tsx",
]);
