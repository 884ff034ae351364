import { useId, type ComponentType } from "react";
import { LATER_SECTIONS, type AccountSection } from "../sections";
import { ArchiveSection } from "./archive-section";
import { FeedbackSection } from "./feedback-section";
import { PreferencesSection } from "./preferences-section";
import { PrivacySection } from "./privacy-section";
import { ProfileSection } from "./profile-section";
import { useAccountText } from "./use-account-text";

const SCREENS: Partial<Record<AccountSection, ComponentType>> = {
  profile: ProfileSection,
  preferences: PreferencesSection,
  privacy: PrivacySection,
  archived: ArchiveSection,
  feedback: FeedbackSection,
};

export function SectionPanel({ section }: { section: AccountSection }) {
  const text = useAccountText();
  const headingId = useId();
  const Screen = SCREENS[section];
  const label = text(`nav.${section}`);
  return (
    <section className="section-panel" aria-labelledby={headingId}>
      <h2 id={headingId}>{label}</h2>
      {LATER_SECTIONS.has(section) || !Screen ? (
        <p className="settings-hint">{text("hub.laterSection", { section: label })}</p>
      ) : (
        <>
          <p className="section-panel__subtitle">{text(`subtitle.${section}`)}</p>
          <Screen />
        </>
      )}
    </section>
  );
}
