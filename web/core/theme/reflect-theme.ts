import { PAGE_BACKGROUNDS, type ResolvedTheme } from "./preference";

/** Shows a theme on the document: the same marks the boot script sets, plus the backgrounds. */
export function reflectTheme(theme: ResolvedTheme): void {
  const root = document.documentElement;
  const background = PAGE_BACKGROUNDS[theme];
  root.setAttribute("data-theme", theme);
  root.style.colorScheme = theme;
  root.style.backgroundColor = background;
  if (document.body) document.body.style.backgroundColor = background;
  document.querySelectorAll<HTMLMetaElement>('meta[name="theme-color"]').forEach((meta) => {
    meta.content = background;
  });
}
