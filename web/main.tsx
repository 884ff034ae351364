import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { createBrowserRouter, RouterProvider } from "react-router";
import { onClientMade } from "@core/data/client-set-ups";
import { ROUTE_ACCESS } from "@core/routing/route-access";
import { buildRouteTree, type RouteLoader, type RouteModule } from "@core/routing/route-tree";
import { followAuthEvents } from "@features/auth/follow-auth-events";
import { BrandLoader } from "@frame/chrome/brand-loader";
import { ROUTE_FRAMES } from "@frame/chrome/route-frames";
import RootLayout from "./app/_layout";

/**
 * Every route file under app/ but the root layout, each loaded when first
 * visited so the entry page carries only the frame. The entry composes the
 * route files with the frame, so nothing below it imports app/.
 */
const ROUTE_MODULES: Readonly<Record<string, RouteLoader>> = import.meta.glob<RouteModule>([
  "./app/**/*.tsx",
  "!./app/_layout.tsx",
]);

// Before anything loads the backend client, so its listeners hear every sign-in and sign-out.
onClientMade(followAuthEvents);

const container = document.getElementById("root");
if (!container) throw new Error('index.html has no element with the id "root"');

const router = createBrowserRouter([
  {
    path: "/",
    Component: RootLayout,
    HydrateFallback: BrandLoader,
    children: buildRouteTree(ROUTE_MODULES, ROUTE_ACCESS, ROUTE_FRAMES),
  },
]);

createRoot(container).render(
  <StrictMode>
    <RouterProvider router={router} />
  </StrictMode>,
);
