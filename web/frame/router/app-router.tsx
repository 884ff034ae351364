import { createBrowserRouter } from "react-router";
import RootLayout from "../../app/_layout";
import { ROUTE_ACCESS } from "../../core/routing/route-access";
import { buildRouteTree } from "../../core/routing/route-tree";
import { BrandLoader } from "../chrome/brand-loader";
import { ROUTE_FRAMES } from "../chrome/route-frames";
import { ROUTE_MODULES } from "./route-modules";

export function createAppRouter() {
  return createBrowserRouter([
    {
      path: "/",
      Component: RootLayout,
      HydrateFallback: BrandLoader,
      children: buildRouteTree(ROUTE_MODULES, ROUTE_ACCESS, ROUTE_FRAMES),
    },
  ]);
}
