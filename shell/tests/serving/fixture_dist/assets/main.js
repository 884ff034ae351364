import { x } from "./chunk.js";
console.log("main", x);
