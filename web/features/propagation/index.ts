// What the routes and other features may use of propagation: the grow wizard's screen.
export { GrowScreen } from "./grow/grow-screen";
