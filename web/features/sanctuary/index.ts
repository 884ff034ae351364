// What the routes and other features may use of the collection's screen and its presentation.
export { SanctuaryScreen } from "./screens/sanctuary-screen";
export { presentSpecimen, type PresentedSpecimen } from "./model/present-specimen";
export { SANCTUARY_LABELS, sanctuaryLabels, type SanctuaryLabels } from "./model/labels";
