import type { Translation } from "@core/i18n/dictionary";
import type english from "../en/sensors";

export default {} satisfies Translation<typeof english>;
