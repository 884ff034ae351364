import { useCallback, useEffect, useState } from "react";
import type { GeocodeOutcome, Geocoder } from "@core/places/geocoding";
import { withFoundPlace } from "./place-rules";
import type { DataUpdate, OnboardingData } from "./wizard-data";

export const LOCATION_CHECK_DELAY_MS = 650;

export type LocationCheck =
  | { kind: "idle" }
  | { kind: "checking" }
  | { kind: "valid"; name: string | null }
  | { kind: "invalid" }
  | { kind: "unreachable" };

function checkFor(outcome: GeocodeOutcome): LocationCheck {
  if (outcome.kind === "found") return { kind: "valid", name: outcome.place.location };
  return { kind: outcome.kind === "not-found" ? "invalid" : "unreachable" };
}

/**
 * Checks the typed place a moment after the last keystroke, and on demand.
 * A place found for text that has changed since is dropped.
 */
export function useLocationCheck(
  data: OnboardingData,
  update: (update: DataUpdate) => void,
  language: string,
  geocoder: Geocoder,
) {
  const text = data.location;
  const placed = data.latitude !== null && data.longitude !== null;
  const [check, setCheck] = useState<LocationCheck>({ kind: "idle" });

  const apply = useCallback(
    (typed: string, outcome: GeocodeOutcome) => {
      if (outcome.kind === "found") {
        const { place } = outcome;
        update((current) =>
          current.location === typed ? withFoundPlace(current, place) : current,
        );
      }
      setCheck(checkFor(outcome));
    },
    [update],
  );

  useEffect(() => {
    if (placed) return;
    setCheck({ kind: "idle" });
    if (text.trim().length < 2) return;
    let live = true;
    const timer = window.setTimeout(() => {
      setCheck({ kind: "checking" });
      void geocoder.geocode(text, language).then((outcome) => {
        if (live) apply(text, outcome);
      });
    }, LOCATION_CHECK_DELAY_MS);
    return () => {
      live = false;
      window.clearTimeout(timer);
    };
  }, [text, placed, language, geocoder, apply]);

  const checkNow = useCallback(async () => {
    setCheck({ kind: "checking" });
    const outcome = await geocoder.geocode(text, language);
    apply(text, outcome);
    return outcome;
  }, [text, language, geocoder, apply]);

  const shown: LocationCheck =
    placed && check.kind === "idle" ? { kind: "valid", name: null } : check;
  return { check: shown, checkNow };
}
