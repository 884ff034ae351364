import type { Translation } from "@core/i18n/dictionary";
import type english from "../en/consent";

export default {} satisfies Translation<typeof english>;
