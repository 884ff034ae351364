import react from "@vitejs/plugin-react";
import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";
import { entryScriptsAtBodyEnd } from "./build/entry-scripts-at-body-end.ts";
import { readPageSettings } from "./build/read-page-settings.ts";

const settings = readPageSettings(
  fileURLToPath(new URL("../config/settings.json", import.meta.url)),
);

// The entry page loads these before the main bundle, in this order.
const RUNTIME_CHUNK = "runtime";
const SHARED_CHUNK = "vendor";

export default defineConfig({
  base: "/",
  plugins: [react(), entryScriptsAtBodyEnd([RUNTIME_CHUNK, SHARED_CHUNK])],
  define: {
    __FERNHOLT_SETTINGS__: JSON.stringify(settings),
  },
  build: {
    // Every engine the page runs in supports module preloading.
    modulePreload: { polyfill: false },
    rolldownOptions: {
      output: {
        codeSplitting: {
          groups: [
            {
              // Vite's loader of on-demand chunks.
              name: RUNTIME_CHUNK,
              test: /vite[\\/]preload-helper/,
              priority: 2,
            },
            {
              name: SHARED_CHUNK,
              test: /node_modules[\\/](react|react-dom|scheduler)[\\/]/,
              priority: 1,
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
