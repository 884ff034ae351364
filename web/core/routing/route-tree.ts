import type { ComponentType } from "react";
import type { RouteObject } from "react-router";
import type { AccessClass } from "./route-access";
import { collectRouteFiles, routeFileName, type RouteFile } from "./route-files";

export interface RouteModule {
  default: ComponentType;
}
export type RouteLoader = () => Promise<RouteModule>;

/** Frames that wrap every screen of an access class; each renders its matched child. */
export type RouteFrames = Readonly<Partial<Record<AccessClass, ComponentType>>>;

function lazyComponent(load: RouteLoader): RouteObject["lazy"] {
  return async () => ({ Component: (await load()).default });
}

function loaderFor(loaders: ReadonlyMap<string, RouteLoader>, file: string): RouteLoader {
  const load = loaders.get(file);
  if (!load) throw new Error(`route file ${file} has no module`);
  return load;
}

function screenRoute(route: RouteFile, load: RouteLoader): RouteObject {
  const lazy = lazyComponent(load);
  return route.path === "/" ? { index: true, lazy } : { path: route.path, lazy };
}

// Screens that share a layout file sit under one layout route, so moving
// between them keeps the layout mounted.
function nest(
  routes: readonly RouteFile[],
  loaders: ReadonlyMap<string, RouteLoader>,
  depth: number,
): RouteObject[] {
  const result: RouteObject[] = [];
  const byLayout = new Map<string, RouteFile[]>();
  for (const route of routes) {
    const layout = route.layouts[depth];
    if (layout === undefined) {
      result.push(screenRoute(route, loaderFor(loaders, route.file)));
    } else {
      byLayout.set(layout, [...(byLayout.get(layout) ?? []), route]);
    }
  }
  for (const [layout, children] of byLayout) {
    result.push({
      lazy: lazyComponent(loaderFor(loaders, layout)),
      children: nest(children, loaders, depth + 1),
    });
  }
  return result;
}

/**
 * The children of the root layout's route, made from the route files: each
 * screen under the frame of its access class (when there is one), inside the
 * layout files of its folders.
 */
export function buildRouteTree(
  modules: Readonly<Record<string, RouteLoader>>,
  access: Readonly<Record<string, AccessClass>>,
  frames: RouteFrames,
): RouteObject[] {
  const loaders = new Map(Object.entries(modules).map(([key, load]) => [routeFileName(key), load]));
  const routes = collectRouteFiles([...loaders.keys()], access);
  const unframed = routes.filter((route) => frames[route.access] === undefined);
  const framed = Object.entries(frames).flatMap(([accessClass, Frame]) => {
    const members = routes.filter((route) => route.access === accessClass);
    return members.length === 0 ? [] : [{ Component: Frame, children: nest(members, loaders, 0) }];
  });
  return [...framed, ...nest(unframed, loaders, 0)];
}
