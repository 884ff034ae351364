import type { User } from "@supabase/supabase-js";
import { useState } from "react";
import { TextInput } from "@core/controls";
import { useOutcomeToast } from "@core/toasts/toast-context";
import { guardianName } from "../guardian-name";
import { writeGreetingName } from "../greeting-name";
import type { Profile } from "../profile/profile";
import { pickAndUploadAvatar } from "../upload-image";
import { useUpdateProfile } from "../profile/use-update-profile";
import { SignedAvatar } from "./signed-avatar";
import { useAccountText } from "./use-account-text";

export function ProfileIdentity({ profile, user }: { profile: Profile; user: User | null }) {
  const text = useAccountText();
  const toast = useOutcomeToast();
  const update = useUpdateProfile();
  const [editing, setEditing] = useState(false);
  const [draft, setDraft] = useState("");
  const [warning, setWarning] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const [uploading, setUploading] = useState(false);
  const name = guardianName({
    displayName: profile.displayName,
    email: user?.email,
    metadata: user?.user_metadata,
  });
  const current = profile.displayName ?? "";

  async function uploadPhoto() {
    setUploading(true);
    try {
      const outcome = await pickAndUploadAvatar();
      if (outcome.status === "cancelled") return;
      if (outcome.status === "ok") {
        try {
          await update.mutateAsync({ avatar_url: outcome.value });
          toast.show({ tone: "success", title: text("profile.photoUpdated") });
          return;
        } catch (failure) {
          console.error("[avatar-upload]", failure);
        }
      }
      toast.show({ tone: "destructive", title: text("profile.photoFailed") });
    } finally {
      setUploading(false);
    }
  }

  async function saveName() {
    const trimmed = draft.trim();
    if (trimmed === "") {
      setWarning(text("profile.nameEmpty"));
      return;
    }
    setSaving(true);
    try {
      await update.mutateAsync({ display_name: trimmed });
    } catch {
      setSaving(false);
      toast.show({ tone: "destructive", title: text("common.saveFailed") });
      return;
    }
    const greeted = await writeGreetingName(trimmed).catch(() => false);
    setSaving(false);
    setEditing(false);
    toast.show(
      greeted
        ? { tone: "success", title: text("profile.updated") }
        : { tone: "info", title: text("profile.nameSavedMetadataFailed") },
    );
  }

  return (
    <div className="profile-identity">
      <SignedAvatar url={profile.avatarUrl} name={name} />
      <div className="profile-identity__text">
        <p className="profile-identity__name">{name}</p>
        <div className="profile-identity__actions">
          <button
            type="button"
            className="button"
            disabled={uploading}
            aria-label={uploading ? text("profile.uploading") : text("profile.updatePhotoSpoken")}
            onClick={() => void uploadPhoto()}
          >
            {uploading ? text("profile.uploading") : text("profile.updatePhoto")}
          </button>
          <button
            type="button"
            className="button button--quiet"
            onClick={() => {
              setEditing(!editing);
              setDraft(current);
              setWarning(null);
            }}
          >
            {editing ? text("profile.cancel") : text("profile.edit")}
          </button>
        </div>
      </div>
      {editing && (
        <form
          className="profile-name-form"
          noValidate
          onSubmit={(event) => {
            event.preventDefault();
            void saveName();
          }}
        >
          <label htmlFor="display-name">{text("profile.nameLabel")}</label>
          <TextInput
            id="display-name"
            value={draft}
            placeholder={text("profile.namePlaceholder")}
            aria-describedby="display-name-note"
            onChange={(event) => {
              setDraft(event.target.value);
              setWarning(null);
            }}
          />
          <p id="display-name-note" className="settings-hint">
            {text("profile.nameNote")}
          </p>
          {warning && (
            <p className="form-error" role="alert">
              {warning}
            </p>
          )}
          <button
            type="submit"
            className="button button--primary"
            disabled={saving || draft.trim() === current.trim()}
          >
            {saving ? text("profile.saving") : text("profile.save")}
          </button>
        </form>
      )}
    </div>
  );
}
