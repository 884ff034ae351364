import { SUPPORT_EMAIL } from "@core/config/settings";

export function SupportLink({ label, primary = false }: { label: string; primary?: boolean }) {
  return (
    <a
      className={`button ${primary ? "button--primary" : "button--quiet"}`}
      href={`mailto:${SUPPORT_EMAIL}`}
    >
      {label}
    </a>
  );
}
