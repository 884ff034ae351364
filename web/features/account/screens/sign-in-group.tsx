import type { User } from "@supabase/supabase-js";
import { Suspense, useState } from "react";
import { resendSignUpConfirmation, RotatePasswordDialog } from "@features/auth";
import { useOutcomeToast } from "@core/toasts/toast-context";
import { signInMethod } from "../sign-in-method";
import { SettingRow, SettingsGroup } from "./settings-ui";
import { useAccountText } from "./use-account-text";

export function SignInGroup({ user }: { user: User | null }) {
  const text = useAccountText();
  const toast = useOutcomeToast();
  const [sending, setSending] = useState(false);
  const [rotating, setRotating] = useState(false);
  const email = user?.email ?? "";
  const verified = Boolean(user?.email_confirmed_at);
  const method = signInMethod(user);

  async function resend() {
    setSending(true);
    try {
      await resendSignUpConfirmation(email);
      toast.show({ tone: "success", title: text("profile.signIn.resent", { email }) });
    } catch {
      toast.show({ tone: "destructive", title: text("profile.signIn.resendFailed") });
    } finally {
      setSending(false);
    }
  }

  return (
    <SettingsGroup title={text("profile.signIn.title")}>
      <SettingRow
        label={text("profile.signIn.email")}
        hint={
          <>
            {email}{" "}
            <span className={verified ? "pill pill--ok" : "pill pill--warning"}>
              {verified ? text("profile.signIn.verified") : text("profile.signIn.unverified")}
            </span>
          </>
        }
      >
        {!verified && (
          <button type="button" className="button" disabled={sending} onClick={() => void resend()}>
            {sending ? text("profile.signIn.sending") : text("profile.signIn.resend")}
          </button>
        )}
      </SettingRow>
      {method === "password" ? (
        <SettingRow
          label={text("profile.signIn.password")}
          hint={text("profile.signIn.passwordHint")}
        >
          <button type="button" className="button" onClick={() => setRotating(true)}>
            {text("profile.signIn.changePassword")}
          </button>
        </SettingRow>
      ) : (
        <SettingRow
          label={text("profile.signIn.title")}
          hint={text("profile.signIn.provider", {
            provider: text(`profile.signIn.providers.${method}`),
          })}
        />
      )}
      {method === "password" && (
        <Suspense fallback={null}>
          <RotatePasswordDialog open={rotating} onClose={() => setRotating(false)} />
        </Suspense>
      )}
    </SettingsGroup>
  );
}
