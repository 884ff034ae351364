import type { AccessClass } from "./route-access";

/** A screen's route file, as the router table needs it. */
export interface RouteFile {
  /** The file's name under app/ without extension, as in "./(tabs)/brief". */
  readonly file: string;
  /** The address pattern, as in "/specimen/:id"; "*" for the not-found page. */
  readonly path: string;
  readonly access: AccessClass;
  /** The layout files that wrap the screen, outermost first; the root layout is not among them. */
  readonly layouts: readonly string[];
}

export const ROOT_LAYOUT = "./_layout";
const LAYOUT = "_layout";
const NOT_FOUND = "+not-found";

const isGroup = (segment: string) => /^\(.+\)$/.test(segment);

function pathSegment(segment: string): string {
  const dynamic = /^\[(\w+)\]$/.exec(segment);
  return dynamic ? `:${dynamic[1]}` : segment;
}

/** "../../app/(tabs)/brief.tsx" and "./(tabs)/brief.tsx" both name "./(tabs)/brief". */
export function routeFileName(key: string): string {
  const at = key.lastIndexOf("app/");
  const inside = at === -1 ? key.replace(/^\.\//, "") : key.slice(at + "app/".length);
  return `./${inside.replace(/\.[jt]sx?$/, "")}`;
}

/** The address a route file answers: groups add no segment, `index` is its folder. */
export function routePathOf(file: string): string {
  const segments = file.replace(/^\.\//, "").split("/");
  if (segments.at(-1) === NOT_FOUND) return "*";
  if (segments.at(-1) === "index") segments.pop();
  const path = segments.filter((segment) => !isGroup(segment)).map(pathSegment);
  return `/${path.join("/")}`;
}

const folderOf = (file: string) => file.slice(0, file.lastIndexOf("/"));
const isLayout = (file: string) => file.endsWith(`/${LAYOUT}`);

/**
 * Sorts route files into screens with their layouts. A screen file missing
 * from the access table is an error: a route must never become public by
 * being forgotten.
 */
export function collectRouteFiles(
  names: readonly string[],
  access: Readonly<Record<string, AccessClass>>,
): RouteFile[] {
  const layouts = new Set(names.filter(isLayout).filter((name) => name !== ROOT_LAYOUT));
  return names
    .filter((name) => !isLayout(name))
    .map((file) => {
      const accessClass = access[file];
      if (accessClass === undefined) {
        throw new Error(`route file ${file} has no entry in the route access table`);
      }
      const folders: string[] = [];
      for (let folder = folderOf(file); folder !== "."; folder = folderOf(folder)) {
        folders.unshift(folder);
      }
      return {
        file,
        path: routePathOf(file),
        access: accessClass,
        layouts: folders.map((folder) => `${folder}/${LAYOUT}`).filter((name) => layouts.has(name)),
      };
    });
}
