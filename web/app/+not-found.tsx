export { NotFoundPage as default } from "@frame/edge/not-found-page";
