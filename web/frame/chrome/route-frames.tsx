import { Outlet } from "react-router";
import type { RouteFrames } from "@core/routing/route-tree";
import { AuthChrome } from "./auth-chrome";
import { ContentChrome } from "./content-chrome";

/** The frames the route table puts around each access class's screens. */
export const ROUTE_FRAMES: RouteFrames = {
  session: () => (
    <AuthChrome>
      <Outlet />
    </AuthChrome>
  ),
  adaptive: () => (
    <ContentChrome>
      <Outlet />
    </ContentChrome>
  ),
};
