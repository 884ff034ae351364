export { LockedOutPage as default } from "@frame/edge/locked-out-page";
