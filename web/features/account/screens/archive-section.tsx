import { useAccountText } from "./use-account-text";

/** Nothing can be archived until specimens exist on this page; the section says what it will hold. */
export function ArchiveSection() {
  const text = useAccountText();
  return <p className="settings-empty">{text("archive.empty")}</p>;
}
