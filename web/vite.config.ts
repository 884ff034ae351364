import react from "@vitejs/plugin-react";
import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";
import { entryScriptsAtBodyEnd } from "./build/entry-scripts-at-body-end.ts";
import { readPageSettings } from "./build/read-page-settings.ts";
import { tsconfigAliases } from "./build/tsconfig-aliases.ts";

const settings = readPageSettings(
  fileURLToPath(new URL("../config/settings.json", import.meta.url)),
);

// The entry page loads these before the main bundle, in this order: the
// bundler's module runtime (its interop helpers, which every chunk that
// touches a CommonJS package such as React needs) and the shared chunk.
const RUNTIME_CHUNK = "rolldown-runtime";
const SHARED_CHUNK = "vendor";

// The shared chunk: the packages and the page's core, feature and frame
// modules that the entry needs before first render and the on-demand screens
// import as well. The root listeners stay with the entry, as does the route
// table in main.tsx.
const SHARED = /node_modules[\\/]|[\\/]web[\\/](core|features|frame)[\\/](?!root-listeners)/;

// The desktop sign-in's return page: a document of its own on the site, whose script keeps a
// fixed address (/auth/desktop-callback.js) beside it instead of a hashed name among the assets.
const RETURN_PAGE = "desktop-callback";

export default defineConfig({
  base: "/",
  // The path aliases (@core, @features, @frame, @locales) are declared once, in tsconfig.json.
  // Vite's own tsconfig lookup would not apply them to tests/, which another tsconfig covers.
  resolve: { alias: tsconfigAliases(fileURLToPath(new URL("tsconfig.json", import.meta.url))) },
  plugins: [react(), entryScriptsAtBodyEnd([RUNTIME_CHUNK, SHARED_CHUNK])],
  define: {
    __FERNHOLT_SETTINGS__: JSON.stringify(settings),
  },
  build: {
    // Every engine the page runs in supports module preloading.
    modulePreload: { polyfill: false },
    rolldownOptions: {
      // The shared chunk must stay a chunk of its own: merged into the main
      // bundle it would be fetched again by nothing, but every on-demand chunk
      // would then import the main bundle.
      experimental: { chunkOptimization: { mergeCommonChunks: false } },
      input: {
        index: fileURLToPath(new URL("index.html", import.meta.url)),
        [RETURN_PAGE]: fileURLToPath(new URL("auth/desktop-callback.html", import.meta.url)),
      },
      output: {
        entryFileNames: (chunk) =>
          chunk.name === RETURN_PAGE ? "auth/[name].js" : "assets/[name]-[hash].js",
        chunkFileNames: (chunk) =>
          chunk.name === RUNTIME_CHUNK ? "assets/runtime-[hash].js" : "assets/[name]-[hash].js",
        codeSplitting: {
          groups: [
            {
              name: SHARED_CHUNK,
              test: SHARED,
              tags: ["$initial"],
            },
          ],
        },
      },
    },
  },
  test: {
    environment: "jsdom",
    include: ["tests/**/*.test.{ts,tsx}"],
  },
});
