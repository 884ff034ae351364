import type { Translation } from "../../core/i18n/dictionary";
import type english from "../en/onboarding";

export default {} satisfies Translation<typeof english>;
