// What the routes and other features may use of propagation: the grow wizard, its entry
// addresses, the propagation screen and the pure rules that decide what is ready.
export { GrowScreen } from "./grow/grow-screen";
export { growHref, type GrowEntry } from "./grow/grow-entry";
export { PropagationScreen } from "./screen/propagation-screen";
export { deriveReadyPlants, type ReadyPlant } from "./ready-plants";
export { methodsForPlant, parseSpeciesMethods, matchMethod } from "./species-methods";
export { propagationTiming } from "./timing";
