// What the routes use of the collection's screens.
export { SanctuaryScreen } from "./sanctuary-screen";
