// What the routes and other features may use of propagation: the grow wizard for now.
export { GrowScreen } from "./grow/grow-screen";
