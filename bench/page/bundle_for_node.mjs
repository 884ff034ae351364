// Bundles some of the page's own modules for Node with Vite, so that a benchmark times the code
// the page ships (aliases resolved, TypeScript compiled, minified), and imports the result.
// `exports` are lines of an entry module, each re-exporting from the page's sources; the bundle
// and its entry are written under `workDir`; `define` replaces build-time constants as the page's
// own build does.
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

export async function bundleForNode({ webDir, workDir, name, exports, define = {} }) {
  const vite = await import(pathToFileURL(join(webDir, "node_modules/vite/dist/node/index.js")));
  const entry = join(workDir, `${name}-entry.ts`);
  writeFileSync(entry, exports.join("\n"));
  await vite.build({
    configFile: false,
    root: webDir,
    logLevel: "warn",
    define,
    resolve: {
      alias: {
        "@core": join(webDir, "core"),
        "@features": join(webDir, "features"),
        "@locales": join(webDir, "locales"),
      },
    },
    build: {
      outDir: join(workDir, "dist"),
      emptyOutDir: true,
      minify: true,
      lib: { entry, formats: ["es"], fileName: name },
    },
  });
  return import(pathToFileURL(join(workDir, `dist/${name}.js`)));
}
