import { GrowScreen } from "@features/propagation";

export default GrowScreen;
