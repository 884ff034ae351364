// The page's lint: the direction of imports between its layers, the rules of hooks, and
// TypeScript's own recommended rules.
//
// The parser: typescript-eslint's parser builds its syntax tree with TypeScript's JavaScript API,
// even where no rule asks for type information, and the native TypeScript 7 compiler ships no
// such API. A parser of its own (Babel's, say) would read TypeScript differently from the
// compiler. So package.json installs both compilers, the way TypeScript 7's migration guidance
// has it for tools that need the API: the name `typescript` is the TypeScript 6 API package
// (what typescript-eslint and the import resolver load), and `@typescript/native` is
// TypeScript 7, whose `tsc` runs the type check. Both read the same tsconfig.json. No rule here
// needs type information, so the lint never waits for a type check.
import boundaries from "eslint-plugin-boundaries";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";

const root = import.meta.dirname;

// The page's layers, outermost first. Imports flow one way:
// main.tsx -> app -> frame -> features -> core -> locales.
const elements = [
  { type: "app", pattern: "app", partialMatch: false },
  { type: "frame", pattern: "frame", partialMatch: false },
  { type: "feature", pattern: "features/*", partialMatch: false, capture: ["feature"] },
  { type: "core", pattern: "core/*", partialMatch: false, capture: ["module"] },
  { type: "locales", pattern: "locales", partialMatch: false },
];

const to = (...types) => types.map((type) => ({ to: { element: { type } } }));

export default tseslint.config(
  // public/ holds plain scripts that are served as they are, outside the TypeScript sources.
  { ignores: ["node_modules/", "dist/", "public/"] },
  { linterOptions: { reportUnusedDisableDirectives: "error" } },
  ...tseslint.configs.recommended,
  {
    files: ["**/*.{ts,tsx}"],
    plugins: { "react-hooks": reactHooks, boundaries },
    settings: {
      "boundaries/root-path": root,
      "boundaries/elements": elements,
      // The entry composes the route files with the frame.
      "boundaries/files": [{ pattern: "main.tsx", category: "entry" }],
      "import/resolver": { typescript: { project: `${root}/tsconfig.json` } },
    },
    rules: {
      "@typescript-eslint/no-unused-vars": ["error", { ignoreRestSiblings: true }],
      "react-hooks/rules-of-hooks": "error",
      "react-hooks/exhaustive-deps": "error",
      "boundaries/dependencies": [
        "error",
        {
          default: "disallow",
          policies: [
            {
              from: { file: { categories: "entry" } },
              allow: to("app", "frame", "feature", "core"),
            },
            { from: { element: { type: "app" } }, allow: to("frame", "feature", "core") },
            { from: { element: { type: "frame" } }, allow: to("feature", "core") },
            {
              from: { element: { type: "feature" } },
              allow: [
                ...to("core"),
                // Another feature only through its public face.
                { to: { element: { type: "feature", fileInternalPath: "index.ts" } } },
              ],
            },
            { from: { element: { type: "core" } }, allow: to("core", "locales") },
            {
              // A language's table names the shape it fills, and nothing else.
              from: { element: { type: "locales" } },
              allow: {
                to: { element: { type: "core", captured: { module: "i18n" } } },
                dependency: { kind: "type" },
              },
            },
            {
              // Only the data layer and the features' operations (hooks, fetchers, writes) reach
              // the backend client; components and route files call those.
              from: [
                { element: { types: ["app", "frame", "feature"] }, file: { path: "**/*.tsx" } },
                { element: { type: "core", captured: { module: "!(data)" } } },
              ],
              disallow: { to: { file: { path: "**/core/data/supabase-client.ts" } } },
            },
          ],
        },
      ],
    },
  },
);
