export { WaterShortcutScreen as default } from "@frame/water/water-shortcut-screen";
