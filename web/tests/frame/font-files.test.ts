// @vitest-environment node
import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import { faceStyle, FONT_FAMILIES } from "@frame/boot/font-faces";

const webDir = new URL("../../", import.meta.url).pathname;

describe("the font files", () => {
  it.each(Object.values(FONT_FAMILIES).flat())(
    "serves %s from the page's own files, taken from its package",
    (face) => {
      const served = readFileSync(`${webDir}public/fonts/${face}.woff2`);
      const { weight, italic } = faceStyle(face);
      const family = face.startsWith("Spectral") ? "spectral" : "hanken-grotesk";
      const packaged = readFileSync(
        `${webDir}node_modules/@fontsource/${family}/files/${family}-latin-${weight}-${italic ? "italic" : "normal"}.woff2`,
      );
      expect(served.equals(packaged)).toBe(true);
    },
  );
});
