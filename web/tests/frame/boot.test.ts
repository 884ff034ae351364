import { afterEach, describe, expect, it } from "vitest";
import { faceStyle, fontFaceCss } from "@frame/boot/font-faces";
import { installFocusRing } from "@frame/boot/focus-ring";
import { loadFonts } from "@frame/boot/load-fonts";
import { captureSignupShellDraft, takeSignupShellDraft } from "@features/auth/signup-shell-draft";

afterEach(() => {
  document.head.innerHTML = "";
  document.body.innerHTML = "";
});

describe("font faces", () => {
  it.each([
    ["Spectral_400Regular", 400, false],
    ["Spectral_400Regular_Italic", 400, true],
    ["Spectral_800ExtraBold", 800, false],
    ["HankenGrotesk_600SemiBold_Italic", 600, true],
    ["HankenGrotesk_900Black", 900, false],
  ])("%s weighs %i, italic %s", (face, weight, italic) => {
    expect(faceStyle(face)).toEqual({ weight, italic });
  });

  it.each(["Spectral", "Spectral_Regular", "Spectral_400regular"])(
    "refuses %s, which names no weight",
    (face) => {
      expect(() => faceStyle(face)).toThrow(`font face ${face} names no weight`);
    },
  );

  it("declares each face as its own family, and the two stacks over every face of theirs", () => {
    const css = fontFaceCss();
    const families = (face: string) =>
      [
        ...css.matchAll(
          new RegExp(`font-family:"([^"]+)";src:url\\("/fonts/${face}\\.woff2"\\)`, "g"),
        ),
      ].map((match) => match[1]);
    expect(families("Spectral_500Medium").sort()).toEqual([
      "Spectral_500Medium",
      "Spectral_800ExtraBold",
    ]);
    expect(families("Spectral_800ExtraBold")).toEqual(["Spectral_800ExtraBold"]);
    expect(families("HankenGrotesk_900Black").sort()).toEqual([
      "HankenGrotesk_400Regular",
      "HankenGrotesk_900Black",
    ]);
    expect(families("HankenGrotesk_400Regular")).toEqual(["HankenGrotesk_400Regular"]);
    expect(css).toContain(
      '@font-face{font-family:"HankenGrotesk_400Regular";src:url("/fonts/HankenGrotesk_600SemiBold_Italic.woff2") format("woff2");font-weight:600;font-style:italic;font-display:swap}',
    );
    expect(css).toContain(
      'src:local("Noto Serif"),local("DejaVu Serif"),local("Georgia");font-weight:400;size-adjust:92.13%;ascent-override:114.95%;descent-override:50.26%;line-gap-override:0%',
    );
  });

  it("loads the faces once, and not at all where a page already declared them", () => {
    loadFonts();
    loadFonts();
    expect(document.querySelectorAll("style[data-fh-fonts]")).toHaveLength(1);
    document.head.innerHTML = '<link data-fh-fonts href="/fonts.css">';
    loadFonts();
    expect(document.querySelectorAll("style[data-fh-fonts]")).toHaveLength(0);
  });

  it("installs the focus ring once", () => {
    installFocusRing();
    installFocusRing();
    const rings = document.querySelectorAll("style[data-fh-focus-ring]");
    expect(rings).toHaveLength(1);
    expect(rings[0]!.textContent).toContain(":focus-visible{outline:2px solid");
  });
});

describe("a prerendered sign-up form", () => {
  it("keeps what was typed and where focus was, once", () => {
    document.body.innerHTML = `<form data-prerender="signup">
      <input name="name" value="Ada"><input name="email" value="ada@example.com"><input name="password" value="">
    </form>`;
    document.querySelector<HTMLInputElement>('input[name="email"]')!.focus();
    captureSignupShellDraft();
    expect(takeSignupShellDraft()).toEqual({
      values: { name: "Ada", email: "ada@example.com" },
      focused: "email",
    });
    expect(takeSignupShellDraft()).toBeNull();
  });

  it("keeps nothing without one", () => {
    captureSignupShellDraft();
    expect(takeSignupShellDraft()).toBeNull();
  });
});
