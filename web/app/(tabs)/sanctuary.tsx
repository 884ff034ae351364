import { placeholderScreen } from "@frame/placeholder/placeholder-screen";

export default placeholderScreen("sanctuary", "pages.sanctuary");
