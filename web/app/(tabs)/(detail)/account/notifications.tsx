import { redirectTo } from "@core/routing/redirect-to";

export default redirectTo("/guardian?section=notifications");
