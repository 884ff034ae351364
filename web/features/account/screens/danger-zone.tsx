import { useState } from "react";
import { useNavigate } from "react-router";
import { signOut } from "@features/auth";
import { Button, TextInput } from "@core/controls";
import { useReveal } from "@core/layout/use-reveal";
import { useOutcomeToast } from "@core/toasts/toast-context";
import { deleteConfirmed, useDeleteAccount } from "../use-delete-account";
import { SettingRow, SettingsGroup } from "./settings-ui";
import { useAccountText } from "./use-account-text";

const DELETED_TOAST_MS = 8000;

export function DangerZone() {
  const text = useAccountText();
  const toast = useOutcomeToast();
  const navigate = useNavigate();
  const remove = useDeleteAccount();
  const [open, setOpen] = useState(false);
  const [typed, setTyped] = useState("");
  const panel = useReveal<HTMLFormElement>(open);

  function close() {
    setOpen(false);
    setTyped("");
  }

  function confirm() {
    remove.mutate(undefined, {
      onSuccess: async () => {
        toast.show({
          tone: "success",
          title: text("privacy.danger.deleted"),
          durationMs: DELETED_TOAST_MS,
        });
        // The account is gone on the server; a refused sign-out changes nothing.
        await signOut().catch(() => undefined);
        void navigate("/access", { replace: true });
      },
      onError: () => toast.show({ tone: "destructive", title: text("privacy.danger.failed") }),
    });
  }

  return (
    <SettingsGroup title={text("privacy.danger.title")}>
      <SettingRow label={text("privacy.danger.delete")} hint={text("privacy.danger.deleteHint")}>
        {!open && (
          <Button tone="danger" onClick={() => setOpen(true)}>
            {text("privacy.danger.delete")}
          </Button>
        )}
      </SettingRow>
      {open && (
        <form
          ref={panel}
          className="danger-panel"
          noValidate
          onSubmit={(event) => {
            event.preventDefault();
            if (deleteConfirmed(typed) && !remove.isPending) confirm();
          }}
        >
          <p>{text("privacy.danger.warning")}</p>
          <label htmlFor="delete-confirm">{text("privacy.danger.confirmLabel")}</label>
          <TextInput
            id="delete-confirm"
            autoComplete="off"
            value={typed}
            onChange={(event) => setTyped(event.target.value)}
          />
          <div className="danger-panel__actions">
            <Button disabled={remove.isPending} onClick={close}>
              {text("privacy.danger.keep")}
            </Button>
            <Button
              type="submit"
              tone="danger"
              disabled={!deleteConfirmed(typed)}
              busy={remove.isPending}
            >
              {remove.isPending ? text("privacy.danger.deleting") : text("privacy.danger.confirm")}
            </Button>
          </div>
        </form>
      )}
    </SettingsGroup>
  );
}
