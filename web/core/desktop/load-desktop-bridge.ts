export type DesktopBridge = typeof import("./bridge");

/** The bridge is its own chunk: pages outside the shell never fetch it. */
export function loadDesktopBridge(): Promise<DesktopBridge> {
  return import("./bridge");
}
