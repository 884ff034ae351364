const APPLE = /mac|iphone|ipad|ipod/i;

/** "⌘K" on Apple platforms, "Ctrl K" elsewhere. */
export function paletteShortcutText(platform: string): string {
  return APPLE.test(platform) ? "⌘K" : "⌘K".replace("⌘", "Ctrl ");
}

export function isPaletteShortcut(
  event: Pick<KeyboardEvent, "key" | "ctrlKey" | "metaKey">,
): boolean {
  return (event.ctrlKey || event.metaKey) && event.key.toLowerCase() === "k";
}
