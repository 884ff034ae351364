export { OfflinePage as default } from "@frame/edge/offline-page";
