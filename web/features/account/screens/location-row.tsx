import { useState } from "react";
import { TextInput } from "@core/controls";
import { isDesktopShell } from "@core/desktop/is-desktop-shell";
import { useTranslation } from "@core/i18n/use-translation";
import { geocoder } from "@core/places/geocoder";
import { detectedPlace } from "@core/places/geocoding";
import { useOutcomeToast } from "@core/toasts/toast-context";
import type { Profile } from "../profile/profile";
import { useUpdateProfile } from "../profile/use-update-profile";
import { SettingRow } from "./settings-ui";
import { useAccountText } from "./use-account-text";

const canDetect = () => !isDesktopShell && "geolocation" in navigator;

function currentPosition(): Promise<GeolocationPosition> {
  return new Promise((resolve, reject) =>
    navigator.geolocation.getCurrentPosition(resolve, reject),
  );
}

export function LocationRow({ profile }: { profile: Profile }) {
  const text = useAccountText();
  const { lang } = useTranslation("sanctuary");
  const toast = useOutcomeToast();
  const update = useUpdateProfile();
  const stored = profile.location ?? "";
  const unresolved =
    stored.trim() !== "" && (profile.latitude === null || profile.longitude === null);
  const [editing, setEditing] = useState(false);
  const [draft, setDraft] = useState(stored);
  const [busy, setBusy] = useState(false);
  const canSave = draft.trim() !== "" && (draft !== stored || unresolved);

  const fail = (key: string) => toast.show({ tone: "destructive", title: text(key) });

  async function save() {
    setBusy(true);
    try {
      const outcome = await geocoder.geocode(draft, lang.slice(0, 2) || "en");
      if (outcome.kind === "not-found") return fail("profile.location.notFound");
      if (outcome.kind === "unreachable") return fail("common.saveFailed");
      await update.mutateAsync({
        location: draft.trim(),
        latitude: outcome.place.latitude,
        longitude: outcome.place.longitude,
      });
      setEditing(false);
      toast.show({ tone: "success", title: text("profile.location.saved") });
    } catch {
      fail("common.saveFailed");
    } finally {
      setBusy(false);
    }
  }

  async function detect() {
    let place: ReturnType<typeof detectedPlace>;
    try {
      const position = await currentPosition();
      place = detectedPlace(position.coords.latitude, position.coords.longitude);
    } catch {
      return fail("profile.location.detectFailed");
    }
    setBusy(true);
    try {
      await update.mutateAsync(place);
      setDraft(place.location);
      setEditing(false);
      toast.show({ tone: "success", title: text("profile.location.saved") });
    } catch {
      fail("common.saveFailed");
    } finally {
      setBusy(false);
    }
  }

  return (
    <div className="location-row">
      <SettingRow
        label={text("profile.location.title")}
        hint={unresolved ? text("profile.location.notValidated") : undefined}
      >
        <button
          type="button"
          className="button button--quiet"
          aria-expanded={editing}
          onClick={() => {
            setEditing(!editing);
            setDraft(stored);
          }}
        >
          {stored || text("profile.location.add")}
        </button>
      </SettingRow>
      {editing && (
        <form
          className="location-editor"
          noValidate
          onSubmit={(event) => {
            event.preventDefault();
            if (canSave && !busy) void save();
          }}
        >
          <TextInput
            aria-label={text("profile.location.title")}
            value={draft}
            onChange={(event) => setDraft(event.target.value)}
          />
          {canSave && (
            <button type="submit" className="button button--primary" disabled={busy}>
              {busy ? text("profile.location.saving") : text("profile.location.save")}
            </button>
          )}
          {canDetect() ? (
            <button type="button" className="button" disabled={busy} onClick={() => void detect()}>
              {text("profile.location.detect")}
            </button>
          ) : (
            <p className="settings-hint">{text("profile.location.note")}</p>
          )}
        </form>
      )}
    </div>
  );
}
