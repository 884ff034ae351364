export { EngineDownPage as default } from "@frame/edge/engine-down-page";
