export { PropagationScreen as default } from "@features/propagation";
