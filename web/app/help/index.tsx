import { publicPlaceholderScreen } from "@frame/placeholder/public-placeholder-screen";

export default publicPlaceholderScreen("screens.help");
