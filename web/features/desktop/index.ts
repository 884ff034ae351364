// What the frame mounts of the desktop integration; each renders nothing outside the shell.
export { DesktopDeepLinkListener } from "./desktop-deep-link-listener";
export { DesktopMenuListener } from "./desktop-menu-listener";
export { DesktopUpdateBanner } from "./desktop-update-banner";
