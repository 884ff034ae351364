import type { Dictionary } from "@core/i18n/dictionary";

export default {} satisfies Dictionary;
