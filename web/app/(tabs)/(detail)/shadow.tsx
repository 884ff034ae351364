import { VitalityLandscape } from "@features/shadow";

export default function ShadowRoute() {
  return <VitalityLandscape />;
}
