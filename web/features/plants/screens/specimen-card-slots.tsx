// The cards later parts of the page add: each has its place on the page already, and its
// filling only replaces the body below.
import type { ReactNode } from "react";
import type { Specimen } from "../model/specimen";

interface SlotProps {
  specimen: Specimen;
}

/** Sensor readings and the Trends tab's source. */
export const SpecimenTelemetrySlot: (props: SlotProps) => ReactNode = () => null;

/** The plant's open alerts. */
export const SpecimenAlertsSlot: (props: SlotProps) => ReactNode = () => null;

/** The plant doctor's last diagnosis and the way to a new one. */
export const SpecimenDoctorSlot: (props: SlotProps) => ReactNode = () => null;

/** Identification's confidence and its alternatives. */
export const SpecimenIdentificationSlot: (props: SlotProps) => ReactNode = () => null;
